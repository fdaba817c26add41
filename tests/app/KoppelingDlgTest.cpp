// The QVK and time-wish forms offscreen, opened through the Qt user
// interface over their data.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "dialogs/Dialogen.h"
#include "dialogs/KoppelingDlg.h"
#include "exchange/QvkKoppeling.h"
#include "exchange/TijdwensImport.h"

namespace {

// Fills dialog data from an exchange object, opens the matching form on it and checks the outcome
// after the handler has closed it. The first test follows list selections back into the data; the
// second looks at which buttons a freshly filled form offers, and cancels.
class KoppelingDlgTest : public DialoogTest {};

TEST_F(KoppelingDlgTest, QvkColumnsComeBackAsSelected) {
    CQvkKoppelingDlgData data;
    CQvkBestand bestand;
    // Lees has to return false here for the test to go on; the text holds a header and two
    // records, k1 and k2.
    ASSERT_FALSE(bestand.Lees("naam\tA\r\n***\t\tk1\t1\r\n***\t\tk2\t2\r\n"));
    data.Vul(bestand, "4");
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CQvkKoppelingDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("QVK koppeling"));
        EXPECT_EQ(dlg->Lijst1049()->selectedItems().size(), 2);
        EXPECT_TRUE(dlg->Lijst1048()->selectedItems().isEmpty());
        // Both rows of this list start selected and neither of the other's, so one change in each
        // list leaves only row 1 selected in both.
        dlg->Lijst1049()->item(0)->setSelected(false);
        dlg->Lijst1048()->item(1)->setSelected(true);
        dlg->accept();
    });
    ASSERT_TRUE(ui.RunDialog(data));
    // One byte per row, 1 for selected: row 0 was switched off, row 1 stayed on.
    EXPECT_EQ(data.m_kolom1049, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(data.m_kolom1048, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(data.m_afdelingNaam, "4");
}

TEST_F(KoppelingDlgTest, TimeWishStartNeedsAFileAndTheOverviewCopies) {
    CTijdwensDatabase db;
    db.SetFrame(1, {1, 4, 0, 0});
    db.ApplyDagIndelingen();
    db.FindOrAddDocent("JAN");
    CTijdwensImportDlgData data;
    data.Vul(db);
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CTijdwensImportDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        // No file has been chosen at this point, so there is nothing to start on.
        EXPECT_FALSE(dlg->StartKnop()->isEnabled());
        EXPECT_TRUE(dlg->KladblokKnop()->isEnabled());
        QTest::mouseClick(dlg->KladblokKnop(), Qt::LeftButton);
        dlg->reject();
    });
    EXPECT_FALSE(ui.RunDialog(data));
    EXPECT_EQ(handler.Count(), 1);
}

}  // namespace
