// The dialog forms offscreen, each opened through the Qt user interface over
// its data struct and driven as a planner would: the Maximaal Klassikaal
// dialogs (the search stopped with Escape, the two dialogs it opens), the
// home-class conversion table with its name dialog, and the recent files.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "app/VoortgangPopup.h"
#include "dialogs/Dialogen.h"
#include "dialogs/MaxKlassikaalDlg.h"
#include "dialogs/RapportenDlg.h"
#include "dialogs/RecenteBestandenDlg.h"
#include "dialogs/StamklasTabelDlg.h"
#include "dialogs/WijzigVaknaamDlg.h"
#include "document/Druv98Doc.h"
#include "document/EigStore.h"
#include "document/Rapporten.h"
#include "document/RecenteBestanden.h"
#include "document/SchemaOverzicht.h"
#include "document/StamklasTabel.h"
#include "engine/IndeelFixture.h"
#include "engine/MaxKlassikaal.h"
#include "engine/MaxKlassikaalDialogen.h"
#include "engine/MaxKlassikaalFixture.h"
#include "model/Catalogus.h"
#include "model/NaamLijst.h"
#include "model/TekstHulp.h"
#include "model/VakDialogen.h"
#include "support/TempFolder.h"

namespace {

// Adds nothing to DialoogTest; it gives the tests below a suite name of their own.
class DialogsTest : public DialoogTest {};

// The texts of all rows from top to bottom, so that a whole list can be compared at once. An empty
// list gives an empty result.
QStringList Regels(const QListWidget* lijst) {
    QStringList regels;
    for (int i = 0; i < lijst->count(); ++i) regels << lijst->item(i)->text();
    return regels;
}

// The selected row, or -1 when nothing is selected. With several rows selected it gives only the
// first that Qt returns.
int Selectie(const QListWidget* lijst) {
    const QList<QListWidgetItem*> items = lijst->selectedItems();
    return items.isEmpty() ? -1 : lijst->row(items.first());
}

// Clicks the middle of a row as a user would, so the dialog's own reaction to a selection runs. An
// item view takes mouse events on its viewport, and visualItemRect is in viewport coordinates. The
// row has to exist.
void KlikRij(QListWidget* lijst, int rij) {
    const QRect vak = lijst->visualItemRect(lijst->item(rij));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, vak.center());
}

// Selects the old number first so that the keys replace it instead of being added to it. The keys
// pass through the spin box's own range check, which setValue with a clamped number would not
// show.
void Typ(QSpinBox* spin, const QString& tekst) {
    spin->selectAll();
    QTest::keyClicks(spin, tekst);
}

// Qt also lists top-level windows that are hidden, so visibility is tested as well as type.
// Returns nullptr when no such window is showing.
template <class Window>
Window* VisibleTopLevel() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(w); window && window->isVisible()) return window;
    }
    return nullptr;
}

// The Maximaal Klassikaal department with its search made.
struct MkAfdelingMetZoeker : MkAfdeling {
    MkAfdelingMetZoeker() : mk(Engine()) {}
    // Record r's group weights.
    std::vector<std::int32_t> Gewichten(int r) const {
        std::vector<std::int32_t> w;
        // The index is not checked, so r must be an existing record. The weights come in the order
        // of the record's groups.
        for (const CMkGroep& g : mk->GetVakken()[static_cast<std::size_t>(r)].m_groepen)
            w.push_back(g.m_gewicht);
        return w;
    }
    CMkZet Zet(const CVak* v, int l, int stamklas) const {
        // The qualified name is needed: this member hides the base's Zet, which also takes the
        // search as its first argument.
        return MkAfdeling::Zet(*mk, v, l, stamklas);
    }
    // Counts the groups of all subjects that have a home-class line. Each comparison adds 0 or 1,
    // so a department without links gives 0.
    int Gekoppeld() const {
        int n = 0;
        for (const CMkVak& r : mk->GetVakken())
            for (const CMkGroep& g : r.m_groepen) n += mk->GetStamLijn(g) != 0;
        return n;
    }

    // As a member of the derived struct it is destroyed before the MkAfdeling part.
    std::unique_ptr<CMaxKlassikaal> mk;
};

// Two things run by turns inside RunDialog. The deferred clicks start the search and stay inside
// the first click until it ends; meanwhile a timer, fired while the search lets events through,
// tries to close the dialog and finally sends Escape. Everything the timer sees is gathered in
// flags that are checked after the dialog has closed.
TEST_F(DialogsTest, MaxKlassikaalSearchesUntilEscapeAndCannotBeClosedMeanwhile) {
    MkAfdelingMetZoeker m;
    CMaxKlassikaalDlgData data(*m.mk, m.b.Context());
    data.OnOpen();
    ASSERT_TRUE(data.m_lijst.empty());

    CMaxKlassikaalDlg* dialoog = nullptr;
    QStringList lijstNaZoeken;
    ModalHandler handler([&](QWidget* modal) {
        if (dialoog) return;  // back from a nested window
        dialoog = qobject_cast<CMaxKlassikaalDlg*>(modal);
        // A failed ASSERT leaves only this lambda, not the test, which is why the pointer is
        // checked again after RunDialog.
        ASSERT_NE(dialoog, nullptr);
        Later([&] {
            Klik(dialoog->MaakKnop());  // returns when the search has ended
            // Copied while the dialog is still open, to be compared with the data struct
            // afterwards.
            lijstNaZoeken = Regels(dialoog->Lijst());
            EXPECT_TRUE(dialoog->SluitenKnop()->isEnabled());
            Klik(dialoog->SluitenKnop());
        });
    });

    // While the search runs: closing in every way has no effect; once the
    // first cycle has been searched through, Escape.
    bool zoekend = false;
    bool dichtGegaan = false;
    // Starts true and is only ever and-ed, as dichtGegaan starts false and is only or-ed, so one
    // bad tick is remembered. Both would also pass if no tick saw the search, hence the separate
    // check on zoekend.
    bool knoppenUit = true;
    bool escape = false;
    QTimer tijdens;
    QObject::connect(&tijdens, &QTimer::timeout, [&] {
        // Ticks before the dialog opens or outside a search must do nothing, since the close calls
        // below would then really close the dialog.
        if (!dialoog || !data.m_bezig) return;
        CVoortgangPopup* voortgang = VisibleTopLevel<CVoortgangPopup>();
        // The search can be marked busy before its progress window is up, and Escape needs that
        // window as its target.
        if (!voortgang) return;
        zoekend = true;
        knoppenUit &= !dialoog->SluitenKnop()->isEnabled() && !dialoog->MaakKnop()->isEnabled();
        // The three ways in which a QDialog can be closed from code. Visibility is read only after
        // all of them, so any one that worked sets the flag.
        dialoog->close();
        dialoog->reject();
        dialoog->accept();
        dichtGegaan |= !dialoog->isVisible();
        // Escape waits for the progress text that reports a searched-through space. Stopping
        // sooner could leave the search without the improvements that are asserted below. It is
        // sent once, even though the ticks go on.
        if (!escape && voortgang->Tekst().contains(Utf8(Cat::ZoekruimteDoorzocht))) {
            QTest::keyClick(voortgang, Qt::Key_Escape);
            escape = true;
        }
    });
    tijdens.start(5);

    // Leaving through the Sluiten button counts as accepting, so the result is true.
    EXPECT_TRUE(ui.RunDialog(data));
    tijdens.stop();
    // The pointer is only compared with nullptr from here on and no longer followed, as the dialog
    // has ended.
    ASSERT_NE(dialoog, nullptr);
    EXPECT_TRUE(zoekend);
    EXPECT_TRUE(escape);
    EXPECT_TRUE(knoppenUit);
    EXPECT_FALSE(dichtGegaan);
    EXPECT_FALSE(data.m_bezig);
    EXPECT_EQ(VisibleTopLevel<CVoortgangPopup>(), nullptr);
    // The plain button started this search, not the turbo one, so the department's turbo flag must
    // be off.
    EXPECT_FALSE(m.b.afd().m_gebruikTurbo);

    // The best links are in the department and in the list.
    EXPECT_GT(m.mk->GetVerbeteringenRun(), 0);
    EXPECT_GT(m.Gekoppeld(), 0);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(lijstNaZoeken.size(), static_cast<int>(data.m_lijst.size()));
    ASSERT_FALSE(lijstNaZoeken.isEmpty());
    for (int i = 0; i < lijstNaZoeken.size(); ++i)
        EXPECT_EQ(lijstNaZoeken[i].toStdString(), data.m_lijst[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(lijstNaZoeken[0].startsWith(QStringLiteral("stamklas ")))
        << lijstNaZoeken[0].toStdString();
}

// One handler serves all three kinds of window and tells them apart by type. The main dialog's
// clicks open the weights once and the settings twice, then remove all links and close. The first
// settings round is accepted and the second cancelled, so the second also shows what the first has
// stored.
TEST_F(DialogsTest, MaxKlassikaalOpensTheWeightsAndTheSettingsOverItself) {
    MkAfdelingMetZoeker m;
    // Differs from the 50 that the form recommends, so finding 40 in the turbo field shows that it
    // was read from the department.
    m.b.afd().m_turboGrondigheid = 40;
    // Links home class 0 to group 3 of ne, which the list must show as "stamklas A == ne3".
    m.mk->ApplyZet(m.Zet(m.ne, 3, 0));
    CMaxKlassikaalDlgData data(*m.mk, m.b.Context());
    data.OnOpen();

    CMaxKlassikaalDlg* hoofd = nullptr;
    int gewichtDialogen = 0;
    int instellingDialogen = 0;
    ModalHandler handler([&](QWidget* modal) {
        if (auto* dlg = qobject_cast<CMaxKlassikaalDlg*>(modal)) {
            if (hoofd) return;  // back from a nested window
            hoofd = dlg;
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Maximaal Klassikaal"));
            const QStringList knoppen = {
                dlg->MaakKnop()->text(),         dlg->MaakTurboKnop()->text(),
                dlg->GewichtenKnop()->text(),    dlg->VerwijderKnop()->text(),
                dlg->InstellingenKnop()->text(), dlg->SluitenKnop()->text()};
            EXPECT_EQ(knoppen, (QStringList{"Maak klassikaal", "Maak klass. (turbo)",
                                            "Invoer gewichtsfactoren", "Verwijder alle klassikale",
                                            "Instellingen", "Sluiten"}));
            EXPECT_EQ(Regels(dlg->Lijst()), QStringList{"stamklas A == ne3"});
            Later([&] {
                Klik(hoofd->GewichtenKnop());
                // Clicked twice on purpose: the handler counts the rounds and acts differently in
                // each.
                Klik(hoofd->InstellingenKnop());
                Klik(hoofd->InstellingenKnop());
                Klik(hoofd->VerwijderKnop());
                EXPECT_TRUE(Regels(hoofd->Lijst()).isEmpty());
                Klik(hoofd->SluitenKnop());
            });
        } else if (auto* g = qobject_cast<CMaxKlassikaalGewichtDlg*>(modal)) {
            ++gewichtDialogen;
            EXPECT_EQ(g->parentWidget(), hoofd);
            EXPECT_EQ(g->windowTitle(), QStringLiteral("Maximaal Klassikaal Gewichtsfactoren"));
            // Three subjects give four rows, because row 0 comes before them. Row 1 is therefore
            // ne, the same number as the record that m.Gewichten(1) reads.
            ASSERT_EQ(g->VakkenLijst()->count(), 4);
            EXPECT_EQ(Regels(g->VakkenLijst()).mid(1), (QStringList{"ne", "en", "fa"}));
            EXPECT_EQ(g->GroepenLijst()->item(1)->text(), QStringLiteral("ne3 ne4 "));
            EXPECT_EQ(g->GewichtenLijst()->item(3)->text(), QStringLiteral("1000"));
            // The three lists act as columns of one table: they start on the same row, and a click
            // in one must move the others.
            for (QListWidget* l : {g->VakkenLijst(), g->GroepenLijst(), g->GewichtenLijst()})
                EXPECT_EQ(Selectie(l), 0);

            // A selection shows, and changes nothing.
            KlikRij(g->VakkenLijst(), 1);
            EXPECT_EQ(g->Instructie()->text(),
                      Utf8("Voer voor het vak ne\nhieronder de gewichtsfactoren in voor de "
                           "groepen\n ne3 ne4 \n(voer \u00e9\u00e9n waarde in, of meerdere "
                           "gescheiden door een komma."));
            // Two groups, so two weights, separated by a comma in the order of the groups.
            EXPECT_EQ(g->Invoer()->text(), QStringLiteral("1000, 1000"));
            EXPECT_EQ(Selectie(g->GroepenLijst()), 1);
            EXPECT_EQ(Selectie(g->GewichtenLijst()), 1);
            EXPECT_EQ(m.Gewichten(1), (std::vector<std::int32_t>{1000, 1000}));

            // A typed text, the weights it must give the two groups of ne, and the line the
            // weights list must then show.
            struct Geval {
                const char* tekst;
                std::vector<std::int32_t> gewichten;
                const char* regel;
            };
            // One value goes to every group, so "5" gives 5 and 5; two values go to the groups in
            // order; an empty text gives each group 1.
            for (const Geval& c : {Geval{"5", {5, 5}, "5, 5"}, Geval{"5, 7", {5, 7}, "5, 7"},
                                   Geval{"", {1, 1}, "1, 1"}}) {
                Typ(g->Invoer(), QString::fromLatin1(c.tekst));
                // Checked before OK is clicked: typing changes the search's weights at once.
                EXPECT_EQ(m.Gewichten(1), c.gewichten) << c.tekst;
                EXPECT_EQ(g->GewichtenLijst()->item(1)->text(), QString::fromLatin1(c.regel));
                EXPECT_EQ(Selectie(g->GewichtenLijst()), 1);
                // The edit keeps what was typed, "5", while the list shows "5, 5". Writing the
                // full form back would change the text under the user's hands.
                EXPECT_EQ(g->Invoer()->text(), QString::fromLatin1(c.tekst));
            }

            // A row picked in the weights list picks its subject.
            KlikRij(g->GewichtenLijst(), 3);
            EXPECT_EQ(Selectie(g->VakkenLijst()), 3);
            EXPECT_EQ(Selectie(g->GroepenLijst()), 3);
            // Row 3 is fa, whose weight was not touched by the typing for ne.
            EXPECT_EQ(g->Invoer()->text(), QStringLiteral("1000"));
            Klik(g->OkKnop());
        } else if (auto* s = qobject_cast<CMaxKlassikaalInstellingDlg*>(modal)) {
            ++instellingDialogen;
            EXPECT_EQ(s->parentWidget(), hoofd);
            EXPECT_EQ(s->windowTitle(), QStringLiteral("Maximaal Klassikaal Instellingen"));
            // This order fixes the order of both the labels and the values collected below.
            const std::vector<QSpinBox*> velden = {s->Grondigheid(), s->Randomizer(),
                                                   s->TimeOutMet(), s->TimeOutZonder(), s->Turbo()};
            QStringList labels;
            std::vector<int> waarden;
            for (QSpinBox* veld : velden) {
                waarden.push_back(veld->value());
                // Labels are found through their buddy, so the comparison also proves that each
                // text belongs to its field. A field without a buddy label would leave the list
                // too short.
                for (QLabel* label : s->findChildren<QLabel*>())
                    if (label->buddy() == veld) labels << label->text();
            }
            EXPECT_EQ(labels,
                      (QStringList{
                          "Grondigheidsfactor (minstens 1, aanbevolen 2)",
                          "'Randomizer' (minstens 1, aanbevolen 20)'",
                          "Tim-out factor t.o.v. duur eerste oplossing (aanbevolen 3)",
                          "Time-out factor voor berekeningsronden zonder oplossing (aanbevolen 5)",
                          "Percentage voor grondigheid Turbo modus (snel: 1, goed: 100, "
                          "aanbevolen 50)"}));
            EXPECT_EQ(s->OkKnop()->text(), QStringLiteral("OK"));
            EXPECT_EQ(s->CancelKnop()->text(), QStringLiteral("Cancel"));
            if (instellingDialogen == 1) {
                // The first four come from the search itself, the 40 from the department set up
                // above.
                EXPECT_EQ(waarden, (std::vector<int>{2, 20, 3, 5, 40}));
                Typ(s->Grondigheid(), QStringLiteral("4"));
                Typ(s->TimeOutZonder(), QStringLiteral("9"));
                Typ(s->Turbo(), QStringLiteral("30"));
                Klik(s->OkKnop());
            } else {
                // The 4, 9 and 30 accepted in the first round are back; the two fields that were
                // not typed in still hold 20 and 3.
                EXPECT_EQ(waarden, (std::vector<int>{4, 20, 3, 9, 30}));
                // Out of range cannot be typed; Cancel keeps everything.
                Typ(s->Turbo(), QStringLiteral("500"));
                // A spin box refuses a key that would take the number past its maximum. With 100
                // as the maximum, typing 500 gets no further than 50.
                EXPECT_LE(s->Turbo()->value(), 100);
                Typ(s->Randomizer(), QStringLiteral("99"));
                Klik(s->CancelKnop());
            }
        } else {
            ADD_FAILURE() << "unexpected window " << modal->metaObject()->className();
            // Rejecting the stranger lets the waiting dialogs go on, so the test ends with a
            // failure instead of hanging.
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        }
    });

    EXPECT_TRUE(ui.RunDialog(data));
    // The checks inside the handler run only if their window really came, so the counts show that
    // none was skipped.
    EXPECT_EQ(gewichtDialogen, 1);
    EXPECT_EQ(instellingDialogen, 2);
    // What the last, empty entry left behind.
    EXPECT_EQ(m.Gewichten(1), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(m.mk->m_grondigheid, 4);
    // Still 20, as the 99 was typed in the round that was cancelled.
    EXPECT_EQ(m.mk->m_randomizer, 20);
    EXPECT_EQ(m.mk->m_timeOutMetOplossing, 3);
    EXPECT_EQ(m.mk->m_timeOutZonderOplossing, 9);
    // The turbo percentage is written back to the department, while the other four settings live
    // in the search.
    EXPECT_EQ(m.b.afd().m_turboGrondigheid, 30);
    EXPECT_EQ(m.Gekoppeld(), 0);
    EXPECT_TRUE(data.m_lijst.empty());
}

// Copies the home classes of department d, without the department's own name, into a vector that
// can be compared at once. Empty entries are kept.
std::vector<std::string> Stamklassen(const CStamklasTabel& tabel, int d) {
    std::vector<std::string> namen;
    for (int i = 0; i < tabel.GetStamklassen(d).GetCount(); ++i)
        namen.push_back(tabel.GetStamklassen(d)[i]);
    return namen;
}

// Builds the list line the form should show: the name with a colon and a space, padded to 15
// characters, then the classes. For "H4" that is 4 characters and 11 spaces. A longer name is not
// cut off, it only moves the classes to the right.
QString Rij(const char* naam, const char* klassen) {
    QString regel = QString::fromLatin1(naam) + QStringLiteral(": ");
    return regel.leftJustified(15, QLatin1Char(' ')) + QString::fromLatin1(klassen);
}

TEST_F(DialogsTest, HomeClassTableEditsRowsAndASelectionNeverWipesOne) {
    CStamklasTabel tabel;
    // Index -1 sets the department's name; 0 and up set its home classes.
    tabel.Set(0, -1, "H4");
    tabel.Set(0, 0, "h4a");
    tabel.Set(0, 1, "h4b");
    tabel.Set(1, -1, "V5");
    tabel.Set(1, 0, "v5a");
    // A department with no home classes at all, the row that a careless write-back of the empty
    // edit would change.
    tabel.Set(2, -1, "G3");
    // The form edits this table directly, which is why the checks below read tabel while the
    // dialog is still open.
    CStamklasTabelDlgData data(tabel);
    using Namen = std::vector<std::string>;

    CStamklasTabelDlg* dlg = nullptr;
    // Typed in turn into the two name dialogs: the first must be trimmed to "A2", the second is
    // blank and must add no row. A third dialog would make at() throw.
    std::vector<const char*> namen = {"  A2  ", "   "};
    int naamDialogen = 0;
    ModalHandler handler([&](QWidget* modal) {
        if (auto* naam = qobject_cast<CAfdelingsnaamDlg*>(modal)) {
            EXPECT_EQ(naam->parentWidget(), dlg);
            EXPECT_EQ(naam->windowTitle(),
                      QStringLiteral("Afdelingsnaam invoeren voor stamklasconversietabel"));
            EXPECT_EQ(naam->Naam()->text(), QStringLiteral("nieuw"));
            // The proposed name is fully selected, so the keys typed next replace it.
            EXPECT_EQ(naam->Naam()->selectedText(), QStringLiteral("nieuw"));
            QTest::keyClicks(naam->Naam(), QString::fromLatin1(namen.at(naamDialogen++)));
            Klik(naam->OkKnop());
            return;
        }
        if (dlg) return;  // back from the name dialog
        dlg = qobject_cast<CStamklasTabelDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        Later([&] {
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Stamklasconversietabel"));
            // The row for G3 consists of its name and the padding alone.
            EXPECT_EQ(Regels(dlg->Lijst()),
                      (QStringList{Rij("H4", "h4a, h4b"), Rij("V5", "v5a"), Rij("G3", "")}));
            EXPECT_EQ(Selectie(dlg->Lijst()), -1);
            EXPECT_TRUE(dlg->Invoer()->toPlainText().isEmpty());

            // Selecting shows the row and leaves every row as it was, also a
            // row without home classes, which the empty edit would give one.
            KlikRij(dlg->Lijst(), 1);
            EXPECT_EQ(dlg->Invoer()->toPlainText(), QStringLiteral("v5a"));
            KlikRij(dlg->Lijst(), 2);
            EXPECT_TRUE(dlg->Invoer()->toPlainText().isEmpty());
            KlikRij(dlg->Lijst(), 0);
            EXPECT_EQ(dlg->Invoer()->toPlainText(), QStringLiteral("h4a, h4b"));
            EXPECT_EQ(Stamklassen(tabel, 0), (Namen{"h4a", "h4b"}));
            EXPECT_EQ(Stamklassen(tabel, 1), (Namen{"v5a"}));
            EXPECT_TRUE(Stamklassen(tabel, 2).empty());

            // Typing replaces the row's list, empty pieces kept.
            dlg->Invoer()->selectAll();
            // The commas make four pieces, the third of them empty, and the space after the first
            // comma is dropped. Each key already changes the table, so the result is there without
            // any button.
            QTest::keyClicks(dlg->Invoer(), QStringLiteral("h4a, h4b,,h4c"));
            EXPECT_EQ(Stamklassen(tabel, 0), (Namen{"h4a", "h4b", "", "h4c"}));
            // The list shows the stored pieces joined again with a comma and a space, so
            // "h4b,,h4c" appears there as "h4b, , h4c".
            EXPECT_EQ(dlg->Lijst()->item(0)->text(), Rij("H4", "h4a, h4b, , h4c"));
            EXPECT_EQ(Selectie(dlg->Lijst()), 0);
            EXPECT_EQ(dlg->Invoer()->toPlainText(), QStringLiteral("h4a, h4b,,h4c"));
            EXPECT_EQ(Stamklassen(tabel, 1), (Namen{"v5a"}));

            // A new row, trimmed and selected; the edit keeps its text and
            // the new row gets none of it. A blank name adds nothing.
            Klik(dlg->VoegToeKnop());
            ASSERT_EQ(tabel.GetCount(), 4);
            EXPECT_EQ(tabel.GetAfdeling(3), "A2");
            EXPECT_TRUE(Stamklassen(tabel, 3).empty());
            EXPECT_EQ(dlg->Lijst()->item(3)->text(), Rij("A2", ""));
            // The selection moves to the new row without loading it into the edit. If that move
            // wrote the edit back, A2 would receive the classes of H4.
            EXPECT_EQ(Selectie(dlg->Lijst()), 3);
            EXPECT_EQ(dlg->Invoer()->toPlainText(), QStringLiteral("h4a, h4b,,h4c"));
            Klik(dlg->VoegToeKnop());
            EXPECT_EQ(tabel.GetCount(), 4);

            // Removing the last row selects the first.
            Klik(dlg->VerwijderKnop());
            EXPECT_EQ(tabel.GetCount(), 3);
            EXPECT_EQ(dlg->Lijst()->count(), 3);
            EXPECT_EQ(Selectie(dlg->Lijst()), 0);
            // Selecting H4 again loads the edit from the table, so the joined form replaces the
            // text as it was typed.
            EXPECT_EQ(dlg->Invoer()->toPlainText(), QStringLiteral("h4a, h4b, , h4c"));
            EXPECT_EQ(Stamklassen(tabel, 0), (Namen{"h4a", "h4b", "", "h4c"}));
            Klik(dlg->CancelKnop());
        });
    });

    // Cancel closes, and every change stays.
    EXPECT_FALSE(ui.RunDialog(data));
    // The second click on the add button also opened its dialog, so it was the blank name that
    // added nothing.
    EXPECT_EQ(naamDialogen, 2);
    ASSERT_EQ(tabel.GetCount(), 3);
    EXPECT_EQ(tabel.GetAfdeling(2), "G3");
    EXPECT_EQ(Stamklassen(tabel, 0), (Namen{"h4a", "h4b", "", "h4c"}));
}

// Runs the same stored list through three endings: choosing the second row, removing the first and
// then pressing OK, and cancelling. Each case gives the path that must come back and the string
// that must then be in the store.
TEST_F(DialogsTest, RecentFilesOpensTheChosenOrNothingAfterARemoval) {
    enum class Actie { KiesTweede, VerwijderEerste, Annuleer };
    struct Geval {
        Actie actie;
        std::string gekozen;
        std::string mru;
    };
    const std::string zoe = "/s/Zo\xC3\xAB.vdc";  // the file system's UTF-8 bytes
    // The dialog shows the stored order reversed, the last entry first, and leaves out x.qdv
    // because of its extension. Three stored entries thus give two rows, with Zoë on top.
    const std::string start = "/s/B.vdc;/s/x.qdv;" + zoe;
    // Choosing and cancelling leave the stored string as it was, and a chosen file is not moved. A
    // removal writes the list anew, and x.qdv, which was not shown, disappears along with the
    // removed file.
    for (const Geval& c :
         {Geval{Actie::KiesTweede, "/s/B.vdc", start},
          Geval{Actie::VerwijderEerste, "", "/s/B.vdc"}, Geval{Actie::Annuleer, "", start}}) {
        // A new store for each case, so that a removal cannot affect the next one.
        CEigStore store;
        store.SetString(CRecenteBestandenLijst::kSleutel, start, -1, '/');
        ModalHandler handler([&](QWidget* modal) {
            auto* dlg = qobject_cast<CRecenteBestandenDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Recente bestanden"));
            EXPECT_EQ(dlg->VerwijderKnop()->text(), QStringLiteral("Verwijder item uit lijst"));
            // The path is stored as UTF-8 bytes and has to be decoded for display.
            EXPECT_EQ(Regels(dlg->Lijst()), (QStringList{Utf8("/s/Zo\u00eb.vdc"), "/s/B.vdc"}));
            EXPECT_EQ(Selectie(dlg->Lijst()), 0);
            switch (c.actie) {
                case Actie::KiesTweede:
                    KlikRij(dlg->Lijst(), 1);
                    Klik(dlg->OkKnop());
                    break;
                case Actie::VerwijderEerste:
                    Klik(dlg->VerwijderKnop());
                    EXPECT_EQ(Regels(dlg->Lijst()), QStringList{"/s/B.vdc"});
                    // No other row takes over the selection, so the OK that follows has nothing to
                    // return and the result is empty.
                    EXPECT_EQ(Selectie(dlg->Lijst()), -1);
                    Klik(dlg->OkKnop());
                    break;
                case Actie::Annuleer:
                    Klik(dlg->CancelKnop());
                    break;
            }
        });
        // An empty string stands both for a cancelled dialog and for OK without a selected row.
        EXPECT_EQ(KiesRecentBestand(store, ui), c.gekozen);
        EXPECT_EQ(store.GetString(CRecenteBestandenLijst::kSleutel, "", -1, '/'), c.mru);
        EXPECT_EQ(handler.Count(), 1);
    }

    // An empty list opens nothing.
    CEigStore leeg;
    ModalHandler handler([](QWidget* modal) {
        auto* dlg = qobject_cast<CRecenteBestandenDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Lijst()->count(), 0);
        Klik(dlg->OkKnop());
    });
    EXPECT_EQ(KiesRecentBestand(leeg, ui), "");
}

// The new text is set in both rounds, and only then is the dialog accepted or rejected. After a
// rejection the struct still holds "ENGE", so the form must not write to it while the user is
// typing.
TEST_F(DialogsTest, SubjectRenameTakesTheNewName) {
    for (const bool ok : {true, false}) {
        CWijzigVaknaamDlgData data;
        data.m_uitleg =
            "De naam van het vak ENGELS is te lang.\r\nVoer hieronder een nieuwe naam in.";
        data.m_naam = "ENGE";
        ModalHandler handler([&](QWidget* modal) {
            auto* dlg = qobject_cast<CWijzigVaknaamDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Wijzig vaknaam"));
            EXPECT_EQ(dlg->Naam()->text(), QStringLiteral("ENGE"));
            dlg->Naam()->setText(QStringLiteral("EN"));
            if (ok)
                Klik(dlg->OkKnop());
            else
                dlg->reject();
        });
        // RunDialog returns whether the form was accepted, which is exactly the value of ok.
        EXPECT_EQ(ui.RunDialog(data), ok);
        EXPECT_EQ(data.m_naam, ok ? "EN" : "ENGE");
        EXPECT_EQ(handler.Count(), 1);
    }
}

TEST_F(DialogsTest, ExportReportChoiceAndSavedSchemesOverview) {
    CExportLeerlingDlgData keuze;
    {
        ModalHandler handler([](QWidget* modal) {
            auto* dlg = qobject_cast<CExportLeerlingDlg*>(modal);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Exporteer leerlinggegevens"));
            ASSERT_EQ(dlg->Keuzes()->buttons().size(), 8);
            // A QButtonGroup gives -1 when no button is checked, so the form starts without a
            // proposal.
            EXPECT_EQ(dlg->Keuzes()->checkedId(), -1);
            EXPECT_EQ(dlg->Keuzes()->button(5)->text(),
                      QStringLiteral("Quarprooster verticaal (\"roosterplan\")"));
            // button() looks up by id, not by position, and it is this id that ends up in m_keuze.
            QTest::mouseClick(dlg->Keuzes()->button(3), Qt::LeftButton);
            Klik(dlg->OkKnop());
        });
        EXPECT_TRUE(ui.RunDialog(keuze));
    }
    EXPECT_EQ(keuze.m_keuze, 3);

    TempFolder map;
    CDruv98Doc doc;
    // The overview loads its schemes from disk, so a real file has to be saved first.
    ASSERT_TRUE(doc.OnSaveDocument(map.File("a.VDC")));
    CNaamLijst lijst;
    lijst.Insert(map.File("a.VDC"), 6);
    CSchemaOverzicht overzicht(doc);
    overzicht.LoadAll(lijst, false);
    CSchemaOverzichtDlgData data(overzicht);
    ModalHandler tweede([&](QWidget* modal) {
        auto* dlg = qobject_cast<CSchemaOverzichtDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        // One saved file gives two rows, because row 0 is the header line.
        ASSERT_EQ(dlg->Tabel()->count(), 2);
        EXPECT_EQ(dlg->Tabel()->item(0)->text(),
                  QString::fromStdString(CSchemaOverzicht::KopRegel()));
        EXPECT_EQ(Selectie(dlg->Tabel()), -1);
        // The file's row fills the details and the header's row clears them. The file is then
        // clicked again, so that the button finds a scheme selected and not the header.
        KlikRij(dlg->Tabel(), 1);
        EXPECT_EQ(Regels(dlg->Details()), QStringList{"stam: 1"});
        KlikRij(dlg->Tabel(), 0);
        EXPECT_EQ(dlg->Details()->count(), 0);
        KlikRij(dlg->Tabel(), 1);
        Klik(dlg->NaastKnop());
    });
    EXPECT_TRUE(ui.RunDialog(data));
    EXPECT_EQ(data.m_actie, CSchemaOverzichtDlgData::Actie::Naast);
    // The selection counts schemes without the header, so table row 1 is scheme 0.
    EXPECT_EQ(overzicht.m_selectie, 0);
}

// Renders every form for a person to look at; the files are not kept.
TEST_F(DialogsTest, FormsRenderToPng) {
    MkAfdelingMetZoeker m;
    // Two links, so that the rendered list has lines in it.
    m.mk->ApplyZet(m.Zet(m.ne, 3, 0));
    m.mk->ApplyZet(m.Zet(m.fa, 5, 1));
    CMaxKlassikaalDlgData hoofd(*m.mk, m.b.Context());
    hoofd.OnOpen();
    CMaxKlassikaalGewichtDlgData gewichten(*m.mk);
    gewichten.OnOpen();
    CMaxKlassikaalInstellingDlgData instellingen;
    instellingen.Laad(*m.mk);
    CStamklasTabel tabel;
    tabel.Set(0, -1, "H4");
    // Gives H4 the classes h4a to h4d.
    for (int i = 0; i < 4; ++i) tabel.Set(0, i, std::string("h4") + static_cast<char>('a' + i));
    tabel.Set(1, -1, "V5");
    tabel.Set(1, 0, "v5a");
    CStamklasTabelDlgData stam(tabel);
    // Selects the first row in the data before the form is built, so that the picture shows a row
    // being edited.
    stam.OnSelectie(0);
    CAfdelingsnaamDlgData naam;
    naam.m_naam = "nieuw";
    CEigStore store;
    store.SetString(CRecenteBestandenLijst::kSleutel,
                    "/home/planner/H4 2024.vdc;/home/planner/V5.vdc", -1, '/');
    CRecenteBestandenLijst lijst(store, "VDC");
    CRecenteBestandenDlgData recent(lijst);

    // The text before each form becomes part of its file name, so it has to be unique or a later
    // picture would overwrite an earlier one.
    std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> forms;
    forms.emplace_back("maxklassikaal", std::make_unique<CMaxKlassikaalDlg>(hoofd));
    forms.emplace_back("gewichten", std::make_unique<CMaxKlassikaalGewichtDlg>(gewichten));
    forms.emplace_back("instellingen", std::make_unique<CMaxKlassikaalInstellingDlg>(instellingen));
    forms.emplace_back("stamklastabel", std::make_unique<CStamklasTabelDlg>(stam, ui));
    forms.emplace_back("afdelingsnaam", std::make_unique<CAfdelingsnaamDlg>(naam));
    forms.emplace_back("recent", std::make_unique<CRecenteBestandenDlg>(recent));
    CWijzigVaknaamDlgData vaknaam;
    vaknaam.m_uitleg = "De naam van het vak ENGELS is te lang.";
    vaknaam.m_naam = "ENGE";
    forms.emplace_back("vaknaam", std::make_unique<CWijzigVaknaamDlg>(vaknaam));
    CExportLeerlingDlgData export_;
    forms.emplace_back("export", std::make_unique<CExportLeerlingDlg>(export_));
    // The forms are shown directly and not through RunDialog, so nothing blocks and no
    // ModalHandler is needed.
    for (auto& [name, form] : forms) {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get())) << name;
        const QImage image = form->grab().toImage();
        EXPECT_FALSE(image.isNull()) << name;
        // The fixed path means that a next run overwrites these pictures. The save is itself a
        // check, so the test needs a writable /tmp.
        EXPECT_TRUE(image.save(QStringLiteral("/tmp/vorn2-dialog-%1.png").arg(name))) << name;
        form->close();
    }
}

}  // namespace
