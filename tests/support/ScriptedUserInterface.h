#pragma once
// A UserInterface for tests: records everything shown, answers from queues.
// Thread-safe, so a worker thread may report while the test thread reads.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

class ScriptedUserInterface : public UserInterface {
public:
    struct Shown {
        std::string kind;  // "message", "notice", "report", "pleasewait", "progress", "clipboard", "dialog", "file"
        std::string text;
        std::string caption;
        MessageButtons buttons = MessageButtons::Ok;
    };

    // Answers handed out in order; when a queue is empty the default button
    // (Ok, or Yes for yes/no questions), no file, and dialog cancelled.
    void QueueAnswer(MessageAnswer a);
    void QueueFile(std::optional<std::string> path);
    // Called with the dialog's data; returns whether OK was pressed.
    void QueueDialog(std::function<bool(DialogData&)> edit);
    void QueueEscape(bool pressed);

    std::vector<Shown> shown() const;
    std::vector<std::string> Messages() const;  // the texts of kind "message"
    std::string clipboard() const;
    int beeps() const;
    void Clear();

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& caption) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    bool RunDialog(DialogData& data) override;
    void ShowPleaseWait(const std::string& text) override;
    void HidePleaseWait() override;
    void ShowNotice(const std::string& text) override;
    void ShowReport(const std::string& title, const std::string& text) override;
    void ProgressBegin(const std::string& title) override;
    void ProgressPercentage(int percent) override;
    void ProgressText(const std::string& line) override;
    void ProgressEnd() override;
    void SetClipboardText(const std::string& text) override;
    bool IsEscapePressed() override;
    void Beep() override;

private:
    void Record(Shown s);

    mutable std::mutex m_mutex;
    std::vector<Shown> m_shown;
    std::deque<MessageAnswer> m_answers;
    std::deque<std::optional<std::string>> m_files;
    std::deque<std::function<bool(DialogData&)>> m_dialogs;
    std::deque<bool> m_escapes;
    std::string m_clipboard;
    int m_beeps = 0;
};

// Installs a ScriptedUserInterface as the program-wide one for a test's scope.
class ScopedScriptedUi {
public:
    ScopedScriptedUi() { SetUserInterface(&ui); }
    ~ScopedScriptedUi() { SetUserInterface(nullptr); }
    ScriptedUserInterface ui;
};
