// The subject and student-data forms offscreen, opened through the Qt user
// interface over their data and driven as a planner would.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "GuiTestSupport.h"
#include "dialogs/Dialogen.h"
#include "dialogs/LeerlingGegevensDlg.h"
#include "dialogs/VakGegevensDlg.h"
#include "model/Leerling.h"
#include "model/LeerlingDialogen.h"
#include "model/VakDialogen.h"

namespace {

// Drives two modal forms from inside their own event loops and checks what comes back in the data
// struct that each form was opened on. RunDialog blocks until the form closes, so each test first
// creates a ModalHandler, whose timer finds the open form, reads it, edits it and clicks a button.
// The assertions after RunDialog compare the struct with the edits. The edits must arrive on OK,
// while Cancel must leave the struct as it was filled.
class GegevensDlgTest : public DialoogTest {};

CVakGegevensDlgData VakData() {
    CVakGegevensDlgData d;
    d.m_titel = "Gegevens over vak wi, periode 2";
    d.m_vaknaam = "wi";
    d.m_uren = 3;
    return d;
}

}  // namespace

TEST_F(GegevensDlgTest, SubjectFormShowsItsSwitchesAndMapsBack) {
    // Both rounds make the same edits and differ only in the closing button, so a form that wrote
    // to the data while it was being edited would fail the second round.
    for (const bool ok : {true, false}) {
        CVakGegevensDlgData data = VakData();
        ModalHandler handler([&](QWidget* modal) {
            auto* dlg = qobject_cast<CVakGegevensDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Gegevens over vak wi, periode 2"));
            EXPECT_EQ(dlg->Uren()->value(), 3);
            EXPECT_EQ(dlg->Uren()->maximum(), 65535);
            EXPECT_TRUE(dlg->Klassikaal()->isEnabled());
            EXPECT_TRUE(dlg->NietDeelnemendKnop()->isEnabled());
            dlg->Uren()->setValue(5);
            dlg->Naam()->setText(QStringLiteral("wisk"));
            dlg->Klassikaal()->setChecked(true);
            Klik(ok ? dlg->OkKnop() : dlg->AnnuleerKnop());
        });
        EXPECT_EQ(ui.RunDialog(data), ok);
        EXPECT_EQ(data.m_uren, ok ? 5 : 3);
        EXPECT_EQ(data.m_vaknaam, ok ? "wisk" : "wi");
        EXPECT_EQ(data.m_klassikaal, ok);
        // Setting this flag takes a click on the separate button; neither OK nor Cancel does it.
        EXPECT_FALSE(data.m_nietDeelnemendGedrukt);
    }
}

TEST_F(GegevensDlgTest, SubjectFormDisablesAndTheNewSubjectButtonCloses) {
    CVakGegevensDlgData data = VakData();
    // A class-wide subject alone must grey the non-participants button; the two Aan flags grey the
    // other fields.
    data.m_klassikaal = true;
    data.m_klassikaalAan = false;
    data.m_urenAan = false;
    ModalHandler handler([&](QWidget* modal) {
        auto* dlg = qobject_cast<CVakGegevensDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->Uren()->isEnabled());
        EXPECT_FALSE(dlg->Klassikaal()->isEnabled());
        EXPECT_FALSE(dlg->NietDeelnemendKnop()->isEnabled()) << "a class-wide subject";
        // Qt ignores clicks on a disabled button, so it is enabled by hand here to reach its click
        // handling.
        dlg->NietDeelnemendKnop()->setEnabled(true);
        Klik(dlg->NietDeelnemendKnop());
    });
    // The button closes the form as accepted, so RunDialog gives true just as for OK, and the flag
    // tells the two apart.
    EXPECT_TRUE(ui.RunDialog(data));
    EXPECT_TRUE(data.m_nietDeelnemendGedrukt);
}

TEST_F(GegevensDlgTest, StudentFormMapsBackOnlyOnOk) {
    for (const bool ok : {true, false}) {
        CLeerlingGegevensDlgData data;
        data.m_voornaam = "Bo";
        data.m_achternaam = "Bakker";
        data.m_nummer = "17";
        data.m_vorigeKlas = "3b";
        // Above 100, as a file may hold it: shown as it is.
        data.m_kans = 150;
        data.m_geslacht = 1;
        ModalHandler handler([&](QWidget* modal) {
            auto* dlg = qobject_cast<CLeerlingGegevensDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Leerling-gegevens"));
            EXPECT_EQ(dlg->Achternaam()->text(), QStringLiteral("Bakker"));
            EXPECT_EQ(dlg->Nummer()->text(), QStringLiteral("17"));
            EXPECT_TRUE(dlg->VorigeKlas()->isReadOnly());
            EXPECT_TRUE(dlg->Man()->isChecked());
            EXPECT_EQ(dlg->Kans()->value(), 150);
            // A spin box clamps to its maximum, so the 150 above can only show because this limit
            // is at least that high.
            EXPECT_EQ(dlg->Kans()->maximum(), CLeerling::kMaxKans);
            dlg->Voornaam()->setText(QString::fromUtf8("Bj\xC3\xB6rn"));
            dlg->Kans()->setValue(75);
            dlg->Vrouw()->setChecked(true);
            Klik(ok ? dlg->OkKnop() : dlg->AnnuleerKnop());
        });
        EXPECT_EQ(ui.RunDialog(data), ok);
        // The form takes Unicode and the data holds one byte per character: the o with umlaut goes
        // in as C3 B6 in UTF-8 and comes back as F6.
        EXPECT_EQ(data.m_voornaam, ok ? "Bj\xF6rn" : "Bo");
        EXPECT_EQ(data.m_kans, ok ? 75 : 150);
        // Man stands for 1 and Vrouw for 0, so a switch to Vrouw followed by OK turns the 1 into
        // 0.
        EXPECT_EQ(data.m_geslacht, ok ? 0 : 1);
    }
}
