#pragma once
// Everything the document and the engines show to the planner or ask of it.
// Texts are Windows-1252. The Qt implementation lives in app/; tests use
// ScriptedUserInterface. Calls from a worker thread never block on the GUI
// (ShowFatal excepted): the Qt implementation queues them and answers the
// default button, Cancel for Retry/Cancel.

#include <optional>
#include <string>
#include <vector>

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

// A file to choose: its kind (a filter such as "VDC bestanden (*.vdc)"), open
// or save, and the proposed name.
struct FileChoice {
    std::string caption;
    std::vector<std::string> filters;  // "Omschrijving (*.ext)"
    std::string defaultExtension;      // without the dot
    std::string proposedName;
    bool save = false;
};

// Base of every dialog's data. The GUI finds the form by the dynamic type,
// edits the fields in place and returns whether the planner pressed OK; the
// document validates the struct afterwards.
struct DialogData {
    virtual ~DialogData() = default;
    virtual const char* Name() const = 0;
};

class UserInterface {
  public:
    virtual ~UserInterface() = default;

    virtual MessageAnswer ShowMessage(const std::string& text,
                                      MessageButtons buttons = MessageButtons::Ok,
                                      MessageIcon icon = MessageIcon::None,
                                      const std::string& caption = {}) = 0;
    // The chosen path, or nothing when the planner cancelled.
    virtual std::optional<std::string> ChooseFile(const FileChoice& choice) = 0;
    virtual bool RunDialog(DialogData& data) = 0;

    // A fatal fault of the program: a message box with OK, shown and closed
    // before this returns, also when called from another thread, since the
    // process ends right after it. (The Qt interface gives up waiting when
    // the GUI thread does not take the box within a few seconds: it may be
    // waiting for the caller. The text then goes to the error stream.)
    virtual void ShowFatal(const std::string& text) = 0;

    // The modeless please-wait window ("Vorn melding"): a text and a detail
    // line below it, shown at once while the caller keeps the GUI thread
    // busy. A second call updates the open window.
    virtual void ShowPleaseWait(const std::string& text, const std::string& detail = {}) = 0;
    virtual void HidePleaseWait() = 0;
    // A modal notice the planner may ask to leave out for a while: Ok for
    // "OK", Cancel for "OK, laat deze mededeling voorlopig weg." or Escape.
    // What leaving it out means is the caller's affair.
    virtual MessageAnswer ShowNotice(const std::string& text, const std::string& caption = {}) = 0;
    // A modal read-only report; an empty caption shows "Rapportage".
    virtual void ShowReport(const std::string& caption, const std::string& text) = 0;

    // The progress window, without caption: the latest lines of text and a
    // percentage bar (0..100; values outside are clamped).
    virtual void ProgressBegin() = 0;
    virtual void ProgressPercentage(int percent) = 0;
    virtual void ProgressText(const std::string& line) = 0;
    virtual void ProgressEnd() = 0;

    virtual void SetClipboardText(const std::string& text) = 0;
    // Takes one pending key press; true when it was Escape.
    virtual bool IsEscapePressed() = 0;
    virtual void Beep() = 0;
};

// Answers every question with the default button and shows nothing; the
// reason a fatal fault ends the program goes to the error stream. The
// default instance, and a base for tools that override only what they show.
class SilentUserInterface : public UserInterface {
  public:
    // Yes for a yes/no question, Cancel for Retry/Cancel, else Ok.
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::None,
                              const std::string& caption = {}) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    bool RunDialog(DialogData& data) override;
    void ShowFatal(const std::string& text) override;
    void ShowPleaseWait(const std::string& text, const std::string& detail = {}) override;
    void HidePleaseWait() override;
    MessageAnswer ShowNotice(const std::string& text, const std::string& caption = {}) override;
    void ShowReport(const std::string& caption, const std::string& text) override;
    void ProgressBegin() override;
    void ProgressPercentage(int percent) override;
    void ProgressText(const std::string& line) override;
    void ProgressEnd() override;
    void SetClipboardText(const std::string& text) override;
    bool IsEscapePressed() override;
    void Beep() override;
};

// The one program-wide instance that the checks and the small helpers report
// through. Before SetUserInterface it is a SilentUserInterface; on a thread
// with a RemarkCollector it is the newest collector.
UserInterface& TheUserInterface();
// Installs ui (not owned); nullptr restores the silent instance.
void SetUserInterface(UserInterface* ui);

// Collects, while it lives, the messages and notices that its own thread
// shows, so that a reader building a department through the model's own
// operations ends with one report instead of a box per refusal. Other threads
// are not affected. A question (any buttons but OK) needs the planner's
// answer and goes on, like the fatal box, files, dialogs, progress and the
// rest, to the interface underneath. Collectors nest: create and destroy them
// on one thread, the newest first.
class RemarkCollector final : public UserInterface {
  public:
    RemarkCollector();
    ~RemarkCollector() override;
    RemarkCollector(const RemarkCollector&) = delete;
    RemarkCollector& operator=(const RemarkCollector&) = delete;

    // A remark of the reader's own, among the collected ones.
    void Add(std::string remark) { m_remarks.push_back(std::move(remark)); }
    const std::vector<std::string>& Remarks() const { return m_remarks; }

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::None,
                              const std::string& caption = {}) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    bool RunDialog(DialogData& data) override;
    void ShowFatal(const std::string& text) override;
    void ShowPleaseWait(const std::string& text, const std::string& detail = {}) override;
    void HidePleaseWait() override;
    MessageAnswer ShowNotice(const std::string& text, const std::string& caption = {}) override;
    void ShowReport(const std::string& caption, const std::string& text) override;
    void ProgressBegin() override;
    void ProgressPercentage(int percent) override;
    void ProgressText(const std::string& line) override;
    void ProgressEnd() override;
    void SetClipboardText(const std::string& text) override;
    bool IsEscapePressed() override;
    void Beep() override;

  private:
    // What this thread would report through without this collector.
    UserInterface& Below() const;

    RemarkCollector* m_previous;  // the thread's collector before this one, or none
    std::vector<std::string> m_remarks;
};

// Shows collected remarks through TheUserInterface(): nothing for none, one
// message box for one, else one report of them all (an empty caption shows
// "Rapportage"), a blank line between two remarks and CR LF line ends.
void ShowRemarks(const std::vector<std::string>& remarks, const std::string& caption = {});
