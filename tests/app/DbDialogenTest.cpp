// The forms of the database commands, offscreen.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "dialogs/DbDialogen.h"
#include "dialogs/Dialogen.h"

namespace {

class DbDialogenTest : public DialoogTest {};

// The vectors m_klassen and m_gekozen run in parallel: entry i of both belongs to list row i.
TEST_F(DbDialogenTest, ClassChoiceShowsThePreselectionAndReturnsTheChoice) {
    CDbKlasKeuzeDlgData data;
    data.m_afdelingNaam = "4H";
    data.m_klassen = {"4HA", "4HB", "5HA"};
    data.m_gekozen = {true, true, false};
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CDbKlasKeuzeDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Naam()->text(), QStringLiteral("4H"));
        EXPECT_EQ(dlg->Naam()->maxLength(), 15);
        EXPECT_TRUE(dlg->Klassen()->item(1)->isSelected());
        EXPECT_FALSE(dlg->Klassen()->item(2)->isSelected());
        dlg->Naam()->setText(QStringLiteral("h\u00e94"));
        dlg->Klassen()->item(0)->setSelected(false);
        dlg->Klassen()->item(2)->setSelected(true);
        dlg->accept();
    });
    ASSERT_TRUE(ui.RunDialog(data));
    // The literal is split because a hex escape takes every hex digit that follows, so "\xE94"
    // would be read as one character. The é typed as Unicode comes back as the single byte E9.
    EXPECT_EQ(data.m_afdelingNaam,
              "h\xE9"
              "4");
    // Row 0 was switched off, row 2 on and row 1 left alone, so true, true, false becomes false,
    // true, true.
    EXPECT_EQ(data.m_gekozen, (std::vector<bool>{false, true, true}));
}

TEST_F(DbDialogenTest, NumberingDialogStartsAtTheStoredStyle) {
    CLesnummeringDlgData data;
    // 1 stands for the new style and 0 for the old.
    data.m_keuze = 1;
    {
        // The inner scope ends this handler before the cancelling one is made.
        ModalHandler handler([](QWidget* modal) {
            auto* dlg = qobject_cast<CLesnummeringDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lesnummering"));
            EXPECT_TRUE(dlg->Nieuw()->isChecked());
            EXPECT_EQ(dlg->Oud()->text(), QStringLiteral("Oude stijl lesnummering"));
            dlg->Oud()->setChecked(true);
            dlg->accept();
        });
        ASSERT_TRUE(ui.RunDialog(data));
        EXPECT_EQ(data.m_keuze, 0);
    }
    ModalHandler annuleer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // Set back to 1, because accepting the first dialog left 0.
    data.m_keuze = 1;
    EXPECT_FALSE(ui.RunDialog(data));
    EXPECT_EQ(data.m_keuze, 1);
}

}  // namespace
