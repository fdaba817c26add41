// The GUI offscreen: the main window, and the Qt user interface from the GUI
// thread and from a worker thread.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "GuiTestSupport.h"
#include "app/MainWindow.h"
#include "app/QtUserInterface.h"
#include "app/QuitSignals.h"

namespace {

// Opens the main window with no document and checks its title, its first menu and the quit action.
// The action labelled "&Einde" is reached through QuitAction and not through the menu, so the menu
// text and this label are two separate checks.
TEST_F(GuiTest, MainWindowShowsTitleAndQuits) {
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vorn2"));

    const QList<QAction*> menus = window.menuBar()->actions();
    // Both this check and the one on menu() must stop the test, because first() needs a list that
    // is not empty and the actions are read through the menu pointer.
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.first()->text(), QStringLiteral("&Bestand"));
    ASSERT_NE(menus.first()->menu(), nullptr);
    // Without a document the frame's own menu, whose exit entry is its own.
    const QList<QAction*> bestand = menus.first()->menu()->actions();
    EXPECT_TRUE(std::any_of(bestand.begin(), bestand.end(),
                            [](QAction* a) { return a->text() == QStringLiteral("E&xit"); }));
    EXPECT_EQ(window.QuitAction()->text(), QStringLiteral("&Einde"));

    // No event loop turn comes between the trigger and the check, so quitting has to hide the
    // window before trigger() returns.
    window.QuitAction()->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GuiTest, TermAndIntCloseTheMainWindowAsThePlannerWould) {
    // With nullptr as the new action, sigaction only reads the present one. It is kept here to
    // compare with the state after both rounds.
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    // Each round makes its own window and its own QuitSignals, so the second round also shows that
    // the handlers can be installed again after an earlier object has gone.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        int closes = 0;
        // Declared after the window and the counter, so it is destroyed before them and its
        // callback cannot outlive what it captures by reference.
        QuitSignals quitSignals([&] {
            ++closes;
            window.close();
        });
        // This has to stop the test on failure: without a handler the default action of SIGTERM
        // and SIGINT ends the whole test process at the raise below.
        ASSERT_TRUE(quitSignals.IsInstalled());
        ASSERT_EQ(::raise(signal), 0);
        // The close may arrive through the event loop after raise() has returned, so events run
        // here for at most five seconds. The count then shows that one signal gave one close.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
        EXPECT_EQ(closes, 1);
    }
    // The former handler is back.
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    // Compares SIGTERM alone; the handler of SIGINT is not read back.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(GuiTest, MessageBoxShowsButtonsAndReturnsTheAnswer) {
    // One row sets the interface's own enums beside the Qt values they must turn into. The field
    // first is the expected default button and click is the one pressed. In the OkCancel row these
    // are Ok and Cancel, and the answer must be Cancel, so it follows the click and not the
    // default.
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        QMessageBox::StandardButtons qtButtons;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButton first;
        QMessageBox::StandardButton click;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {MessageButtons::Ok, MessageIcon::Information, QMessageBox::Ok, QMessageBox::Information,
         QMessageBox::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageIcon::Warning, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, MessageIcon::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, QMessageBox::Yes, QMessageBox::No, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageIcon::None,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
         QMessageBox::Yes, QMessageBox::Yes, MessageAnswer::Yes},
        {MessageButtons::RetryCancel, MessageIcon::Error, QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Critical, QMessageBox::Retry, QMessageBox::Retry, MessageAnswer::Retry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        // Must exist before ShowMessage is called, since that call does not return until somebody
        // has answered the box.
        BoxAnswerer answerer(c.click);
        // The text goes in as single bytes, \xE9 for é, with a CR LF line end. The box must hold
        // Unicode with a bare LF, and plain text format keeps <Esc> from being read as a tag.
        EXPECT_EQ(ui.ShowMessage("Druk op <Esc> \xE9\xE9n keer\r\nregel 2", c.buttons, c.icon),
                  c.answer);
        ASSERT_EQ(answerer.seen.size(), 1u);
        const SeenBox& box = answerer.seen[0];
        EXPECT_EQ(box.title, QStringLiteral("Vorn2"));
        EXPECT_EQ(box.text, Utf8("Druk op <Esc> \u00e9\u00e9n keer\nregel 2"));
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.icon, c.qtIcon);
        EXPECT_EQ(box.buttons, c.qtButtons);
        EXPECT_EQ(box.defaultButton, c.first);
    }

    BoxAnswerer answerer(QMessageBox::Ok);
    // A fourth argument takes the place of the default title "Vorn2".
    ui.ShowMessage("x", MessageButtons::Ok, MessageIcon::None, "Te weinig docenten");
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].title, QStringLiteral("Te weinig docenten"));
}

TEST_F(GuiTest, WorkerThreadNeverWaitsForTheGui) {
    // The clicks differ from the answers the worker gets: it receives Yes for the first question
    // although No is clicked later. Its answer therefore cannot come from the box.
    BoxAnswerer answerer({QMessageBox::No, QMessageBox::Cancel});
    // The starting values are the opposite of what is expected below, so a value that was not
    // filled in would fail its check.
    struct Answers {
        MessageAnswer question = MessageAnswer::No;
        MessageAnswer retry = MessageAnswer::Retry;
        bool file = true;
        bool dialog = true;
        bool escape = true;
    };
    struct NoForm : DialogData {
        const char* Name() const override { return "NoForm"; }
    };
    // This form would return true, so the false that the worker gets from RunDialog comes from the
    // calling thread and not from an unknown name.
    ui.Dialogs().Register("NoForm", [](DialogData&, QWidget*) { return true; });

    std::promise<Answers> promise;
    std::future<Answers> future = promise.get_future();
    std::thread worker([&] {
        Answers a;
        a.question = ui.ShowMessage("Vraag van \xE9\xE9n thread", MessageButtons::YesNo);
        a.retry = ui.ShowMessage("Opnieuw?", MessageButtons::RetryCancel);
        a.file = ui.ChooseFile(FileChoice{}).has_value();
        NoForm data;
        a.dialog = ui.RunDialog(data);
        a.escape = ui.IsEscapePressed();
        ui.ShowPleaseWait("Even geduld");
        ui.HidePleaseWait();
        promise.set_value(a);
    });
    // The GUI thread runs no events while it waits here.
    const bool returned = future.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned) {
        // Let the GUI run so the stuck worker can finish and be joined.
        const bool finished = QTest::qWaitFor(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        EXPECT_TRUE(finished);
    }
    // Join before the assertion: a failed ASSERT returns from the test, and destroying a
    // std::thread that is still joinable terminates the process.
    worker.join();
    ASSERT_TRUE(returned) << "the worker waited for the GUI thread";
    const Answers a = future.get();
    EXPECT_EQ(a.question, MessageAnswer::Yes);
    EXPECT_EQ(a.retry, MessageAnswer::Cancel);
    EXPECT_FALSE(a.file);
    EXPECT_FALSE(a.dialog);
    EXPECT_FALSE(a.escape);

    // The questions show later on the GUI thread, in order.
    EXPECT_TRUE(answerer.seen.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen.size() == 2; }, 5000));
    EXPECT_EQ(answerer.seen[0].text, Utf8("Vraag van \u00e9\u00e9n thread"));
    EXPECT_EQ(answerer.seen[1].text, QStringLiteral("Opnieuw?"));
}

TEST_F(GuiTest, QueuedMessageWaitsWhileTheGuiThreadIsBusy) {
    BoxAnswerer answerer(QMessageBox::Ok);
    std::thread worker([&] { ui.ShowMessage("Klaar"); });
    // Once the worker is joined its message has been handed over, so an empty list below means
    // that the box was held back, not that it was still to be sent.
    worker.join();

    // Showing a please-wait window and polling for Escape let events run, but
    // the queued box must not open inside the caller's computation.
    ui.ShowPleaseWait("Bezig");
    ui.IsEscapePressed();
    ui.ProgressBegin();
    EXPECT_TRUE(answerer.seen.empty());
    ui.ProgressEnd();
    ui.HidePleaseWait();

    // Only now, with the computation over and the event loop running, may the box open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.seen.size() == 1; }, 5000));
    EXPECT_EQ(answerer.seen[0].text, QStringLiteral("Klaar"));
}

TEST_F(GuiTest, EscapePollTakesTheKeysThatArrived) {
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    // Posted keys stay in the event queue until a poll or processEvents takes them. The queue owns
    // the event after postEvent, so nothing here deletes it.
    auto post = [&](Qt::Key key, const QString& text) {
        QCoreApplication::postEvent(&edit,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };

    EXPECT_FALSE(ui.IsEscapePressed());

    // A letter during a poll is taken and reaches no window.
    post(Qt::Key_A, QStringLiteral("a"));
    EXPECT_FALSE(ui.IsEscapePressed());
    EXPECT_TRUE(edit.text().isEmpty());

    post(Qt::Key_A, QStringLiteral("a"));
    post(Qt::Key_Escape, QString());
    // One poll takes both the letter and the Escape behind it. The next finds no key left and
    // returns false, so an Escape counts once.
    EXPECT_TRUE(ui.IsEscapePressed());
    EXPECT_FALSE(ui.IsEscapePressed());
    EXPECT_TRUE(edit.text().isEmpty());

    // Outside a poll keys go where they belong, and count for no later poll.
    post(Qt::Key_B, QStringLiteral("b"));
    post(Qt::Key_Escape, QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.text(), QStringLiteral("b"));
    EXPECT_FALSE(ui.IsEscapePressed());
}

TEST_F(GuiTest, FileChoiceProposesTheExtensionAndReturnsTheFileSystemsPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList filters;
    QString suffix;
    // The handler works while ChooseFile is still waiting, so the dialog's settings are copied
    // into locals that can be checked after the dialog has gone.
    ModalHandler handler([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "not a file dialog";
            // Closing an unexpected window lets ChooseFile return, so the test fails instead of
            // hanging.
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        // selectFile leaves a name field that has the focus alone, and
        // whether it has it yet depends on when the window got activated.
        if (QWidget* focus = QApplication::focusWidget(); focus && dialog->isAncestorOf(focus))
            focus->clearFocus();
        // The name is given without an extension; the ".vdc" in the expected path comes from the
        // default suffix.
        dialog->selectFile(dir.filePath(Utf8("\u00e9\u00e9n")));
        static_cast<QDialog*>(dialog)->accept();  // public in QDialog
    });
    FileChoice choice;
    choice.caption = "Opslaan als";
    choice.filters = {"VDC bestanden (*.vdc)"};
    choice.defaultExtension = "vdc";
    choice.save = true;
    const std::optional<std::string> path = ui.ChooseFile(choice);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(filters, QStringList{QStringLiteral("VDC bestanden (*.vdc)")});
    EXPECT_EQ(suffix, QStringLiteral("vdc"));
    // The name as the file system spells it, ready to open.
    EXPECT_EQ(*path, QFile::encodeName(dir.path()).toStdString() + "/\xC3\xA9\xC3\xA9n.vdc");
}

TEST_F(GuiTest, ClipboardAndDialogDispatch) {
    // The byte \x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this
    // tells the two apart. Unlike the message box text, the clipboard keeps CR LF.
    ui.SetClipboardText("Caf\xE9\t\x80 3\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Utf8("Caf\u00e9\t\u20ac 3\r\n"));

    struct UrenData : DialogData {
        const char* Name() const override { return "CUrenDlg"; }
        int uren = 2;
    };
    UrenData data;
    EXPECT_FALSE(ui.RunDialog(data));  // no form for it yet

    // The form is found by the string that Name() returns. The cast to UrenData relies on that
    // name standing for this one type.
    ui.Dialogs().Register("CUrenDlg", [](DialogData& d, QWidget*) {
        static_cast<UrenData&>(d).uren = 5;
        return true;
    });
    EXPECT_TRUE(ui.RunDialog(data));
    // The form works on the caller's struct itself, so uren goes from 2 to 5 without being copied
    // back.
    EXPECT_EQ(data.uren, 5);
}

TEST_F(GuiTest, DestroyedInterfaceIsUninstalled) {
    auto other = std::make_unique<QtUserInterface>();
    SetUserInterface(other.get());
    EXPECT_EQ(&TheUserInterface(), other.get());
    // The installed interface is destroyed while still installed. If it did not withdraw itself,
    // the next TheUserInterface() call would use a dead object; instead a question must still get
    // an answer, Yes for YesNo.
    other.reset();
    EXPECT_EQ(TheUserInterface().ShowMessage("x", MessageButtons::YesNo), MessageAnswer::Yes);
}

}  // namespace
