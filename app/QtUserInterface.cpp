/*
 * Answers requests for message boxes, files, progress windows and the clipboard with Qt windows,
 * from whichever thread they come. Off the GUI thread a method copies its arguments into Post to
 * be called again there, or refuses. Posted calls pass through the event queue into m_deferred,
 * which RunDeferred empties while m_busy is zero. BusyScope raises m_busy around the two places
 * that pump events, ShowNow and IsEscapePressed, and leaving the last one starts the emptying
 * again. During the poll eventFilter swallows the planner's input and leaves an Escape in
 * m_escapePressed for IsEscapePressed to collect.
 */
#include "app/QtUserInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "app/MededelingDlg.h"
#include "app/MeldingDlg.h"
#include "app/RapportDlg.h"
#include "app/VoortgangPopup.h"
#include "platform/Codepage.h"

namespace {

// The one conversion from the libraries' Windows-1252 into Qt.
QString ToQString(const std::string& cp1252) {
    return QString::fromUtf8(Codepage::ToUtf8(cp1252));
}

// Reports and notices may carry CR LF line ends; widgets want plain LF.
QString ForDisplay(QString text) {
    // Only the pair is replaced: "a\r\nb" becomes "a\nb", while a lone CR or LF stays.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString CaptionOrDefault(const std::string& caption, const char* fallback) {
    return caption.empty() ? QString::fromLatin1(fallback) : ForDisplay(ToQString(caption));
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The first button is the default one, as planners know it.
QMessageBox::StandardButton FirstButton(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            return QMessageBox::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

// What closing the box without a button means.
MessageAnswer EscapeAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
        case MessageButtons::RetryCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer ToAnswer(QMessageBox::StandardButton button, MessageButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Retry:
            return MessageAnswer::Retry;
        default:
            return EscapeAnswer(buttons);
    }
}

// Releases and double clicks count as well as presses, so that a swallowed click does not hand a
// window its second half during the poll. Mouse moves and Close are not in the list; eventFilter
// treats Close itself.
bool IsInputEvent(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Marks the stretch in which this class lets events run for a busy caller.
class QtUserInterface::BusyScope {
  public:
    // Scopes may nest, since events handled in one can open another; a counter, not a flag, keeps
    // the inner end from releasing the queue early.
    explicit BusyScope(QtUserInterface& ui) : m_ui(ui) { ++m_ui.m_busy; }
    ~BusyScope() {
        // Only the outermost scope restarts the queue, and through the event loop rather than
        // directly: the computation that owns the scope goes on first. If the next poll picks this
        // call up, m_busy is 1 again, RunDeferred does nothing, and the end of that scope queues a
        // new one.
        if (--m_ui.m_busy == 0 && !m_ui.m_deferred.empty()) {
            QMetaObject::invokeMethod(
                &m_ui, [ui = &m_ui] { ui->RunDeferred(); }, Qt::QueuedConnection);
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    QtUserInterface& m_ui;
};

QtUserInterface::QtUserInterface(QObject* parent) : QObject(parent) {
    // Installed on the application, the filter sees the events of all its windows. Without an
    // application nothing is installed and IsEscapePressed would stay false.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QtUserInterface::~QtUserInterface() {
    if (&TheUserInterface() == this) SetUserInterface(nullptr);
    // The QPointers are null when a parent window has already deleted these, so nothing is deleted
    // twice.
    delete m_pleaseWait.data();
    delete m_progress.data();
}

void QtUserInterface::SetParentWindow(QWidget* window) {
    m_parentWindow = window;
}

// Differs from FirstButton in one case: Retry/Cancel has Retry as the default button of the box,
// but answers Cancel here.
MessageAnswer QtUserInterface::DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
        case MessageButtons::RetryCancel:
            // Nobody changed anything in between, so a retry would only fail again.
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

bool QtUserInterface::OnGuiThread() const {
    return QThread::currentThread() == thread();
}

QWidget* QtUserInterface::DialogParent() const {
    if (m_parentWindow) return m_parentWindow;
    return QApplication::activeWindow();
}

void QtUserInterface::Post(std::function<void()> call) {
    // mutable lets the lambda move call out; it runs once. Being tied to this, a queued call is
    // dropped when the object is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)]() mutable { RunPosted(std::move(call)); },
        Qt::QueuedConnection);
}

void QtUserInterface::RunPosted(std::function<void()> call) {
    // Append first, then drain: a call that arrives while another runs or m_busy is raised keeps
    // its place behind the earlier ones.
    m_deferred.push_back(std::move(call));
    RunDeferred();
}

void QtUserInterface::RunDeferred() {
    // One queued call at a time: a message box that is open holds back the
    // next one, so the planner reads them in the order they were sent.
    if (m_runningQueued) return;
    // A box opened by call() runs its own event loop, in which RunPosted comes back here. With A
    // open and B posted, the inner RunDeferred returns at the test above, B waits in the deque,
    // and this loop takes it once A is closed.
    m_runningQueued = true;
    while (m_busy == 0 && !m_deferred.empty()) {
        std::function<void()> call = std::move(m_deferred.front());
        m_deferred.pop_front();
        call();
    }
    m_runningQueued = false;
}

void QtUserInterface::ShowNow(QWidget* window) {
    // The events pumped below may delete the window, for example with its parent; the guard is
    // then null and the repaint is skipped.
    QPointer<QWidget> guard(window);
    window->show();
    window->raise();
    {
        BusyScope busy(*this);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // repaint paints at once; update would wait for an event loop the busy caller has not returned
    // to.
    if (guard) guard->repaint();
}

MessageAnswer QtUserInterface::ShowMessage(const std::string& text, MessageButtons buttons,
                                           MessageIcon icon, const std::string& caption) {
    if (!OnGuiThread()) {
        // The arguments are captured by value, since the caller's strings may be gone when the
        // call runs. The answer given in that later box goes to no one.
        Post([this, text, buttons, icon, caption] { ShowMessage(text, buttons, icon, caption); });
        return DefaultAnswer(buttons);
    }
    QMessageBox box(ToQtIcon(icon), CaptionOrDefault(caption, "Vorn2"), ForDisplay(ToQString(text)),
                    ToQtButtons(buttons), DialogParent());
    // Texts such as "Druk op <Esc>" must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(FirstButton(buttons));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button means the box ended some other way; EscapeAnswer then gives No for Yes/No,
    // for example.
    return clicked ? ToAnswer(box.standardButton(clicked), buttons) : EscapeAnswer(buttons);
}

std::optional<std::string> QtUserInterface::ChooseFile(const FileChoice& choice) {
    if (!OnGuiThread()) return std::nullopt;
    QFileDialog dialog(DialogParent(), ToQString(choice.caption));
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& filter : choice.filters) filters << ToQString(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!choice.defaultExtension.empty())
        dialog.setDefaultSuffix(ToQString(choice.defaultExtension));
    // Paths are the file system's own bytes, not Windows-1252 text.
    if (!choice.proposedName.empty())
        dialog.selectFile(QFile::decodeName(choice.proposedName.c_str()));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.first()).toStdString();
}

bool QtUserInterface::RunDialog(DialogData& data) {
    if (!OnGuiThread()) return false;
    // The one place where a dialog's data meets its form.
    return m_dialogs.Run(data, DialogParent());
}

void QtUserInterface::ShowFatal(const std::string& text) {
    if (OnGuiThread()) {
        ShowMessage(text, MessageButtons::Ok);
        return;
    }
    // The state the two threads share. opened and abandoned exclude each other: each is set under
    // the mutex after testing the other, so the box either opens with the caller waiting or does
    // not open at all.
    struct Handshake {
        std::mutex mutex;
        std::condition_variable changed;
        bool opened = false;
        bool closed = false;
        bool abandoned = false;
    };
    // Shared ownership, because a caller that gives up returns while the lambda is still queued
    // and may read abandoned later.
    auto handshake = std::make_shared<Handshake>();
    // Straight to the GUI thread, past the queue of deferred calls: the box
    // may open in the middle of a computation, the process ends anyway.
    QMetaObject::invokeMethod(
        this,
        [this, text, handshake] {
            {
                std::lock_guard lock(handshake->mutex);
                if (handshake->abandoned) return;
                handshake->opened = true;
            }
            handshake->changed.notify_all();
            ShowMessage(text, MessageButtons::Ok);
            {
                std::lock_guard lock(handshake->mutex);
                handshake->closed = true;
            }
            handshake->changed.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handshake->mutex);
    const std::chrono::milliseconds limit(m_fatalWaitMs.load());
    // Only the opening has a limit, 10 seconds by default. The predicate is tested before waiting,
    // so a box that opened before the lock was taken is not missed.
    if (!handshake->changed.wait_for(lock, limit, [&] { return handshake->opened; })) {
        // Still under the lock that wait_for took back, so the lambda cannot set opened in
        // between. The text goes to stderr, as no box will show it.
        handshake->abandoned = true;
        std::fprintf(stderr, "%s\n", Codepage::ToUtf8(text).c_str());
        std::fflush(stderr);
        return;
    }
    handshake->changed.wait(lock, [&] { return handshake->closed; });
}

void QtUserInterface::ShowPleaseWait(const std::string& text, const std::string& detail) {
    if (!OnGuiThread()) {
        Post([this, text, detail] { ShowPleaseWait(text, detail); });
        return;
    }
    if (!m_pleaseWait) m_pleaseWait = new CMeldingDlg(DialogParent());
    m_pleaseWait->SetTekst(ForDisplay(ToQString(text)));
    m_pleaseWait->SetDetail(ForDisplay(ToQString(detail)));
    ShowNow(m_pleaseWait);
}

void QtUserInterface::HidePleaseWait() {
    if (!OnGuiThread()) {
        Post([this] { HidePleaseWait(); });
        return;
    }
    // Deleting clears the QPointer, so a second call deletes null, which does nothing, and the
    // next ShowPleaseWait makes a new window.
    delete m_pleaseWait.data();
}

MessageAnswer QtUserInterface::ShowNotice(const std::string& text, const std::string& caption) {
    if (!OnGuiThread()) {
        Post([this, text, caption] { ShowNotice(text, caption); });
        return MessageAnswer::Ok;
    }
    CMededelingDlg dialog(DialogParent());
    dialog.SetCaption(ForDisplay(ToQString(caption)));
    dialog.SetTekst(ForDisplay(ToQString(text)));
    return dialog.exec() == QDialog::Accepted ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void QtUserInterface::ShowReport(const std::string& caption, const std::string& text) {
    if (!OnGuiThread()) {
        Post([this, caption, text] { ShowReport(caption, text); });
        return;
    }
    CRapportDlg dialog(DialogParent());
    if (!caption.empty()) dialog.SetCaption(ForDisplay(ToQString(caption)));
    dialog.SetTekst(ForDisplay(ToQString(text)));
    dialog.exec();
}

void QtUserInterface::ProgressBegin() {
    if (!OnGuiThread()) {
        Post([this] { ProgressBegin(); });
        return;
    }
    delete m_progress.data();
    m_progress = new CVoortgangPopup(DialogParent());
    ShowNow(m_progress);
}

void QtUserInterface::ProgressPercentage(int percent) {
    if (!OnGuiThread()) {
        Post([this, percent] { ProgressPercentage(percent); });
        return;
    }
    // Without a window, before ProgressBegin or after ProgressEnd, the value is dropped.
    if (m_progress) m_progress->SetPos(percent);
}

void QtUserInterface::ProgressText(const std::string& line) {
    if (!OnGuiThread()) {
        Post([this, line] { ProgressText(line); });
        return;
    }
    if (m_progress) m_progress->AddLine(ForDisplay(ToQString(line)));
}

void QtUserInterface::ProgressEnd() {
    if (!OnGuiThread()) {
        Post([this] { ProgressEnd(); });
        return;
    }
    delete m_progress.data();
}

void QtUserInterface::SetClipboardText(const std::string& text) {
    if (!OnGuiThread()) {
        Post([this, text] { SetClipboardText(text); });
        return;
    }
    // No ForDisplay here: CR LF line ends are handed to the clipboard as they came.
    QGuiApplication::clipboard()->setText(ToQString(text));
}

bool QtUserInterface::IsEscapePressed() {
    // Another thread has no keyboard of its own.
    if (!OnGuiThread()) return false;
    {
        BusyScope busy(*this);
        // The old values come back afterwards, because a modal window handled inside this poll can
        // start a poll of its own at a deeper loop level.
        const bool wasPolling = std::exchange(m_polling, true);
        const int wasLevel = std::exchange(m_pollLoopLevel, QThread::currentThread()->loopLevel());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_polling = wasPolling;
        m_pollLoopLevel = wasLevel;
    }
    // Reading clears the flag: however many presses came since the last poll, they give one true.
    return std::exchange(m_escapePressed, false);
}

void QtUserInterface::Beep() {
    if (!OnGuiThread()) {
        Post([] { QApplication::beep(); });
        return;
    }
    QApplication::beep();
}

bool QtUserInterface::eventFilter(QObject* watched, QEvent* event) {
    // While a computation polls for Escape, the planner's input goes to no
    // window: a key or click must not start a command in the middle of it.
    // A modal window opened meanwhile runs its own loop and gets its input.
    if (!m_polling || QThread::currentThread()->loopLevel() != m_pollLoopLevel) {
        // processEvents adds no loop level, exec adds one: while polling at level 1, a modal
        // window opened meanwhile runs at level 2 and its input passes here.
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
    // Only a close asked for by the window system is refused; a close() from the program itself is
    // not spontaneous and goes through.
    if (type == QEvent::Close && event->spontaneous()) {
        event->ignore();
        return true;
    }
    if (!IsInputEvent(type)) return QObject::eventFilter(watched, event);
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_escapePressed = true;
    }
    // An accepted override keeps shortcuts from firing on the swallowed key.
    if (type == QEvent::ShortcutOverride) event->accept();
    return true;
}
