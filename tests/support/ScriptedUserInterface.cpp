/*
 * Plays the user: calls that show something are stored as Shown entries, and calls that need a
 * reaction take it from the front of a queue filled beforehand. Messages and notices share one
 * answer queue, while files, dialogs and Escape have their own. One mutex guards the list, the
 * queues, the clipboard text and the beep count. It is not recursive, so a method holding it must
 * not call Record or NextAnswer.
 */
#include "support/ScriptedUserInterface.h"

void ScriptedUserInterface::Record(Shown s) {
    std::lock_guard lock(m_mutex);
    m_shown.push_back(std::move(s));
}

void ScriptedUserInterface::QueueAnswer(MessageAnswer a) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(a);
}

void ScriptedUserInterface::QueueFile(std::optional<std::string> path) {
    std::lock_guard lock(m_mutex);
    m_files.push_back(std::move(path));
}

void ScriptedUserInterface::QueueDialog(std::function<bool(DialogData&)> edit) {
    std::lock_guard lock(m_mutex);
    m_dialogs.push_back(std::move(edit));
}

void ScriptedUserInterface::QueueEscape(bool pressed) {
    std::lock_guard lock(m_mutex);
    m_escapes.push_back(pressed);
}

// Returns a copy, so the caller can go through it while another thread adds entries.
std::vector<ScriptedUserInterface::Shown> ScriptedUserInterface::shown() const {
    std::lock_guard lock(m_mutex);
    return m_shown;
}

std::vector<std::string> ScriptedUserInterface::Messages() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& s : m_shown)
        if (s.kind == "message") out.push_back(s.text);
    return out;
}

std::string ScriptedUserInterface::clipboard() const {
    std::lock_guard lock(m_mutex);
    return m_clipboard;
}

int ScriptedUserInterface::beeps() const {
    std::lock_guard lock(m_mutex);
    return m_beeps;
}

void ScriptedUserInterface::Clear() {
    std::lock_guard lock(m_mutex);
    // Only the list goes; queued answers, the clipboard text and the beep count stay.
    m_shown.clear();
}

MessageAnswer ScriptedUserInterface::NextAnswer(MessageAnswer fallback) {
    std::lock_guard lock(m_mutex);
    if (m_answers.empty()) return fallback;
    MessageAnswer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

// A queued answer is returned whatever the buttons are, so a No meant for a later question is
// taken by an Ok box shown before it.
MessageAnswer ScriptedUserInterface::ShowMessage(const std::string& text, MessageButtons buttons,
                                                 MessageIcon, const std::string& caption) {
    Record({"message", text, caption, buttons});
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return NextAnswer(MessageAnswer::Yes);
        case MessageButtons::RetryCancel:
            return NextAnswer(MessageAnswer::Cancel);
        default:
            return NextAnswer(MessageAnswer::Ok);
    }
}

// To a script the fatal box is a message with OK; a test that must tell the
// two apart overrides ShowFatal.
void ScriptedUserInterface::ShowFatal(const std::string& text) {
    // Goes through ShowMessage, so it also uses up a queued answer, though the result is dropped.
    ShowMessage(text, MessageButtons::Ok, MessageIcon::None, {});
}

std::optional<std::string> ScriptedUserInterface::ChooseFile(const FileChoice& choice) {
    Record({"file", choice.proposedName, choice.caption});
    std::lock_guard lock(m_mutex);
    // An empty queue and a queued nullopt both mean no file; the latter lets a test cancel one
    // choice and pick a file in the next.
    if (m_files.empty()) return std::nullopt;
    auto f = m_files.front();
    m_files.pop_front();
    return f;
}

bool ScriptedUserInterface::RunDialog(DialogData& data) {
    Record({"dialog", data.Name(), {}});
    std::function<bool(DialogData&)> edit;
    {
        // The lock covers only the taking of the function. It runs unlocked, so it can itself show
        // messages or queue a further dialog without deadlock.
        std::lock_guard lock(m_mutex);
        if (m_dialogs.empty()) return false;
        edit = std::move(m_dialogs.front());
        m_dialogs.pop_front();
    }
    return edit(data);
}

void ScriptedUserInterface::ShowPleaseWait(const std::string& text, const std::string& detail) {
    Record({"pleasewait", text, {}, MessageButtons::Ok, detail});
}
void ScriptedUserInterface::HidePleaseWait() {
    Record({"pleasewait-end", {}, {}});
}
MessageAnswer ScriptedUserInterface::ShowNotice(const std::string& text,
                                                const std::string& caption) {
    Record({"notice", text, caption, MessageButtons::OkCancel});
    return NextAnswer(MessageAnswer::Ok);
}
void ScriptedUserInterface::ShowReport(const std::string& caption, const std::string& text) {
    Record({"report", text, caption});
}
void ScriptedUserInterface::ProgressBegin() {
    Record({"progress-begin", {}, {}});
}
void ScriptedUserInterface::ProgressPercentage(int percent) {
    Record({"progress-percent", std::to_string(percent), {}});
}
void ScriptedUserInterface::ProgressText(const std::string& line) {
    Record({"progress-text", line, {}});
}
void ScriptedUserInterface::ProgressEnd() {
    Record({"progress-end", {}, {}});
}

void ScriptedUserInterface::SetClipboardText(const std::string& text) {
    Record({"clipboard", text, {}});
    std::lock_guard lock(m_mutex);
    m_clipboard = text;
}

bool ScriptedUserInterface::IsEscapePressed() {
    std::lock_guard lock(m_mutex);
    // One entry is used per poll: after false, false, true only the third poll sees Escape, and
    // later ones get false.
    if (m_escapes.empty()) return false;
    bool e = m_escapes.front();
    m_escapes.pop_front();
    return e;
}

void ScriptedUserInterface::Beep() {
    // Beeps are counted and leave no entry in shown().
    std::lock_guard lock(m_mutex);
    ++m_beeps;
}
