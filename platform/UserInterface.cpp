/*
 * Routes what the program shows or asks to the right receiver. TheUserInterface() picks the newest
 * collector of the calling thread, else the installed interface, else the silent one. A collector
 * keeps plain messages and notices and passes the rest on through Below(), one level down at a
 * time, until an interface that is no collector answers. ShowRemarks turns the kept texts into one
 * message or report.
 */
#include "platform/UserInterface.h"

#include <atomic>
#include <cstdio>

#include "platform/Codepage.h"

MessageAnswer SilentUserInterface::ShowMessage(const std::string&, MessageButtons buttons,
                                               MessageIcon, const std::string&) {
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
        case MessageButtons::RetryCancel:
            // Nothing changes in between, so a retry would only fail again.
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

std::optional<std::string> SilentUserInterface::ChooseFile(const FileChoice&) {
    return std::nullopt;
}

bool SilentUserInterface::RunDialog(DialogData&) {
    return false;
}

// Without a window the reason the program ends goes to the error stream.
void SilentUserInterface::ShowFatal(const std::string& text) {
    std::fprintf(stderr, "%s\n", Codepage::ToUtf8(text).c_str());
    // Flushed at once, because the process ends right after this call.
    std::fflush(stderr);
}

void SilentUserInterface::ShowPleaseWait(const std::string&, const std::string&) {}
void SilentUserInterface::HidePleaseWait() {}

MessageAnswer SilentUserInterface::ShowNotice(const std::string&, const std::string&) {
    return MessageAnswer::Ok;
}

void SilentUserInterface::ShowReport(const std::string&, const std::string&) {}
void SilentUserInterface::ProgressBegin() {}
void SilentUserInterface::ProgressPercentage(int) {}
void SilentUserInterface::ProgressText(const std::string&) {}
void SilentUserInterface::ProgressEnd() {}
void SilentUserInterface::SetClipboardText(const std::string&) {}

bool SilentUserInterface::IsEscapePressed() {
    return false;
}

void SilentUserInterface::Beep() {}

namespace {

SilentUserInterface g_silent;
// Atomic, so that one thread may install an interface while another asks for it. It never holds
// null, as SetUserInterface puts g_silent in its place.
std::atomic<UserInterface*> g_current{&g_silent};
// The newest collector of this thread.
thread_local RemarkCollector* t_collector = nullptr;

}  // namespace

UserInterface& TheUserInterface() {
    if (t_collector) return *t_collector;
    return *g_current.load();
}

void SetUserInterface(UserInterface* ui) {
    // Only the pointer is guarded: a replaced interface must outlive the calls still running on
    // it.
    g_current.store(ui ? ui : &g_silent);
}

RemarkCollector::RemarkCollector() : m_previous(t_collector) {
    t_collector = this;
}

RemarkCollector::~RemarkCollector() {
    // The saved link goes back unconditionally, which is right only when the newest collector goes
    // first; otherwise t_collector could end up pointing at a destroyed one.
    t_collector = m_previous;
}

UserInterface& RemarkCollector::Below() const {
    // TheUserInterface() would not do here: it gives the newest collector, possibly this one, and
    // the call would recurse without end. g_current is read on each call, so an interface
    // installed meanwhile is used.
    return m_previous ? *m_previous : *g_current.load();
}

MessageAnswer RemarkCollector::ShowMessage(const std::string& text, MessageButtons buttons,
                                           MessageIcon icon, const std::string& caption) {
    // Only a plain OK message has an answer known beforehand. Its icon and caption are dropped;
    // the text alone is kept.
    if (buttons != MessageButtons::Ok) return Below().ShowMessage(text, buttons, icon, caption);
    m_remarks.push_back(text);
    return MessageAnswer::Ok;
}

MessageAnswer RemarkCollector::ShowNotice(const std::string& text, const std::string&) {
    m_remarks.push_back(text);
    return MessageAnswer::Ok;
}

std::optional<std::string> RemarkCollector::ChooseFile(const FileChoice& choice) {
    return Below().ChooseFile(choice);
}

bool RemarkCollector::RunDialog(DialogData& data) {
    return Below().RunDialog(data);
}

void RemarkCollector::ShowFatal(const std::string& text) {
    Below().ShowFatal(text);
}

void RemarkCollector::ShowPleaseWait(const std::string& text, const std::string& detail) {
    Below().ShowPleaseWait(text, detail);
}

void RemarkCollector::HidePleaseWait() {
    Below().HidePleaseWait();
}

void RemarkCollector::ShowReport(const std::string& caption, const std::string& text) {
    Below().ShowReport(caption, text);
}

void RemarkCollector::ProgressBegin() {
    Below().ProgressBegin();
}

void RemarkCollector::ProgressPercentage(int percent) {
    Below().ProgressPercentage(percent);
}

void RemarkCollector::ProgressText(const std::string& line) {
    Below().ProgressText(line);
}

void RemarkCollector::ProgressEnd() {
    Below().ProgressEnd();
}

void RemarkCollector::SetClipboardText(const std::string& text) {
    Below().SetClipboardText(text);
}

bool RemarkCollector::IsEscapePressed() {
    return Below().IsEscapePressed();
}

void RemarkCollector::Beep() {
    Below().Beep();
}

void ShowRemarks(const std::vector<std::string>& remarks, const std::string& caption) {
    if (remarks.empty()) return;
    if (remarks.size() == 1) {
        // A single remark goes out unchanged and without the caption. A collector still alive on
        // this thread would merely collect it again, so it must be gone before the remark can be
        // seen.
        TheUserInterface().ShowMessage(remarks.front());
        return;
    }
    std::string report;
    for (const std::string& remark : remarks) {
        // Each remark ends in CR LF, so one more in front of the next makes the blank line: "a"
        // and "b\nc" give "a\r\n\r\nb\r\nc\r\n".
        if (!report.empty()) report += "\r\n";
        for (std::size_t i = 0; i < remark.size(); ++i) {
            // The report wants CR LF; a remark may hold either.
            if (remark[i] == '\n' && (i == 0 || remark[i - 1] != '\r')) report += '\r';
            report += remark[i];
        }
        report += "\r\n";
    }
    TheUserInterface().ShowReport(caption, report);
}
