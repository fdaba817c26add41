// The exchange file's settings forms offscreen, over their data.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "dialogs/Dialogen.h"
#include "dialogs/UitwisselDlg.h"
#include "exchange/UitwisselInstellingen.h"
#include "platform/IniFile.h"

namespace {

// Opens the two settings forms of the exchange file over data objects and checks what the user's
// edits leave in that data. RunDialog blocks while the form is open, so each test first sets up a
// ModalHandler that operates the form from inside and closes it. After RunDialog has returned true
// the data is read back.
class UitwisselDlgTest : public DialoogTest {};

}  // namespace

TEST_F(UitwisselDlgTest, EditsGoIntoTheSelectedPeriod) {
    CUitwisselDlg2007Data data;
    // An empty ini text leaves LoadSettings with its defaults, here for three periods.
    data.LoadSettings(IniFile::FromString(""), 3);
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CUitwisselDlg2007*>(modal);
        ASSERT_NE(dlg, nullptr);
        // Asks whether the button itself is hidden within the form, whether or not the form is on
        // screen yet.
        EXPECT_FALSE(dlg->Naar2006()->isVisibleTo(dlg));
        EXPECT_EQ(dlg->Perioden()->rowCount(), 3);
        // Rows count from 0, so row 1 is the period named "Periode2" and comes back as
        // perioden[1].
        dlg->Perioden()->selectRow(1);
        EXPECT_EQ(dlg->PeriodeVeld(0)->text(), QStringLiteral("Periode2"));
        // With the old name selected, typing replaces it instead of adding to it.
        dlg->PeriodeVeld(0)->selectAll();
        QTest::keyClicks(dlg->PeriodeVeld(0), "Lente");
        EXPECT_EQ(dlg->Perioden()->item(1, 0)->text(), QStringLiteral("Lente"));
        // The tab that is open on accept becomes the mode, so index 1 is expected back as
        // data.mode 1.
        dlg->Tabs()->setCurrentIndex(1);
        dlg->Scheiding()->setText("20070101");
        dlg->accept();
    });
    ASSERT_TRUE(ui.RunDialog(data));
    EXPECT_EQ(data.perioden[1].naam, "Lente");
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.tijdvakScheiding, "20070101");
    EXPECT_FALSE(data.wissel);
}

TEST_F(UitwisselDlgTest, CouplingTwiceRestoresAndTheSwitchEndsAsOk) {
    CUitwisselDlg2006Data data;
    data.LoadSettings(IniFile::FromString(""), 2);
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CUitwisselDlg2006*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->EigenPerioden()->item(0, 1)->text(), QStringLiteral("<Nog leeg>"));
        EXPECT_TRUE(dlg->Informatie()->toPlainText().startsWith("KQ-Zarvo bestand"));
        dlg->EigenPerioden()->selectRow(0);
        // Two clicks on the same row must cancel out, leaving the coupling of two periods at {0,
        // 1}.
        QTest::mouseClick(dlg->Koppel(), Qt::LeftButton);
        QTest::mouseClick(dlg->Koppel(), Qt::LeftButton);
        // The switch button is looked up by its text. Its click has to close the form as OK, since
        // the handler does not call accept itself.
        for (QPushButton* knop : dlg->findChildren<QPushButton*>())
            if (knop->text() == QStringLiteral("Ga naar methode 2007+")) knop->click();
    });
    ASSERT_TRUE(ui.RunDialog(data));
    EXPECT_TRUE(data.wissel);
    EXPECT_EQ(data.koppeling, (std::vector<int>{0, 1}));
}
