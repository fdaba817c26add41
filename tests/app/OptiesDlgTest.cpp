// The forms of "Schema Opties", the settings and the font dialog offscreen,
// through the Qt user interface over their data: what they show, the
// refusal of a number outside its range with the form left open, and what
// OK and Cancel hand back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <functional>

#include "GuiTestSupport.h"
#include "HoofdvensterHulp.h"
#include "app/MainWindow.h"
#include "dialogs/Dialogen.h"
#include "dialogs/OptiesDlg.h"
#include "document/Applicatie.h"
#include "document/Druv98Doc.h"
#include "document/OptieDialogen.h"
#include "document/TempHome.h"
#include "model/Afdeling.h"
#include "support/DialoogHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Drives the option, settings and font forms with simulated typing and clicks, and triggers the
// main window's entries with scripted answers in place of real forms. A form test fills a data
// struct, sets up a ModalHandler and calls RunDialog, which returns only once the form is closed.
// The handler checks the opening contents and queues the input through Later. A refused value
// opens a message box inside that input, so the handler is entered again while the form is open
// and needs a captured marker to do its work once. The results are read from the struct, or from
// the document where a change goes there directly.
class OptiesDlgTest : public DialoogTest {};

// Positions count from 1 in m_vakNamen, because 0 is the "< geen >" entry: position 2 belongs to
// "ne", and the two must agree. With m_klassenclusterToegestaan false the form disables two of its
// fields.
CSchemaOptiesDlgData SchemaData() {
    CSchemaOptiesDlgData d;
    d.m_klassenclusterToegestaan = false;
    d.m_vakNamen = {"wi", "ne"};
    d.m_vakPositie = 2;
    d.m_vakNaam = "ne";
    d.m_faktorMaximum = 100;
    d.m_zoektijd = 5;
    d.m_zoektijdAangeslagen = 5;
    d.m_aantalStamklassen = 3;
    d.m_maxBreedte = "40/30";
    d.m_turboGrondigheid = 50;
    d.m_standaardGewicht = 1000;
    d.m_gebruikTurbo = true;
    return d;
}

TEST_F(OptiesDlgTest, SchemaOptionsRefusesAnOutOfRangeValueAndHandsBackTheRest) {
    // Both passes get the same input up to the last click, so a difference in the data can only
    // come from the button.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CSchemaOptiesDlgData data = SchemaData();
        std::vector<QString> boxen;
        CSchemaOptiesDlg* form = nullptr;
        ModalHandler handler([&](QWidget* modal) {
            if (NeemBoxAan(modal, boxen)) return;
            // Without this return a second call would repeat the opening checks on edited fields
            // and queue the input again.
            if (form) return;  // back from the message box
            form = qobject_cast<CSchemaOptiesDlg*>(modal);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Schema Opties"));
            EXPECT_EQ(form->Veld(1006)->text(), QStringLiteral("100"));
            EXPECT_EQ(form->Veld(1010)->text(), QStringLiteral("40/30"));
            EXPECT_EQ(form->Veld(1092)->text(), QStringLiteral("1000"));
            EXPECT_EQ(form->Turbo()->value(), 50);
            EXPECT_EQ(form->Turbo()->maximum(), 100);
            EXPECT_TRUE(form->Vink(1078)->isChecked());
            // Class clusters not allowed: "maken" and the count fixed.
            EXPECT_FALSE(form->Vink(1021)->isEnabled());
            EXPECT_FALSE(form->Veld(1024)->isEnabled());
            // Two subjects and the empty choice make three entries. The data position is the list
            // index, so "ne" at position 2 is the current one.
            ASSERT_EQ(form->VakKeuze()->count(), 3);
            EXPECT_EQ(form->VakKeuze()->itemText(0), QStringLiteral("< geen >"));
            EXPECT_EQ(form->VakKeuze()->currentIndex(), 2);
            // The locals captured by reference stay alive because RunDialog does not return before
            // the form closes.
            Later([&, ok] {
                // The field accepts 2 and up, so 1 is the nearest value it must refuse. The
                // refusal keeps the form open and puts the focus back on this field.
                Typ(form->Veld(1022), QStringLiteral("1"));
                QTest::mouseClick(form->OkKnop(), Qt::LeftButton);
                EXPECT_TRUE(form->isVisible());
                EXPECT_EQ(form->focusWidget(), form->Veld(1022));
                Typ(form->Veld(1022), QStringLiteral("12"));
                Typ(form->Veld(1010), QStringLiteral("35/36"));
                form->Vink(1078)->setChecked(false);
                form->Turbo()->setValue(90);
                form->VakKeuze()->setCurrentIndex(1);
                QTest::mouseClick(ok ? form->OkKnop() : form->CancelKnop(), Qt::LeftButton);
            });
        });
        EXPECT_EQ(ui.RunDialog(data), ok);
        // One box in either pass: the refusal comes from the first click on OK, before the passes
        // part.
        EXPECT_EQ(boxen, std::vector<QString>{QString::fromStdString(RangeMelding(2, 100000000))});
        EXPECT_EQ(data.m_zoektijd, ok ? 12 : 5);
        EXPECT_EQ(data.m_maxBreedte, ok ? "35/36" : "40/30");
        // The box started checked and was unchecked in the form, so OK gives false and Cancel
        // leaves true.
        EXPECT_EQ(data.m_gebruikTurbo, !ok);
        EXPECT_EQ(data.m_turboGrondigheid, ok ? 90 : 50);
        EXPECT_EQ(data.m_vakPositie, ok ? 1 : 2);
        // The name has to follow the position: list index 1 hands back "wi", the first subject.
        EXPECT_EQ(data.m_vakNaam, ok ? "wi" : "ne");
        // The disabled fields keep their values.
        EXPECT_EQ(data.m_aantalStamklassen, 3);
    }
}

TEST_F(OptiesDlgTest, SettingsRefuseSixtyOneLinesAndTheFontButtonChangesTheDocumentAtOnce) {
    CDruv98Doc doc;
    CInstellingenDlgData data;
    // Each listed number starts at its own minimum, so OK can only stumble over what the test
    // types.
    for (const auto& v : data.Velden()) data.*v.waarde = v.min;
    data.m_aantalClusters = 20;
    data.m_metNummer = true;
    data.m_doc = &doc;
    data.m_fontNaam = doc.m_font->m_naam;
    std::vector<QString> boxen;
    int fontDialogen = 0;
    bool geopend = false;
    ModalHandler handler([&](QWidget* modal) {
        if (NeemBoxAan(modal, boxen)) return;
        // This has to come before the geopend check. The font dialog opens while the settings form
        // is still up, and returning early would leave it open for good.
        if (auto* font = qobject_cast<CLettertypeDlg*>(modal)) {
            ++fontDialogen;
            QFont f = font->currentFont();
            f.setItalic(true);
            font->setCurrentFont(f);
            // The pointer is copied, since it is a local of the handler and the callback outlives
            // that call.
            Later([font] { font->accept(); });
            return;
        }
        if (geopend) return;  // back from a nested window
        auto* form = qobject_cast<CInstellingenDlg*>(modal);
        ASSERT_NE(form, nullptr);
        geopend = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Diverse instellingen"));
        EXPECT_EQ(form->Veld(1024)->text(), QStringLiteral("20"));
        EXPECT_EQ(form->Veld(1033)->text(), QStringLiteral("20"));
        EXPECT_TRUE(form->Vink(1063)->isChecked());
        EXPECT_EQ(form->FontNaam()->text(), QStringLiteral("Arial"));
        EXPECT_TRUE(form->FontNaam()->isReadOnly());
        Later([&, form] {
            // The limits are 1 to 60, so 61 is refused and 60 below is accepted. The "x" in
            // between is refused for another reason, being no number, which gives the second
            // message.
            Typ(form->Veld(1024), QStringLiteral("61"));
            QTest::mouseClick(form->OkKnop(), Qt::LeftButton);
            EXPECT_TRUE(form->isVisible());
            Typ(form->Veld(1025), QStringLiteral("x"));
            Typ(form->Veld(1024), QStringLiteral("60"));
            QTest::mouseClick(form->OkKnop(), Qt::LeftButton);
            EXPECT_TRUE(form->isVisible());
            Typ(form->Veld(1025), QStringLiteral("65535"));
            form->Vink(1063)->setChecked(false);
            QTest::mouseClick(form->LettertypeKnop(), Qt::LeftButton);
            // The click returns after the nested font dialog has closed, so the form must show the
            // document's font name here, before its own OK.
            EXPECT_EQ(form->FontNaam()->text(), QString::fromStdString(doc.m_font->m_naam));
            QTest::mouseClick(form->OkKnop(), Qt::LeftButton);
        });
    });
    EXPECT_TRUE(ui.RunDialog(data));
    EXPECT_EQ(boxen, (std::vector<QString>{QString::fromStdString(RangeMelding(1, 60)),
                                           QString::fromUtf8(kGeenGetalMelding)}));
    EXPECT_EQ(fontDialogen, 1);
    EXPECT_EQ(data.m_aantalClusters, 60);
    EXPECT_EQ(data.m_standaardMaximum, 65535);
    EXPECT_FALSE(data.m_metNummer);
    EXPECT_EQ(doc.m_font->m_cursief, 1);
    EXPECT_TRUE(doc.IsModified());
}

// The menu entries reach the document's commands.
class OptiesMenu : public HoofdvensterTest {};

TEST_F(OptiesMenu, TheMainWindowsEntriesOpenTheDialogsAndSwitchRandom) {
    ASSERT_TRUE(window->OpenDocumentFile(VORN2_EXAMPLES "/havo4.vdc"));
    CDruv98Doc* doc = window->ActiefDocument();
    ASSERT_NE(doc, nullptr);
    // Enabled and checked states are read only after UpdateCommands, which is also why it is
    // called again after the random switch below.
    window->UpdateCommands();
    for (int id : {32775, 32795, 32796, 32813}) EXPECT_TRUE(window->Actie(id)->isEnabled()) << id;
    EXPECT_FALSE(window->Actie(32813)->isChecked());

    // The answer must be queued before the entry is triggered, because the dialog runs inside
    // trigger. Returning true stands for OK.
    QueueDialogOf<CSchemaOptiesDlgData>(scripted.ui, [](CSchemaOptiesDlgData& d) {
        d.m_faktorMaximum = 77;
        return true;
    });
    window->Actie(32775)->trigger();
    EXPECT_EQ(doc->GetAfdeling().m_faktorMaximum, 77);
    QueueDialogOf<CInstellingenDlgData>(scripted.ui, [](CInstellingenDlgData& d) {
        d.m_celHoogte = 24;
        return true;
    });
    window->Actie(32795)->trigger();
    EXPECT_EQ(doc->GetAfdeling().m_cellHeight, 24);
    QueueDialogOf<CLettertypeDlgData>(scripted.ui, [](CLettertypeDlgData& d) {
        d.m_font.m_naam = "Courier";
        return true;
    });
    window->Actie(32796)->trigger();
    EXPECT_EQ(doc->m_font->m_naam, "Courier");
    // No answer is queued here: this entry opens no dialog and switches randomStart directly.
    window->Actie(32813)->trigger();
    window->UpdateCommands();
    EXPECT_TRUE(window->Actie(32813)->isChecked());
    EXPECT_TRUE(doc->m_rekenOpties.randomStart);
    // Leaves without the save question.
    doc->SetModifiedFlag(false);
}

TEST_F(OptiesDlgTest, StoredFontsRoundTripThroughQt) {
    CLettertype bron;
    bron.m_naam = "DejaVu Sans";
    // A negative height gives the size in pixels, so -15 becomes a pixel size of 15.
    bron.m_hoogte = -15;
    bron.m_gewicht = 700;
    bron.m_onderstreept = 1;
    bron.m_breedte = 3;
    const QFont f = LettertypeNaarQt(bron);
    EXPECT_EQ(f.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f.pixelSize(), 15);
    EXPECT_TRUE(f.bold());
    // The source font is passed along on the way back, and the comparison covers the whole struct,
    // including the width of 3 that is not checked on the QFont.
    EXPECT_EQ(QtNaarLettertype(f, bron), bron);
}

}  // namespace
