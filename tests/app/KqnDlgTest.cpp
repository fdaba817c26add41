// The KQN import's dialog forms offscreen, opened through the Qt user
// interface over their data and driven as a planner would.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "dialogs/Dialogen.h"
#include "dialogs/KqnDlg.h"
#include "exchange/KqnBestand.h"
#include "exchange/KqnDialogen.h"

namespace {

// Opens three list-based forms over their data and works them with real key presses and mouse
// clicks, so that the selection rules of the list widgets take part in the test. The small helpers
// read a list's rows and selection and click on a row. After the form closes, the tests compare
// the chosen names, or the changed source object, with the clicks.
class KqnDlgTest : public DialoogTest {};

QStringList Regels(const QListWidget* lijst) {
    QStringList regels;
    for (int i = 0; i < lijst->count(); ++i) regels << lijst->item(i)->text();
    return regels;
}

// Gives row numbers in ascending order, whatever order the rows were clicked in.
QList<int> Geselecteerd(const QListWidget* lijst) {
    QList<int> rijen;
    for (int i = 0; i < lijst->count(); ++i)
        if (lijst->item(i)->isSelected()) rijen << i;
    return rijen;
}

void KlikRij(QListWidget* lijst, int rij, Qt::KeyboardModifiers toetsen = {}) {
    // The item rectangle is in viewport coordinates and the viewport receives the mouse events, so
    // the click goes there and not to the list itself. The row must be scrolled into view.
    const QRect vak = lijst->visualItemRect(lijst->item(rij));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, toetsen, vak.center());
}

TEST_F(KqnDlgTest, TypedDepartmentSelectsItsClasses) {
    CAfdelingKeuzeDlgData data;
    data.m_afdelingNaam = "4";
    data.m_klassen = {"H4", "H4A", "H4B", "H41X", "4A"};
    // One flag per class, in the same order as the names: only 4A, row 4, starts selected.
    data.m_geselecteerd = {0, 0, 0, 0, 1};
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CAfdelingKeuzeDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(),
                  QStringLiteral("Kies een afdelingsnaam en de klassen waarin u wilt clusteren"));
        EXPECT_EQ(Geselecteerd(dlg->Lijst()), QList<int>{4});
        EXPECT_TRUE(dlg->Markeren()->isChecked());
        dlg->Naam()->selectAll();
        QTest::keyClicks(dlg->Naam(), "h4");
        // Typing replaces the earlier selection and ignores case: "h4" takes H4, H4A and H4B, but
        // not H41X, and row 4 is dropped.
        EXPECT_EQ(Geselecteerd(dlg->Lijst()), (QList<int>{0, 1, 2}));
        // Ctrl-click adds a class to the selection.
        KlikRij(dlg->Lijst(), 4, Qt::ControlModifier);
        // Switching this off must leave the selection alone; all four classes still come back
        // below.
        dlg->Markeren()->setChecked(false);
        QTest::mouseClick(dlg->OkKnop(), Qt::LeftButton);
    });
    ASSERT_TRUE(ui.RunDialog(data));
    EXPECT_EQ(handler.Count(), 1);
    // The name returns as it was typed, not in the capitals of the classes it matched.
    EXPECT_EQ(data.m_afdelingNaam, "h4");
    EXPECT_FALSE(data.m_markeren);
    EXPECT_EQ(data.m_gekozen, (std::vector<std::string>{"H4", "H4A", "H4B", "4A"}));
}

TEST_F(KqnDlgTest, ClassWideSubjectsOkGivesTheSelection) {
    CKlassikaleVakkenDlgData data;
    data.m_vakken = {"ne", "en", "lo"};
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CKlassikaleVakkenDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(Regels(dlg->Lijst()), (QStringList{"ne", "en", "lo"}));
        KlikRij(dlg->Lijst(), 0);
        // Without Ctrl this click could replace the first one; with it both "ne" and "lo" stay
        // selected.
        KlikRij(dlg->Lijst(), 2, Qt::ControlModifier);
        QTest::mouseClick(dlg->OkKnop(), Qt::LeftButton);
    });
    ASSERT_TRUE(ui.RunDialog(data));
    EXPECT_EQ(data.m_gekozen, (std::vector<std::string>{"ne", "lo"}));
}

TEST_F(KqnDlgTest, MarkingExchangesAndCancelKeepsTheLists) {
    CKqnBestand bestand;
    for (const char* n : {"wi1", "ne", "en2", "lo"}) bestand.m_alleVakken.Insert(n);
    bestand.m_klassikaal.Insert("ne");
    bestand.m_klassikaal.Insert("lo");
    // The marking works on bestand, and Apply later writes the result back into it.
    CKlassikaalMarkering data(bestand);
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CKlassikaalMarkeringDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        // Subjects outside m_klassikaal are listed here, those inside it in the other list, both
        // sorted by name and not in order of insertion.
        EXPECT_EQ(Regels(dlg->MetLijst()), (QStringList{"en2", "wi1"}));
        EXPECT_EQ(Regels(dlg->ZonderLijst()), (QStringList{"lo", "ne"}));
        // Single clicks select several.
        KlikRij(dlg->MetLijst(), 0);
        KlikRij(dlg->MetLijst(), 1);
        KlikRij(dlg->ZonderLijst(), 1);
        // One press moves both ways: en2 and wi1 go to the right-hand list while ne comes back,
        // and lo, which was not selected, stays.
        QTest::mouseClick(dlg->WisselKnop(), Qt::LeftButton);
        EXPECT_EQ(Regels(dlg->MetLijst()), (QStringList{"ne"}));
        EXPECT_EQ(Regels(dlg->ZonderLijst()), (QStringList{"en2", "lo", "wi1"}));
        EXPECT_TRUE(Geselecteerd(dlg->ZonderLijst()).isEmpty());
        dlg->reject();
    });
    EXPECT_FALSE(ui.RunDialog(data));
    // The exchange was made in the data at once, so it survives the cancel, and Apply still makes
    // wi1 class-wide and ne not.
    data.Apply();
    EXPECT_TRUE(bestand.m_klassikaal.Contains("wi1"));
    EXPECT_FALSE(bestand.m_klassikaal.Contains("ne"));
}

}  // namespace
