// The student view's individual mode and its student-data dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewHulp.h"
#include "document/PakketDialogen.h"
#include "engine/Kosten.h"
#include "model/Leerling.h"
#include "model/LeerlingDialogen.h"
#include "model/LeerlingGrid.h"
#include "model/Palet.h"
#include "model/Vak.h"
#include "support/DialoogHulp.h"
#include "views/LeerlingView.h"

namespace {

// Puts a student view both in the frame's list and in its named slot, because the named pane is
// the one whose scroll position the mode saves and restores. The view is declared after the
// document it refers to, so it is destroyed first.
class LeerlingIndividueelTest : public ::testing::Test {
  protected:
    LeerlingIndividueelTest() {
        s.frame.Voeg(&view);
        s.frame.SetLeerlingView(&view);
        view.SetHost(&host);
        host.client = {800, 600};
        view.OnInitialUpdate();
        // Cleared after the setup, so that a set flag in a test comes from the test's own actions.
        s.doc.SetModifiedFlag(false);
    }
    // The frame outlives the view and would otherwise keep a pointer to it.
    ~LeerlingIndividueelTest() override { s.frame.Verwijder(&view); }

    CAfdeling& afd() { return s.afd(); }
    const CLeerlingGrid& grid() { return afd().GetLeerlingGrid(); }
    Point Midden(int kolom, int rij) { return MiddenVan(grid(), kolom, rij); }
    RecordingCanvas Teken() {
        RecordingCanvas dc;
        // Paints with the host's current size and scroll position, so what is recorded is what
        // would be visible there.
        view.Teken(dc, host.client, host.pos);
        return dc;
    }
    CLeerling& Huidig() { return *afd().m_huidigeLeerling; }
    // The option's lines in the student's subject order.
    std::vector<int> Optie(int n) {
        const std::vector<std::uint16_t>& blok = afd().m_indeelblok;
        const std::size_t breedte = blok.size() / (static_cast<std::size_t>(blok[0]) + 1);
        return {blok.begin() + static_cast<std::ptrdiff_t>(n * breedte + 1),
                blok.begin() + static_cast<std::ptrdiff_t>((n + 1) * breedte)};
    }
    // Gives the student's present clusters in the same subject order as Optie, so the two vectors
    // can be compared directly. The chain ends at an entry whose m_positie is 0, not at a null
    // pointer.
    std::vector<int> Clusters(const CLeerling& ll) {
        std::vector<int> uit;
        for (CVak* v = ll.m_eersteVak; v->m_positie != 0; v = ll.GetVolgendVak(v))
            uit.push_back(ll.GetCluster(v));
        return uit;
    }

    SchemaDoc s;
    CLeerlingView view{s.doc};
    ScrollHost host;
};

}  // namespace

// Entering saves the list's scroll position and turns the grid's rows into options; leaving puts
// both back. The highlight means an option inside the mode and a student outside it, so it goes
// from 0 to 1 on leaving and to 2 on the next entry.
TEST_F(LeerlingIndividueelTest, EnteringWithoutCurrentStudentTakesTheFirst) {
    afd().SelectLeerling(0);
    host.pos = {0, 40};
    s.doc.OnIndividualLeerling();
    ASSERT_TRUE(s.doc.OnUpdateIndividualLeerling());
    EXPECT_EQ(Huidig().GetVolgnummer(), 1);
    const int opties = s.doc.GetAantalIndelingOpties();
    ASSERT_GE(opties, 2) << "Jansen's wi and ak have more than one placement";
    // Row 0 is taken by the student, hence one row more than there are options.
    EXPECT_EQ(grid().m_rows, opties + 1);
    EXPECT_EQ(grid().m_highlightRow, 0)
        << "Jansen's ak 2 is linked to du, which Jansen does not take: no option of its own";
    EXPECT_FALSE(s.doc.IsModified());

    // Applying the option makes the student's placement equal to option 2, which is what the
    // highlight on the second entry has to find again.
    ASSERT_TRUE(s.doc.PasIndelingToe(2));
    host.pos = {0, 300};
    s.doc.OnIndividualLeerling();
    EXPECT_FALSE(s.doc.OnUpdateIndividualLeerling());
    EXPECT_EQ(grid().m_highlightRow, 1) << "the current student again";
    EXPECT_EQ(grid().m_rows, afd().GetAantalLeerlingen() + 1);
    EXPECT_EQ(host.pos.y, 40) << "back where the list was";

    // Applying an option marked the document. The flag is cleared to show that entering the mode
    // does not mark it.
    s.doc.SetModifiedFlag(false);
    s.doc.OnIndividualLeerling();
    EXPECT_EQ(grid().m_highlightRow, 2) << "the option the student now has";
    EXPECT_EQ(Optie(2), Clusters(Huidig()));
    EXPECT_FALSE(s.doc.IsModified());
}

TEST_F(LeerlingIndividueelTest, NoModeWithoutStudentsOrInPackageChange) {
    s.doc.m_pakketWijzigen = 1;
    s.doc.OnIndividualLeerling();
    EXPECT_FALSE(s.doc.OnUpdateIndividualLeerling());
    s.doc.m_pakketWijzigen = 0;

    // Remembers 40 on the way in.
    host.pos = {0, 40};
    s.doc.OnIndividualLeerling();
    // Leaves the mode again. The 40 stays behind as the last saved position, and a wrong restore
    // further down would show it.
    s.doc.OnIndividualLeerling();

    // The document takes over the new department, which has no students, so there is nobody to
    // make current.
    s.doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 2));
    host.pos = {0, 300};
    s.doc.OnIndividualLeerling();
    EXPECT_FALSE(s.doc.OnUpdateIndividualLeerling()) << "no check mark";
    EXPECT_EQ(host.pos.y, 300) << "a mode that never came on scrolls nowhere";
}

// The two passes share one document. Package change runs first and keeps the five students,
// removal then leaves four.
TEST_F(LeerlingIndividueelTest, PackageChangeAndRemovalLeaveTheModeAsItsSwitchDoes) {
    for (const bool verwijder : {false, true}) {
        SCOPED_TRACE(verwijder ? "removal" : "package change");
        // The first pass leaves package change on, and in that state the individual mode refuses
        // to start.
        s.doc.m_pakketWijzigen = 0;
        afd().SelectLeerling(2);
        host.pos = {0, 40};
        s.doc.OnIndividualLeerling();
        ASSERT_TRUE(s.doc.OnUpdateIndividualLeerling());
        // With fewer options than students, the last student's row lies beyond the options. The
        // row count and the click below can then tell the two grids apart.
        ASSERT_LT(s.doc.GetAantalIndelingOpties(), afd().GetAantalLeerlingen());
        host.pos = {0, 300};
        if (verwijder) {
            // Queued before the call, because the removal asks its question while it runs.
            s.ui.ui.QueueAnswer(MessageAnswer::Yes);
            s.doc.OnRemoveLeerling();
        } else {
            // The warning dialog's handler answers false, and package change still comes on, as
            // the check after the call shows.
            QueueDialogOf<CPakketWaarschuwingDlgData>(
                s.ui.ui, [](CPakketWaarschuwingDlgData&) { return false; });
            s.doc.OnPakkettenWijzigen();
            ASSERT_EQ(s.doc.m_pakketWijzigen, 1);
        }
        EXPECT_FALSE(s.doc.OnUpdateIndividualLeerling());
        const int n = afd().GetAantalLeerlingen();
        EXPECT_EQ(n, verwijder ? 4 : 5);
        EXPECT_EQ(grid().m_rows, n + 1);
        // The removed student leaves no current row behind; after package change student 2 is
        // highlighted again.
        EXPECT_EQ(grid().m_highlightRow, verwijder ? 0 : 2);
        EXPECT_EQ(host.pos.y, 40) << "back where the list was";
        if (!verwijder) {
            // Every student's row answers again.
            CLeerling& laatste = *afd().GetLeerling(n);
            const bool had = laatste.HasVak(s.du);
            // In package change a click on a subject cell flips whether the student takes it, so
            // the test only needs the state to differ from before.
            view.OnLButtonDown(Midden(s.du->m_nummer, n));
            EXPECT_NE(laatste.HasVak(s.du), had);
        }
    }
}

// Both panes are in the frame, but only the one set with SetLeerlingView is scrolled back to 40.
// The other stays at 70 on the way in and on the way out.
TEST_F(LeerlingIndividueelTest, OnlyTheNamedStudentPaneKeepsItsPosition) {
    // A second window's student pane, added after the named one.
    CLeerlingView ander{s.doc};
    ScrollHost anderHost;
    anderHost.client = host.client;
    s.frame.Voeg(&ander);
    ander.SetHost(&anderHost);
    host.pos = {0, 40};
    anderHost.pos = {0, 70};
    afd().SelectLeerling(5);
    s.doc.OnIndividualLeerling();
    EXPECT_EQ(anderHost.pos.y, 70);
    host.pos = {0, 300};
    s.doc.OnIndividualLeerling();
    EXPECT_EQ(host.pos.y, 40);
    EXPECT_EQ(anderHost.pos.y, 70);
    s.frame.Verwijder(&ander);
}

TEST_F(LeerlingIndividueelTest, ClickOnOptionAppliesItAndKeepsTheCountsRight) {
    afd().SelectLeerling(1);
    s.doc.OnIndividualLeerling();
    const int opties = s.doc.GetAantalIndelingOpties();
    ASSERT_GE(opties, 2);
    const int eigen = grid().m_highlightRow;
    // Picks an option that differs from the highlighted one: the last, or the first if the last is
    // already in use. With at least two options these cannot coincide, and a highlight of 0 gives
    // the last.
    const int andere = eigen == opties ? 1 : opties;
    // Copied before the click, so the comparison does not depend on what applying does to the
    // block.
    const std::vector<int> gekozen = Optie(andere);
    view.OnLButtonDown(Midden(-1, andere));
    EXPECT_EQ(Clusters(Huidig()), gekozen);
    EXPECT_EQ(grid().m_highlightRow, andere);
    EXPECT_TRUE(s.doc.IsModified());
    // The groups were adjusted as a full recount gives them.
    const CGewichtMatrix gewicht = afd().m_groepGewicht;
    const CTelMatrix aantal = afd().m_groepAantal;
    const double kosten = afd().m_kosten;
    TelGroepen(afd());
    ComputeKosten(afd());
    for (int a = 1; a <= afd().m_aantalVakken; ++a)
        for (int l = 1; l <= afd().m_aantalLijnen; ++l) {
            EXPECT_EQ(aantal(a, l), afd().m_groepAantal(a, l)) << a << "," << l;
            EXPECT_EQ(gewicht(a, l), afd().m_groepGewicht(a, l)) << a << "," << l;
        }
    EXPECT_DOUBLE_EQ(kosten, afd().m_kosten);

    // A click past the last option and a click in package change do nothing.
    view.OnLButtonDown(Midden(-1, opties + 1));
    EXPECT_EQ(grid().m_highlightRow, andere);
}

TEST_F(LeerlingIndividueelTest, KeysStepThroughTheOptions) {
    afd().SelectLeerling(1);
    s.doc.OnIndividualLeerling();
    const int opties = s.doc.GetAantalIndelingOpties();
    // The highlight can be 0 on entry, when the student's placement is no option; the walk needs a
    // known start.
    s.doc.PasIndelingToe(1);
    view.OnKeyDown(CToets::Omhoog);
    EXPECT_EQ(grid().m_highlightRow, 1) << "no option before the first";
    for (int n = 2; n <= opties; ++n) {
        view.OnKeyDown(CToets::Omlaag);
        EXPECT_EQ(grid().m_highlightRow, n);
        EXPECT_EQ(Clusters(Huidig()), Optie(n));
    }
    // Enter steps down like Omlaag, and at the last option it does not wrap.
    view.OnKeyDown(CToets::Enter);
    EXPECT_EQ(grid().m_highlightRow, opties) << "no option after the last";
    EXPECT_EQ(Huidig().GetVolgnummer(), 1) << "the student stays";
    view.OnKeyDown(CToets::Omhoog);
    EXPECT_EQ(grid().m_highlightRow, opties - 1);
    EXPECT_EQ(Clusters(Huidig()), Optie(opties - 1));
}

// In this mode row -1 holds the subject names, row 0 the student and the rows from 1 on the
// options. The column headers and the lock hint of the student list are absent.
TEST_F(LeerlingIndividueelTest, DrawsTheStudentAboveItsOptions) {
    afd().SelectLeerling(1);
    s.doc.OnIndividualLeerling();
    const RecordingCanvas dc = Teken();
    EXPECT_EQ(CelOp(dc, grid(), s.wi->m_nummer, -1).tekst, "wi") << "names move up a row";
    EXPECT_EQ(CelOp(dc, grid(), s.wi->m_nummer, 0).letter, Palet::Rood);
    EXPECT_EQ(TekstIndex(dc, "KV#"), -1);
    EXPECT_EQ(TekstIndex(dc, "Klik rechts=lock aan/uit"), -1);
    for (int n = 1; n <= s.doc.GetAantalIndelingOpties(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<int> optie = Optie(n);
        EXPECT_EQ(CelOp(dc, grid(), -1, n).tekst, std::to_string(n));
        // The index runs along with the subjects, the home class included, because the option has
        // a number for that one too.
        int i = 0;
        for (CVak* v = Huidig().m_eersteVak; v->m_positie != 0;
             v = Huidig().GetVolgendVak(v), ++i) {
            const Cel cel = CelOp(dc, grid(), v->m_nummer, n);
            if (v == afd().m_stamVak) {
                EXPECT_EQ(cel.achtergrond, Palet::Lichtgeel);
                // The home class appears as a letter counted from 'A': 0 gives "A", 1 gives "B".
                EXPECT_EQ(cel.tekst,
                          std::string(1, static_cast<char>('A' + afd().m_indeelblokStamklas[n])));
            } else {
                EXPECT_EQ(cel.tekst, std::to_string(optie[static_cast<std::size_t>(i)]));
            }
        }
    }
}

TEST_F(LeerlingIndividueelTest, DoubleClickOnNameEditsTheStudent) {
    CLeerling& ll = *afd().GetLeerling(2);
    ll.m_nummer = "17";
    ll.SetVorigeKlas("3b");
    CLeerlingGegevensDlgData gezien;
    // The handler is queued before the double click that opens the dialog. It first keeps a copy
    // of what the dialog was filled with, then changes the fields as a user would.
    QueueDialogOf<CLeerlingGegevensDlgData>(s.ui.ui, [&](CLeerlingGegevensDlgData& d) {
        gezien = d;
        d.m_voornaam = "Bram";
        d.m_achternaam = "Bakx";
        d.m_nummer = "18";
        d.m_vorigeKlas = "9z";
        d.m_geslacht = 0;
        d.m_kans = 80;
        return true;
    });
    view.OnLButtonDblClk(Midden(-3, 2));
    EXPECT_EQ(gezien.m_achternaam, "Bakker");
    EXPECT_EQ(gezien.m_voornaam, "Bo");
    EXPECT_EQ(gezien.m_nummer, "17");
    EXPECT_EQ(gezien.m_vorigeKlas, "3b");
    EXPECT_EQ(gezien.m_geslacht, 1);
    EXPECT_EQ(gezien.m_kans, 50);
    EXPECT_EQ(ll.GetVoornaam(), "Bram");
    EXPECT_EQ(ll.GetAchternaam(), "Bakx");
    EXPECT_EQ(ll.m_nummer, "18");
    EXPECT_EQ(ll.GetVorigeKlas(), "3b") << "shown, not stored";
    EXPECT_EQ(ll.m_geslacht, 0);
    EXPECT_EQ(ll.GetKans(), 80);
    EXPECT_TRUE(s.doc.IsModified());
}

// The first answer is a valid value with Cancel, the second an OK with a value one above the
// maximum. The changed surname shows that a refused dialog stores none of its fields, not just the
// wrong one.
TEST_F(LeerlingIndividueelTest, DialogCancelOrRefusalChangesNothing) {
    CLeerling& ll = *afd().GetLeerling(1);
    auto wijzig = [](int kans, bool ok) {
        return [kans, ok](CLeerlingGegevensDlgData& d) {
            d.m_achternaam = "X";
            d.m_kans = kans;
            return ok;
        };
    };
    QueueDialogOf<CLeerlingGegevensDlgData>(s.ui.ui, wijzig(80, false));
    view.OnLButtonDblClk(Midden(-3, 1));
    QueueDialogOf<CLeerlingGegevensDlgData>(
        s.ui.ui, wijzig(static_cast<int>(CLeerlingGegevensDlgData::kMaxKans) + 1, true));
    view.OnLButtonDblClk(Midden(-3, 1));
    EXPECT_EQ(ll.GetAchternaam(), "Jansen");
    EXPECT_EQ(ll.GetKans(), 100);
    EXPECT_FALSE(s.doc.IsModified());
    // A subject cell, and the individual mode, open nothing.
    view.OnLButtonDblClk(Midden(s.wi->m_nummer, 1));
    afd().SelectLeerling(1);
    s.doc.OnIndividualLeerling();
    view.OnLButtonDblClk(Midden(-3, 1));
    // The two double clicks on the name opened a dialog each; the subject cell and the individual
    // mode must not have added a third.
    int dialogen = 0;
    for (const auto& shown : s.ui.ui.shown()) dialogen += shown.kind == "dialog";
    EXPECT_EQ(dialogen, 2);
}

// A stored value above 100 has to reach the dialog whole and come back unchanged. The document is
// marked because OK was given, even though no field differs.
TEST_F(LeerlingIndividueelTest, AnUnchangedKansAboveAHundredSurvivesOk) {
    CLeerling& ll = *afd().GetLeerling(2);
    ll.SetKans(150);
    std::int64_t gezien = 0;
    QueueDialogOf<CLeerlingGegevensDlgData>(s.ui.ui, [&](CLeerlingGegevensDlgData& d) {
        gezien = d.m_kans;
        return true;
    });
    view.OnLButtonDblClk(Midden(-3, 2));
    EXPECT_EQ(gezien, 150);
    EXPECT_EQ(ll.GetKans(), 150);
    EXPECT_TRUE(s.doc.IsModified()) << "OK was taken";
}
