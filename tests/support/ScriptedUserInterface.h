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
        // "message" (also a fatal box), "notice", "report", "pleasewait", "pleasewait-end",
        // "progress-begin", "progress-percent", "progress-text", "progress-end",
        // "clipboard", "dialog", "file"
        std::string kind;
        std::string text;
        std::string caption;
        MessageButtons buttons = MessageButtons::Ok;
        std::string detail = {};  // the please-wait window's second line
    };

    // Answers handed out in order, to messages and notices alike; when a
    // queue is empty the default button (Ok, Yes for yes/no questions, Cancel
    // for Retry/Cancel), no file, and dialog cancelled.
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
    void ShowFatal(const std::string& text) override;
    void ShowPleaseWait(const std::string& text, const std::string& detail) override;
    void HidePleaseWait() override;
    MessageAnswer ShowNotice(const std::string& text, const std::string& caption) override;
    void ShowReport(const std::string& caption, const std::string& text) override;
    void ProgressBegin() override;
    void ProgressPercentage(int percent) override;
    void ProgressText(const std::string& line) override;
    void ProgressEnd() override;
    void SetClipboardText(const std::string& text) override;
    bool IsEscapePressed() override;
    void Beep() override;

  private:
    void Record(Shown s);
    MessageAnswer NextAnswer(MessageAnswer fallback);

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
