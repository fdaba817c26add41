// The message windows offscreen: please-wait, notice, report and progress,
// through the Qt user interface; the fatal box from a worker thread; the
// silent interface's answers.

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "GuiTestSupport.h"
#include "app/MededelingDlg.h"
#include "app/MeldingDlg.h"
#include "app/RapportDlg.h"
#include "app/VoortgangPopup.h"

namespace {

// Checks the windows that report to the planner, in two groups. Please-wait and progress are not
// modal, so the tests call the interface and inspect the visible window directly. Notice, report
// and fatal box block their caller, so a ModalHandler must exist before the call; it copies what
// it sees into locals, closes the window, and the test checks the locals afterwards. The worker
// tests depend on when the GUI thread runs events, because a window can only appear while it does.
// The last test uses the interface that is active when none is set.
template <class Window>
Window* VisibleTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A hidden window can still be in Qt's list, so visibility counts: a null result means
        // closed or merely hidden.
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) return window;
    }
    return nullptr;
}

TEST_F(GuiTest, PleaseWaitWindowShowsTwoLinesAndOnlyItsCreatorClosesIt) {
    {
        // Built directly, without the interface, to see the default text and that it does not show
        // itself.
        CMeldingDlg fresh;
        EXPECT_FALSE(fresh.isVisible());
        EXPECT_EQ(fresh.Tekst(), QStringLiteral("Even geduld a.u.b. ..."));
        EXPECT_TRUE(fresh.Detail().isEmpty());
    }

    ui.ShowPleaseWait("Even geduld a.u.b., het KQN bestand wordt gelezen...", "vakken... ");
    CMeldingDlg* wait = VisibleTopLevel<CMeldingDlg>();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("Vorn melding"));
    EXPECT_FALSE(wait->isModal());
    EXPECT_FALSE(wait->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(wait->Tekst(),
              QStringLiteral("Even geduld a.u.b., het KQN bestand wordt gelezen..."));
    EXPECT_EQ(wait->Detail(), QStringLiteral("vakken... "));
    const QList<QLabel*> labels = wait->findChildren<QLabel*>();
    // One label for the main text and one for the detail; plain text keeps any markup in a message
    // from being interpreted.
    ASSERT_EQ(labels.size(), 2);
    for (QLabel* label : labels) {
        EXPECT_EQ(label->alignment(), Qt::AlignCenter);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }

    // The next phase updates the same window.
    ui.ShowPleaseWait("Even geduld a.u.b., het KQN bestand wordt gelezen...",
                      "lessen van \xE9\xE9n");
    // The same pointer means the window was reused. Its detail now holds the single byte E9
    // converted to an accented e.
    EXPECT_EQ(VisibleTopLevel<CMeldingDlg>(), wait);
    EXPECT_EQ(wait->Detail(), Utf8("lessen van \u00e9\u00e9n"));

    // Neither Escape nor a close request may take the window away while the work goes on; only
    // HidePleaseWait does.
    QTest::keyClick(wait, Qt::Key_Escape);
    wait->close();
    EXPECT_TRUE(wait->isVisible());

    ui.HidePleaseWait();
    EXPECT_EQ(VisibleTopLevel<CMeldingDlg>(), nullptr);
}

TEST_F(GuiTest, NoticeAnswersOkOrLeaveOut) {
    enum class Action { Ok, LeaveOut, Escape, Enter };
    const struct {
        Action action;
        // Leaving out and Escape give the same answer, so a caller cannot tell them apart; Enter
        // counts as OK.
        MessageAnswer answer;
    } cases[] = {{Action::Ok, MessageAnswer::Ok},
                 {Action::LeaveOut, MessageAnswer::Cancel},
                 {Action::Escape, MessageAnswer::Cancel},
                 {Action::Enter, MessageAnswer::Ok}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        QString title, text, okText, leaveOutText;
        // Both start at the opposite of what is expected, so a handler that never ran fails the
        // checks.
        bool readOnly = false, wraps = false;
        ModalHandler handler([&](QWidget* modal) {
            auto* notice = qobject_cast<CMededelingDlg*>(modal);
            if (!notice) {
                ADD_FAILURE() << "not a notice";
                // An unexpected window is still closed, since otherwise ShowNotice would never
                // return.
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            title = notice->windowTitle();
            text = notice->TekstVeld()->toPlainText();
            readOnly = notice->TekstVeld()->isReadOnly();
            wraps = notice->TekstVeld()->lineWrapMode() != QPlainTextEdit::NoWrap;
            okText = notice->OkKnop()->text();
            leaveOutText = notice->WeglatenKnop()->text();
            switch (c.action) {
                case Action::Ok:
                    notice->OkKnop()->click();
                    break;
                case Action::LeaveOut:
                    notice->WeglatenKnop()->click();
                    break;
                case Action::Escape:
                    QTest::keyClick(notice, Qt::Key_Escape);
                    break;
                case Action::Enter:
                    QTest::keyClick(notice, Qt::Key_Return);
                    break;
            }
        });
        EXPECT_EQ(ui.ShowNotice("Er zijn vakken met te weinig docenten, te weten: \r\nCKV\r\nBIO",
                                "Te weinig docenten"),
                  c.answer);
        EXPECT_EQ(handler.Count(), 1);
        EXPECT_EQ(title, QStringLiteral("Te weinig docenten"));
        // The carriage returns of the incoming text are gone; each line ends in a single newline.
        EXPECT_EQ(text,
                  QStringLiteral("Er zijn vakken met te weinig docenten, te weten: \nCKV\nBIO"));
        EXPECT_TRUE(readOnly);
        EXPECT_TRUE(wraps);
        EXPECT_EQ(okText, QStringLiteral("OK"));
        EXPECT_EQ(leaveOutText, QStringLiteral("OK, laat deze mededeling voorlopig weg."));
    }
}

TEST_F(GuiTest, ReportShowsLongTextsUnwrappedWithScrollBarsBothWays) {
    QString title, shown;
    bool readOnly = false, wraps = true, horizontal = false, vertical = false;
    // This handler serves both reports below, so its count runs on from 1 to 2 and the locals are
    // overwritten by the second.
    ModalHandler handler([&](QWidget* modal) {
        auto* report = qobject_cast<CRapportDlg*>(modal);
        if (!report) {
            ADD_FAILURE() << "not a report";
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        QPlainTextEdit* edit = report->TekstVeld();
        title = report->windowTitle();
        shown = edit->toPlainText();
        readOnly = edit->isReadOnly();
        wraps = edit->lineWrapMode() != QPlainTextEdit::NoWrap;
        // Read while the report is still open, as scroll bars do not count as visible once their
        // window is hidden.
        horizontal = edit->horizontalScrollBar()->isVisible();
        vertical = edit->verticalScrollBar()->isVisible();
        report->accept();
    });

    std::string longText;
    // 200 lines of 300 characters are meant to overflow the view in both directions, which
    // requires both scroll bars.
    for (int i = 0; i < 200; ++i) longText += std::string(300, 'x') + "\r\n";
    ui.ShowReport("", longText);
    EXPECT_EQ(handler.Count(), 1);
    // An empty title falls back to this default; the second report below shows its own.
    EXPECT_EQ(title, QStringLiteral("Rapportage"));
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(wraps);
    EXPECT_TRUE(horizontal);
    EXPECT_TRUE(vertical);
    EXPECT_EQ(shown.count(QLatin1Char('\n')), 200);
    EXPECT_FALSE(shown.contains(QLatin1Char('\r')));

    ui.ShowReport("Rapportage na inlezen KQN bestand", "Vak\tUren\r\nCKV\t2\r\n");
    EXPECT_EQ(handler.Count(), 2);
    EXPECT_EQ(title, QStringLiteral("Rapportage na inlezen KQN bestand"));
    EXPECT_EQ(shown, QStringLiteral("Vak\tUren\nCKV\t2\n"));
}

TEST_F(GuiTest, ProgressWindowKeepsTheLatestFifteenLines) {
    ui.ProgressBegin();
    CVoortgangPopup* progress = VisibleTopLevel<CVoortgangPopup>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(progress->windowTitle().isEmpty());
    EXPECT_EQ(progress->size(), QSize(700, 300));
    if (QScreen* screen = progress->screen()) {
        const QRect area = screen->geometry();
        // The window is centred on its screen, 350 and 150 being half of its 700 by 300. On an 800
        // by 600 screen at the origin it would stand at 50, 150.
        EXPECT_EQ(progress->pos(),
                  QPoint(area.x() + area.width() / 2 - 350, area.y() + area.height() / 2 - 150));
    }
    auto* bar = progress->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);

    for (int i = 1; i <= 20; ++i) ui.ProgressText("regel " + std::to_string(i));
    QStringList expected;
    // Of the 20 lines sent, the first five have dropped off, leaving 6 to 20 with the newest at
    // the bottom.
    for (int i = 6; i <= 20; ++i) expected << QStringLiteral("regel %1").arg(i);
    EXPECT_EQ(progress->Tekst(), expected.join(QLatin1Char('\n')));

    const struct {
        int sent, shown;
    } percentages[] = {{40, 40}, {150, 100}, {-5, 0}, {100, 100}, {0, 0}};
    for (const auto& p : percentages) {
        ui.ProgressPercentage(p.sent);
        EXPECT_EQ(bar->value(), p.shown) << p.sent;
    }

    // Between the text and the bar the window shows its light grey.
    const QImage image = progress->grab().toImage();
    EXPECT_EQ(image.pixelColor(350, 277), QColor(220, 220, 220));

    ui.ProgressEnd();
    EXPECT_EQ(VisibleTopLevel<CVoortgangPopup>(), nullptr);
    ui.ProgressText("na het einde");  // no window: ignored
    ui.ProgressPercentage(10);
}

TEST_F(GuiTest, NoticeFromAWorkerReturnsOkAndShowsLater) {
    int shown = 0;
    // The click gives the leave-out answer, yet the worker gets Ok: its answer does not come from
    // the window.
    ModalHandler handler([&](QWidget* modal) {
        if (auto* notice = qobject_cast<CMededelingDlg*>(modal)) {
            ++shown;
            notice->WeglatenKnop()->click();
        } else {
            static_cast<QDialog*>(modal)->reject();
        }
    });
    std::future<MessageAnswer> answer =
        std::async(std::launch::async, [&] { return ui.ShowNotice("Klaar", "Na plaatsing"); });
    // The GUI thread runs no events during this wait, so a ShowNotice that needed the window
    // closed first could not finish in time.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(answer.get(), MessageAnswer::Ok);
    // Still zero, as the notice is only queued; the wait on the next line runs events and lets it
    // open.
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 5000));
}

TEST_F(GuiTest, FatalBoxFromAWorkerIsClosedBeforeTheWorkerGoesOn) {
    // Fulfilled only after ShowFatal has returned, so this future tells whether the worker has
    // gone on.
    std::promise<void> returned;
    std::future<void> done = returned.get_future();
    QString text;
    bool workerWaited = false;
    ModalHandler handler([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "not a message box";
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        text = box->text();
        // Give a worker that would not wait the time to say so.
        workerWaited = done.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
        box->button(QMessageBox::Ok)->click();
    });
    std::thread worker([&] {
        ui.ShowFatal("Leerling 7 staat twee keer op lijn 3");
        returned.set_value();
    });
    // Waiting this way keeps events running on the GUI thread, which the worker needs for its box
    // to open and be closed. A plain join here would hold them up.
    const bool finished = QTest::qWaitFor(
        [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
    // Joined before the assertion, because a failed ASSERT leaves the test at once and destroying
    // a thread that is still joinable ends the program.
    worker.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_TRUE(workerWaited);
    EXPECT_EQ(text, QStringLiteral("Leerling 7 staat twee keer op lijn 3"));
}

TEST_F(GuiTest, FatalBoxFromAWorkerGivesUpWhenTheGuiThreadDoesNotCome) {
    // Far shorter than the five seconds the test waits, so giving up and hanging are easy to tell
    // apart.
    ui.SetFatalWaitLimit(std::chrono::milliseconds(100));
    // Would record and close any box that did open; the test ends by checking that it saw none.
    BoxAnswerer answerer(QMessageBox::Ok);
    ::testing::internal::CaptureStderr();
    // The GUI thread runs no events while it waits here, as when it joins the worker.
    std::future<void> done = std::async(std::launch::async, [&] { ui.ShowFatal("Caf\xE9"); });
    const bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Only for a worker that is still blocked: running events lets its box open and be answered,
    // so that the wait below can end and the test fails instead of hanging.
    if (!returned) (void)QTest::qWaitFor([&] { return answerer.seen.size() == 1; }, 5000);
    done.wait();
    // Collected before the assertion so that the capture is ended on failure too.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(returned);
    // The message is not lost when no box can be shown: it goes to stderr as UTF-8, the byte E9
    // becoming C3 A9, with a newline added.
    EXPECT_EQ(err, "Caf\xC3\xA9\n");
    // A box that comes too late is not shown.
    QTest::qWait(50);
    EXPECT_TRUE(answerer.seen.empty());
}

TEST(SilentUserInterfaceTest, AnswersWithoutAsking) {
    // With no interface set, TheUserInterface hands out the silent one, which replies at once.
    SetUserInterface(nullptr);
    UserInterface& silent = TheUserInterface();
    // Retry is not chosen on the user's behalf, whereas the other button sets get their agreeing
    // answer, Yes or Ok.
    EXPECT_EQ(silent.ShowMessage("x", MessageButtons::RetryCancel), MessageAnswer::Cancel);
    EXPECT_EQ(silent.ShowMessage("x", MessageButtons::YesNoCancel), MessageAnswer::Yes);
    EXPECT_EQ(silent.ShowMessage("x", MessageButtons::OkCancel), MessageAnswer::Ok);
    EXPECT_EQ(silent.ShowNotice("x", "y"), MessageAnswer::Ok);
    ::testing::internal::CaptureStderr();
    // With nobody to show a box to, a fatal message takes the same route to stderr, in the same
    // encoding.
    silent.ShowFatal("Caf\xE9");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caf\xC3\xA9\n");
}

}  // namespace
