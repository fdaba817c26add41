// The main window with its documents, offscreen: the two menu bars, the
// command states, the six panes, the planning window and closing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include "GuiTestSupport.h"
#include "HoofdvensterHulp.h"
#include "app/ChildFrame.h"
#include "app/MainWindow.h"
#include "app/SplashVenster.h"
#include "app/ViewWidget.h"
#include "document/Applicatie.h"
#include "document/Druv98Doc.h"
#include "document/TempHome.h"
#include "model/TijdwensDatabase.h"
#include "support/ScriptedUserInterface.h"
#include "views/Druv98View.h"

namespace {

// Drives a main window offscreen through its menu actions and public calls, then reads back what a
// user would see: menu titles, enabled and checked commands, subwindows, window titles and
// questions asked. A typical test opens or creates a document, triggers a command and compares the
// state of the window with that of the document. UpdateCommands refreshes the command states
// before they are read where no trigger has just done so, and Wacht stands between opening or
// closing a window and the checks that depend on it. Answers to questions must be queued in
// scripted.ui before the action that asks them.
QStringList Titels(const QList<QAction*>& acties) {
    QStringList titels;
    for (QAction* a : acties)
        if (!a->isSeparator()) titels << a->text();
    return titels;
}

// The title has to match exactly, ampersand included, so "Schema" would not find "&Schema". The
// result is null when the bar has no such entry or the entry has no submenu; callers here
// dereference it at once, so they pass a title already checked on the bar.
QMenu* Menu(MainWindow& w, const QString& titel) {
    for (QAction* a : w.menuBar()->actions())
        if (a->text() == titel) return a->menu();
    return nullptr;
}

class ShellTest : public HoofdvensterTest {};

TEST_F(ShellTest, WithoutADocumentTheFrameMenuAndOnlyTheApplicationsCommands) {
    EXPECT_EQ(Titels(window->menuBar()->actions()),
              (QStringList{"&Bestand", "&Weergave", "&Help", "&Opties"}));
    window->UpdateCommands();
    // The loop gives each id the same source position, so the id is streamed into the message to
    // tell which command failed.
    for (int id : {MainWindow::kNieuw, MainWindow::kOpen, MainWindow::kRecent,
                   MainWindow::kStamklastabel, MainWindow::kEinde})
        EXPECT_TRUE(window->Actie(id)->isEnabled()) << id;
    for (int id : std::initializer_list<int>{MainWindow::kBewaar, MainWindow::kMaak,
                                             MainWindow::kRoosterplanning, MainWindow::kStatistisch,
                                             MainWindow::kKwaliteit})
        EXPECT_FALSE(window->Actie(id)->isEnabled()) << id;
    // Without a document the planning command does nothing.
    window->OnRoosterplanning();
    // The planning window belongs to a document, so the call above must leave the area without any
    // subwindow.
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 0);
    EXPECT_EQ(window->TijdwensPaneel()->text(), QStringLiteral("Tijdwensen zijn niet aanwezig"));
    // A toolbar's actions() counts separators too, so adding one changes this number just as a new
    // button does.
    EXPECT_EQ(window->findChild<QToolBar*>()->actions().size(), 38);
}

TEST_F(ShellTest, ADocumentGetsTheDocumentMenuWithTheStartUpEdits) {
    // The path is joined from adjacent string literals, which requires VORN2_EXAMPLES to expand to
    // a literal itself.
    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    EXPECT_EQ(Titels(window->menuBar()->actions()),
              (QStringList{"&Bestand", "&Koppeling", "B&ewerken", "&Weergave", "&Indelen",
                           "&Schema", "Leerlingen", "&Venster", "&Info/Help"}));
    const QStringList koppeling = Titels(Menu(*window, "&Koppeling")->actions());
    // Separators are already dropped, so this takes the last two real entries; entries added
    // higher up in the menu do not disturb it.
    EXPECT_EQ(koppeling.mid(koppeling.size() - 2),
              (QStringList{"Inlezen tijdwensen", "Tijdwensen zijn niet aanwezig"}));
    const QStringList schema = Titels(Menu(*window, "&Schema")->actions());
    EXPECT_FALSE(schema.contains("Indelen mentorgroepen"));
    EXPECT_FALSE(schema.contains("Test"));
    window->UpdateCommands();
    // Commands without a constant in this list are given by their bare id, which Actie takes in
    // the same way.
    for (int id : std::initializer_list<int>{MainWindow::kBewaar, MainWindow::kMaak,
                                             MainWindow::kRoosterplanning, MainWindow::kKwaliteit,
                                             MainWindow::kIndelen, 32817, 32853, 1035, 32869, 32791, 32867})
        EXPECT_TRUE(window->Actie(id)->isEnabled()) << id;
    EXPECT_EQ(window->Actie(MainWindow::kOpen)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window->Actie(MainWindow::kRecent)->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(ShellTest, TheSixPanesWithTheFirstRowAndColumnCollapsed) {
    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    // Splitter sizes mean something only after the layout has run, so the wait comes before they
    // are read.
    Wacht();
    ChildFrame* frame = window->ActieveFrame();
    ASSERT_NE(frame, nullptr);
    // Three rows of two panes. Counted row by row, pane (1, 1) would have index 1 * 2 + 1 = 3, but
    // it stands at 4: an index in this list can't be worked out from row and column.
    EXPECT_EQ(frame->Views().Views().size(), 6u);
    // The list follows the creation order, the main scheme pane named.
    EXPECT_EQ(frame->Views().Views()[4], frame->Pane(1, 1));
    EXPECT_EQ(frame->Views().GetHoofdSchemaView(), frame->Pane(1, 1));
    EXPECT_EQ(frame->Views().GetLeerlingView(), frame->Pane(2, 1));
    // A collapsed splitter child reports size 0, which is how both the hidden first row and the
    // hidden first column are recognised.
    EXPECT_EQ(frame->Rijen()->sizes().first(), 0);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(frame->Rij(r)->sizes().first(), 0) << r;
        EXPECT_GT(frame->Rij(r)->sizes().last(), 0) << r;
    }
    // Dragging one row's column open opens it in every row.
    frame->Rij(1)->setSizes({80, 500});
    // setSizes does not send splitterMoved, so the signal is raised by hand with position 80 and
    // handle 1; without it the other rows would not hear of the change.
    Q_EMIT frame->Rij(1)->splitterMoved(80, 1);
    // Compared with row 1's actual size and not with 80, because a splitter may adjust the
    // requested sizes to the room it has.
    EXPECT_EQ(frame->Rij(0)->sizes().first(), frame->Rij(1)->sizes().first());
    EXPECT_EQ(frame->Rij(2)->sizes().first(), frame->Rij(1)->sizes().first());
    EXPECT_GT(frame->PaneWidget(1, 1)->width(), 100);
}

TEST_F(ShellTest, PlanningWindowAndStatisticsFollowTheirCommands) {
    CDruv98Doc* doc = window->NieuwDocument();
    ASSERT_NE(doc, nullptr);
    QAction* plan = window->Actie(MainWindow::kRoosterplanning);
    window->UpdateCommands();
    EXPECT_FALSE(plan->isChecked());
    plan->trigger();
    Wacht();
    ASSERT_NE(window->PlanningFrame(doc), nullptr);
    EXPECT_TRUE(window->PlanningFrame(doc)->IsPlanning());
    EXPECT_TRUE(plan->isChecked());
    // The document's own window and the planning window, both in the same area.
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 2);
    // The document's window stays the one with the panes.
    EXPECT_EQ(window->DocumentFrame(doc)->Views().Views().size(), 6u);
    // subWindowList gives creation order by default, so the first is the document's window. The
    // command must find and close the planning window from there too.
    window->MdiArea()->setActiveSubWindow(window->MdiArea()->subWindowList().first());
    plan->trigger();
    Wacht();
    EXPECT_EQ(window->PlanningFrame(doc), nullptr);
    EXPECT_FALSE(plan->isChecked());

    QAction* stat = window->Actie(MainWindow::kStatistisch);
    std::vector<bool> vinkjes;
    // A plain checkable action would give true, false, true, false. Here the check mark follows
    // the document's mode instead: three triggers leave it on, and the fourth switches the
    // statistics off, which the mode reports as -1.
    for (int i = 0; i < 4; ++i) {
        stat->trigger();
        vinkjes.push_back(stat->isChecked());
    }
    EXPECT_EQ(vinkjes, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(window->DocumentFrame(doc)->GetStatistiekModus(), -1);
}

TEST_F(ShellTest, NewWindowShowsTheDocumentAgainAndClosingOneKeepsTheOther) {
    CDruv98Doc* doc = window->NieuwDocument();
    // The document is marked modified so that closing a window has something to ask about;
    // otherwise the silent first close below would prove nothing.
    doc->SetModifiedFlag();
    ChildFrame* eerste = window->DocumentFrame(doc);
    window->Actie(MainWindow::kNieuwVenster)->trigger();
    Wacht();
    // In creation order, so subs[0] is the first window and subs[1] the new one. Once subs[0] is
    // closed the list is fetched again, as this copy still holds the old pointer.
    const QList<QMdiSubWindow*> subs = window->MdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    auto* tweede = qobject_cast<ChildFrame*>(subs[1]->widget());
    ASSERT_NE(tweede, nullptr);
    EXPECT_EQ(&tweede->GetDocument(), doc);
    EXPECT_EQ(tweede->Views().Views().size(), 6u);
    // A second window does not take over: the document keeps naming its first frame until that one
    // closes.
    EXPECT_EQ(window->DocumentFrame(doc), eerste);
    const QString titel = QString::fromStdString(doc->GetTitle());
    // windowTitle returns the text with Qt's "[*]" placeholder still in it, the spot where the
    // modified mark appears. The numbers :1 and :2 are there while the document has two windows.
    EXPECT_EQ(subs[0]->windowTitle(), titel + QStringLiteral(":1[*]"));
    EXPECT_EQ(subs[1]->windowTitle(), titel + QStringLiteral(":2[*]"));

    // Closing the first window asks nothing: the second now holds the panes
    // the document names.
    subs[0]->close();
    Wacht();
    EXPECT_TRUE(scripted.ui.Messages().empty());
    EXPECT_EQ(window->DocumentCount(), 1);
    EXPECT_EQ(window->DocumentFrame(doc), tweede);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
    // With one window left the number disappears from the title again.
    EXPECT_EQ(window->MdiArea()->subWindowList()[0]->windowTitle(), titel + QStringLiteral("[*]"));
    // Goes through the views the document names now, which have to be those of the second window
    // and not of the closed one.
    doc->UpdateAllViews();

    // The last window is the document's: closing it asks to save.
    scripted.ui.QueueAnswer(MessageAnswer::No);
    window->MdiArea()->subWindowList()[0]->close();
    Wacht();
    // One message in total, which also confirms that the first close added none.
    EXPECT_EQ(scripted.ui.Messages().size(), 1u);
    EXPECT_EQ(window->DocumentCount(), 0);
}

TEST_F(ShellTest, TheTimeWishEntrySwitchesTheWishesAndSaysTheirState) {
    window->NieuwDocument();
    QAction* wensen = window->Actie(MainWindow::kTijdwensStatus);
    window->UpdateCommands();
    EXPECT_FALSE(wensen->isEnabled());
    EXPECT_EQ(wensen->text(), QStringLiteral("Tijdwensen zijn niet aanwezig"));

    // Setting the database inactive already makes it count as present, without a name being added:
    // the entry goes from disabled to enabled and unchecked.
    app.GetTijdwensDatabase().SetActive(false);
    window->UpdateCommands();
    ASSERT_TRUE(wensen->isEnabled());
    EXPECT_FALSE(wensen->isChecked());
    // The check mark and text are read right after the trigger with no UpdateCommands between, so
    // the command has to refresh them itself, along with the panel in the window.
    wensen->trigger();
    EXPECT_EQ(app.GetTijdwensDatabase().GetState(), CTijdwensDatabase::kActief);
    EXPECT_TRUE(wensen->isChecked());
    EXPECT_EQ(wensen->text(), QStringLiteral("Tijdwensen zijn aanwezig en aktief"));
    EXPECT_EQ(window->TijdwensPaneel()->text(), wensen->text());
    wensen->trigger();
    EXPECT_EQ(wensen->text(), QStringLiteral("Tijdwensen zijn aanwezig, maar niet aktief"));
    EXPECT_FALSE(wensen->isChecked());
}

TEST_F(ShellTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
    CDruv98Doc* doc = window->NieuwDocument();
    doc->SetModifiedFlag();
    // Three attempts follow on the same document: Cancel, then Yes without a file name, then No.
    // The first two return false and leave the document open.
    scripted.ui.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(window->SluitDocument(doc));
    EXPECT_EQ(window->DocumentCount(), 1);
    ASSERT_EQ(scripted.ui.Messages().size(), 1u);
    EXPECT_EQ(scripted.ui.Messages()[0], "Wijzigingen in " + doc->GetTitle() + " opslaan?");
    // Yes with a save dialog that is cancelled keeps the window as well.
    scripted.ui.QueueAnswer(MessageAnswer::Yes);
    // Yes on this new document leads on to a question for a file name. The empty optional plays
    // the cancelled dialog, and because nothing was saved the close is called off.
    scripted.ui.QueueFile(std::nullopt);
    EXPECT_FALSE(window->SluitDocument(doc));
    EXPECT_EQ(window->DocumentCount(), 1);

    scripted.ui.QueueAnswer(MessageAnswer::No);
    EXPECT_TRUE(window->SluitDocument(doc));
    Wacht();
    EXPECT_EQ(window->DocumentCount(), 0);
    // Four titles is the size of the frame menu, so the document menu has gone along with the last
    // document.
    EXPECT_EQ(Titels(window->menuBar()->actions()).size(), 4);
}

TEST_F(ShellTest, SaveAsWritesTheFileAndAnUnmodifiedDocumentClosesWithoutAQuestion) {
    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    CDruv98Doc* doc = window->ActiefDocument();
    ASSERT_NE(doc, nullptr);
    const std::string pad = home.File("kopie.vdc");
    // Queued before the trigger, because Save As asks for the name while the trigger is still
    // running.
    scripted.ui.QueueFile(pad);
    window->Actie(MainWindow::kBewaarAls)->trigger();
    EXPECT_EQ(doc->GetPathName(), pad);
    EXPECT_FALSE(TempHome::Get(pad).empty());
    EXPECT_TRUE(window->SluitDocument(doc));
    Wacht();
    // Saving has cleared the modified state, so the close above went through without a question.
    EXPECT_TRUE(scripted.ui.Messages().empty());
    EXPECT_EQ(window->DocumentCount(), 0);
    // The opened path went into the recent files.
    EXPECT_NE(app.GetStore().GetString("MRU", "", -1, '/').find("havo4.vdc"), std::string::npos);
}

TEST_F(ShellTest, ARunDisablesTheQualityReportAndChecksItsCommand) {
    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    CDruv98Doc* doc = window->ActiefDocument();
    window->Actie(MainWindow::kIndelen)->trigger();
    window->UpdateCommands();
    // Remembered from before the run, as the test does not fix what the state should be here; the
    // last line expects the same value once the run has stopped.
    const bool kwaliteitVoor = window->Actie(MainWindow::kKwaliteit)->isEnabled();
    window->Actie(MainWindow::kMaak)->trigger();
    // An assertion, since the checks below mean something only while the run is still going.
    ASSERT_TRUE(doc->OnUpdateMakeSchema());
    window->UpdateCommands();
    EXPECT_TRUE(window->Actie(MainWindow::kMaak)->isChecked());
    EXPECT_FALSE(window->Actie(MainWindow::kKwaliteit)->isEnabled());
    // Opening the planning window stops the run first.
    window->OnRoosterplanning();
    // Both are checked: the document no longer reports a run, and its thread has finished as well.
    EXPECT_FALSE(doc->OnUpdateMakeSchema());
    EXPECT_FALSE(doc->IsThreadBusy());
    ASSERT_NE(window->PlanningFrame(doc), nullptr);
    window->UpdateCommands();
    EXPECT_FALSE(window->Actie(MainWindow::kMaak)->isChecked());
    EXPECT_EQ(window->Actie(MainWindow::kKwaliteit)->isEnabled(), kwaliteitVoor);
}

TEST_F(ShellTest, HelpOpensTheGuideInABrowserWindow) {
    window->Actie(MainWindow::kHulp)->trigger();
    // Found by object name among the window's descendants, so the browser must stay a child of the
    // main window and keep the name "hulp".
    auto* hulp = window->findChild<QTextBrowser*>(QStringLiteral("hulp"));
    ASSERT_NE(hulp, nullptr);
    EXPECT_TRUE(hulp->isVisible());
    EXPECT_TRUE(hulp->toPlainText().contains(QStringLiteral("Roosterplanning")));
}

TEST_F(ShellTest, TheSplashCentresItsPictureAndWaitsForAKey) {
    // Half the space left over on each axis: (1000 - 400) / 2 = 300 and (800 - 200) / 2 = 300.
    EXPECT_EQ(SplashVenster::BitmapPositie({1000, 800}, {400, 200}), QPoint(300, 300));
    // A picture larger than the screen would give (300 - 400) / 2 = -50 and (200 - 250) / 2 = -25;
    // both are held at 0 so that its top left corner stays in view.
    EXPECT_EQ(SplashVenster::BitmapPositie({300, 200}, {400, 250}), QPoint(0, 0));
    SplashVenster splash;
    splash.show();
    splash.ShowStatus(QString::fromLatin1(SplashVenster::kStatus));
    EXPECT_EQ(splash.Status(), QStringLiteral("Vorn2 Versie 2022\n"));
    bool teruggekeerd = false;
    // Scheduled beforehand because WaitForKeyOrClick blocks; the key press comes from the event
    // loop that runs inside it.
    QTimer::singleShot(50, [&] { QTest::keyClick(&splash, Qt::Key_A); });
    QTimer::singleShot(3000, [&] {
        if (!teruggekeerd) QTest::keyClick(&splash, Qt::Key_Escape);
    });
    WaitForKeyOrClick();
    teruggekeerd = true;
    SUCCEED();
}

}  // namespace

TEST_F(ShellTest, IndividualStudentIsCheckedOnlyWithStudents) {
    window->NieuwDocument();
    QAction* individueel = window->Actie(32784);
    window->UpdateCommands();
    ASSERT_TRUE(individueel->isEnabled());
    // The command is enabled with any document, so the refusal shows only afterwards: without
    // students the check mark stays off.
    individueel->trigger();
    EXPECT_FALSE(individueel->isChecked()) << "an empty department has no student to show";

    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    Wacht();
    // The same action object now works on the document just opened, which does have students.
    individueel->trigger();
    Wacht();
    EXPECT_TRUE(individueel->isChecked());
    CDruv98Doc* doc = window->ActiefDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->OnUpdateIndividualLeerling());
    // Switching the display is no edit, so it must not lead to a question about saving.
    EXPECT_FALSE(doc->IsModified());
    individueel->trigger();
    Wacht();
    EXPECT_FALSE(individueel->isChecked());
}
