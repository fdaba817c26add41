#include "app/QtUserInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/Codepage.h"

namespace {

// The one conversion from the libraries' Windows-1252 into Qt.
QString ToQString(const std::string& cp1252) {
    return QString::fromUtf8(Codepage::ToUtf8(cp1252));
}

// Reports and notices may carry CR LF line ends; widgets want plain LF.
QString ForDisplay(QString text) {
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

QPlainTextEdit* ReadOnlyText(QWidget* parent, const QString& text, bool wrap) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setPlainText(text);
    return edit;
}

// A dialog with a read-only text and an OK button.
QDialog* TextDialog(QWidget* parent, const QString& caption, const QString& text, bool wrap) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(caption);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(ReadOnlyText(dialog, text, wrap));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    layout->addWidget(box);
    return dialog;
}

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

// The modeless please-wait window: a caption bar without close box and one
// centred line of text.
class PleaseWaitWindow : public QDialog {
  public:
    explicit PleaseWaitWindow(QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setWindowTitle(QStringLiteral("Vorn melding"));
        setModal(false);
        m_text = new QLabel(this);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignCenter);
        m_text->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        resize(460, 165);
    }

    void SetText(const QString& text) { m_text->setText(text); }
    QString Text() const { return m_text->text(); }

    // The planner cannot dismiss it; its creator hides it.
    void reject() override {}

  private:
    QLabel* m_text;
};

// The progress window: the latest lines of text above a percentage bar.
class ProgressWindow : public QWidget {
  public:
    static constexpr std::size_t kMaxLines = 15;

    ProgressWindow(QWidget* parent, const QString& title)
        : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setWindowTitle(title);
        m_text = ReadOnlyText(this, QString(), false);
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 100);
        m_bar->setValue(0);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_text);
        layout->addWidget(m_bar);
        resize(700, 300);
        if (QScreen* s = screen()) {
            move(s->availableGeometry().center() - rect().center());
        }
    }

    // The bar ignores values outside its range; a value past 100 shows full.
    void SetPercentage(int percent) {
        m_bar->setValue(std::clamp(percent, 0, 100));
        m_bar->repaint();
    }

    void AddLine(const QString& line) {
        m_lines.push_back(line);
        if (m_lines.size() > kMaxLines) m_lines.pop_front();
        QStringList joined(m_lines.begin(), m_lines.end());
        m_text->setPlainText(joined.join(QLatin1Char('\n')));
        m_text->repaint();
    }

    int Percentage() const { return m_bar->value(); }
    QString Text() const { return m_text->toPlainText(); }

  private:
    QPlainTextEdit* m_text;
    QProgressBar* m_bar;
    std::deque<QString> m_lines;
};

// Marks the stretch in which this class lets events run for a busy caller.
class QtUserInterface::BusyScope {
  public:
    explicit BusyScope(QtUserInterface& ui) : m_ui(ui) { ++m_ui.m_busy; }
    ~BusyScope() {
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
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

QtUserInterface::~QtUserInterface() {
    if (&TheUserInterface() == this) SetUserInterface(nullptr);
    delete m_pleaseWait.data();
    delete m_progress.data();
}

void QtUserInterface::SetParentWindow(QWidget* window) {
    m_parentWindow = window;
}

void QtUserInterface::RegisterDialog(const std::string& name, DialogForm form) {
    m_dialogs[name] = std::move(form);
}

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
    QMetaObject::invokeMethod(
        this, [this, call = std::move(call)]() mutable { RunPosted(std::move(call)); },
        Qt::QueuedConnection);
}

void QtUserInterface::RunPosted(std::function<void()> call) {
    m_deferred.push_back(std::move(call));
    RunDeferred();
}

void QtUserInterface::RunDeferred() {
    // One queued call at a time: a message box that is open holds back the
    // next one, so the planner reads them in the order they were sent.
    if (m_runningQueued) return;
    m_runningQueued = true;
    while (m_busy == 0 && !m_deferred.empty()) {
        std::function<void()> call = std::move(m_deferred.front());
        m_deferred.pop_front();
        call();
    }
    m_runningQueued = false;
}

void QtUserInterface::ShowNow(QWidget* window) {
    QPointer<QWidget> guard(window);
    window->show();
    window->raise();
    {
        BusyScope busy(*this);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (guard) guard->repaint();
}

MessageAnswer QtUserInterface::ShowMessage(const std::string& text, MessageButtons buttons,
                                           MessageIcon icon, const std::string& caption) {
    if (!OnGuiThread()) {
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
    // The one place where a dialog's data meets its form: forms register
    // under the data's Name(); data without a form counts as cancelled.
    auto it = m_dialogs.find(data.Name());
    if (it == m_dialogs.end()) return false;
    return it->second(data, DialogParent());
}

void QtUserInterface::ShowPleaseWait(const std::string& text) {
    if (!OnGuiThread()) {
        Post([this, text] { ShowPleaseWait(text); });
        return;
    }
    if (!m_pleaseWait) m_pleaseWait = new PleaseWaitWindow(DialogParent());
    m_pleaseWait->SetText(ForDisplay(ToQString(text)));
    ShowNow(m_pleaseWait);
}

void QtUserInterface::HidePleaseWait() {
    if (!OnGuiThread()) {
        Post([this] { HidePleaseWait(); });
        return;
    }
    delete m_pleaseWait.data();
}

void QtUserInterface::ShowNotice(const std::string& text) {
    if (!OnGuiThread()) {
        Post([this, text] { ShowNotice(text); });
        return;
    }
    QDialog* dialog =
        TextDialog(DialogParent(), QStringLiteral("Vorn2"), ForDisplay(ToQString(text)), true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->resize(450, 215);
    dialog->show();
}

void QtUserInterface::ShowReport(const std::string& title, const std::string& text) {
    if (!OnGuiThread()) {
        Post([this, title, text] { ShowReport(title, text); });
        return;
    }
    // Long lines keep their layout, with a horizontal scroll bar.
    QDialog* dialog = TextDialog(DialogParent(), CaptionOrDefault(title, "Rapportage"),
                                 ForDisplay(ToQString(text)), false);
    dialog->resize(620, 450);
    dialog->exec();
    delete dialog;
}

void QtUserInterface::ProgressBegin(const std::string& title) {
    if (!OnGuiThread()) {
        Post([this, title] { ProgressBegin(title); });
        return;
    }
    delete m_progress.data();
    m_progress = new ProgressWindow(DialogParent(), ForDisplay(ToQString(title)));
    ShowNow(m_progress);
}

void QtUserInterface::ProgressPercentage(int percent) {
    if (!OnGuiThread()) {
        Post([this, percent] { ProgressPercentage(percent); });
        return;
    }
    if (m_progress) m_progress->SetPercentage(percent);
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
    QGuiApplication::clipboard()->setText(ToQString(text));
}

bool QtUserInterface::IsEscapePressed() {
    // Another thread has no keyboard of its own.
    if (!OnGuiThread()) return false;
    {
        BusyScope busy(*this);
        const bool wasPolling = std::exchange(m_polling, true);
        const int wasLevel = std::exchange(m_pollLoopLevel, QThread::currentThread()->loopLevel());
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_polling = wasPolling;
        m_pollLoopLevel = wasLevel;
    }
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
        return QObject::eventFilter(watched, event);
    }
    const QEvent::Type type = event->type();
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
