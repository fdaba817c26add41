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
std::atomic<UserInterface*> g_current{&g_silent};

}  // namespace

UserInterface& TheUserInterface() {
    return *g_current.load();
}

void SetUserInterface(UserInterface* ui) {
    g_current.store(ui ? ui : &g_silent);
}
