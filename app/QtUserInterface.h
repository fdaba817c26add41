#pragma once
// The Qt side of UserInterface. Construct it on the GUI thread after the
// QApplication. Every text arrives as Windows-1252 and is converted here, once.
//
// Calls from another thread never wait for the GUI: what only shows something
// is queued to the GUI thread, a question answers its default button at once
// (Cancel for Retry/Cancel, OK for a notice), and a file choice or a dialog is
// refused. ShowFatal is the one exception: it waits until the planner closed
// the box, since the process ends right after. Queued calls are also held back
// while this class itself lets events run for a busy GUI thread (the repaint
// of a please-wait or progress window, the Escape poll), so that no modal
// window opens in the middle of a computation, and they run one at a time.

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "dialogs/DialogRegister.h"
#include "platform/UserInterface.h"

class QWidget;
class CMeldingDlg;
class CVoortgangPopup;

class QtUserInterface : public QObject, public UserInterface {
    Q_OBJECT
  public:
    explicit QtUserInterface(QObject* parent = nullptr);
    ~QtUserInterface() override;

    // The window message boxes and dialogs belong to (not owned).
    void SetParentWindow(QWidget* window);
    // The forms RunDialog runs.
    CDialogRegister& Dialogs() { return m_dialogs; }

    // The answer a question asked from another thread gets.
    static MessageAnswer DefaultAnswer(MessageButtons buttons);
    // How long ShowFatal on another thread waits for the GUI thread to open
    // the box. A GUI thread that does not come (it may be waiting for that
    // very thread) must not keep the process from ending.
    void SetFatalWaitLimit(std::chrono::milliseconds limit) { m_fatalWaitMs = limit.count(); }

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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class BusyScope;

    bool OnGuiThread() const;
    QWidget* DialogParent() const;
    void Post(std::function<void()> call);
    void RunPosted(std::function<void()> call);
    void RunDeferred();
    // Lets the window system show and paint a window while the caller keeps
    // the GUI thread busy; input waits for the next Escape poll.
    void ShowNow(QWidget* window);

    QPointer<QWidget> m_parentWindow;
    QPointer<CMeldingDlg> m_pleaseWait;
    QPointer<CVoortgangPopup> m_progress;
    CDialogRegister m_dialogs;
    std::atomic<std::chrono::milliseconds::rep> m_fatalWaitMs{10000};

    // GUI thread only.
    int m_busy = 0;
    std::deque<std::function<void()>> m_deferred;
    bool m_runningQueued = false;
    bool m_polling = false;
    int m_pollLoopLevel = 0;
    bool m_escapePressed = false;
};
