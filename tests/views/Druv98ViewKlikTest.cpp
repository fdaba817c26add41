/*
 * Drives the view with clicks, keys and timer calls and checks what changes in the document behind
 * it. A test names a cell by column and row, the fixture turns that into the pixel at its centre,
 * and the view has to find the cell again from the pixel. What a click means depends on the
 * document's mode flags, so the mode is set before the clicks. Effects are read from the model,
 * the two link tables, the window host and the shown messages, not from a painting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewHulp.h"
#include "model/KoppelTabel.h"
#include "model/Vak.h"
#include "views/DocumentBron.h"

namespace {

// GoogleTest builds the fixture anew for each test, so links, modes and placed groups of one test
// do not reach the next.
class Druv98ViewKlikTest : public ::testing::Test {
  protected:
    CAfdeling& afd() { return s.afd(); }
    Point Midden(int kolom, int rij) { return MiddenVan(afd(), kolom, rij); }
    void Links(int kolom, int rij) { s.view.OnLButtonDown(Midden(kolom, rij)); }
    void Rechts(int kolom, int rij) { s.view.OnRButtonDown(Midden(kolom, rij)); }
    // Writes all three flags, so at most one is on; any other mode turns the three off. The maxima
    // and entry flags are left alone, so tests that need those set them by hand.
    void Modus(CViewModus m) {
        s.doc.m_schemaModus = m == CViewModus::Schema;
        s.doc.m_parallelModus = m == CViewModus::Parallel;
        s.doc.m_pakketWijzigen = m == CViewModus::PakketWijzigen;
    }
    // A subject's number is also its column in the grid, so it serves both as a click column and
    // as an index into the model.
    int Wi() const { return s.wi->m_nummer; }
    int Ak() const { return s.ak->m_nummer; }
    int Du() const { return s.du->m_nummer; }
    CKoppelTabel& Parallel() { return afd().m_doorsnedeKoppelingen; }
    CKoppelTabel& Identiek() { return *afd().m_identiekKoppelingen; }
    // The first half of a link being made, in the identical table when identiek is true, else in
    // the parallel one; a subject of 0 means that no group is chosen.
    DocBron::CGekozenGroep Eerste(bool identiek) { return DocBron::GekozenEerste(s.doc, identiek); }

    SchemaDoc s;
};

}  // namespace

TEST_F(Druv98ViewKlikTest, SchemeModeTogglesGroupsLinesAndPeriods) {
    ASSERT_EQ(DocBron::Modus(s.doc), CViewModus::Schema);
    ASSERT_FALSE(s.wi->IsPlacedAt(3));
    Links(Wi(), 3);
    EXPECT_TRUE(s.wi->IsPlacedAt(3));
    EXPECT_FALSE(afd().IsGesorteerd());
    EXPECT_TRUE(s.doc.IsModified());
    Links(Wi(), 3);
    EXPECT_FALSE(s.wi->IsPlacedAt(3));
    // The fixed group stays; the home classes and a class-wide subject too.
    Links(Wi(), 2);
    EXPECT_TRUE(s.wi->IsPlacedAt(2));
    Links(s.gs->m_nummer, 1);
    EXPECT_FALSE(s.gs->IsPlacedAt(1));

    Links(-3, 2);
    EXPECT_TRUE(afd().IsLijnGemarkeerd(2));
    Links(-2, 2);
    EXPECT_FALSE(afd().IsLijnGemarkeerd(2));
    // P = 2: period rows -3 and -2.
    Links(0, -2);
    // Periods count from 0, as row + P + 1: row -2 gives 1 and row -3 gives 0.
    EXPECT_EQ(afd().GetHuidigePeriode(), 1);
    Links(-1, -3);
    EXPECT_EQ(afd().GetHuidigePeriode(), 0);

    // The right button: the current subject, a selection drag.
    Rechts(Ak(), 0);
    EXPECT_EQ(afd().m_huidigVak, s.ak);
    Rechts(Wi(), 1);
    EXPECT_TRUE(s.view.m_rechtsSlepen);
    Rechts(-5, -5);
    EXPECT_FALSE(s.view.m_rechtsSlepen) << "any other right click clears the drag";
}

TEST_F(Druv98ViewKlikTest, PackageChangeModeOnlyClosesTheEditor) {
    Modus(CViewModus::PakketWijzigen);
    // Cleared first, so that the check at the end tells of these two clicks alone.
    s.doc.SetModifiedFlag(false);
    Links(Wi(), 3);
    Rechts(Wi(), 1);
    EXPECT_FALSE(s.wi->IsPlacedAt(3));
    EXPECT_FALSE(s.view.m_rechtsSlepen);
    EXPECT_FALSE(s.doc.IsModified());
}

TEST_F(Druv98ViewKlikTest, ParallelLinksAreChosenCancelledMadeAndRemoved) {
    Modus(CViewModus::Parallel);
    ASSERT_EQ(Parallel().GetAantal(), 1);
    Links(Wi(), 2);
    EXPECT_EQ(Eerste(false).vak, Wi());
    Links(Wi(), 2);
    EXPECT_EQ(Eerste(false).vak, 0) << "the first group again cancels";
    Links(Wi(), 2);
    Links(Wi(), 1);
    EXPECT_EQ(Eerste(false).lijn, 2) << "a group of the same subject is ignored";
    EXPECT_EQ(Parallel().GetAantal(), 1);
    // A group of another subject completes the link: wi 2 with du 4 becomes the second entry, and
    // the choice is emptied for a next pair.
    Links(Du(), 4);
    EXPECT_EQ(Parallel().GetAantal(), 2);
    EXPECT_EQ(Eerste(false).vak, 0);
    EXPECT_TRUE(Parallel().HasKoppel(Wi(), Du(), 2, 4));
    EXPECT_NE(afd().m_doorsnedeMerk[Du()][4], 0);

    // A row of the table, below the last line too, becomes the current link.
    const int tabel = afd().GetAantalVakken() + DocBron::ParallelAfstand(s.doc) + 1;
    // tabel is 7 here (five subjects, a distance of 1, plus 1), so this hits column 9, inside the
    // four columns of the parallel table. Row 1 is link 1, as links count from 1.
    s.view.OnLButtonDown(Midden(tabel + 2, 1));
    EXPECT_EQ(Parallel().GetHuidig(), 1);
    // Removes the link the fixture began with, so the one left must be the pair just made.
    s.view.OnKeyDown(CToets::Backspace);
    EXPECT_EQ(Parallel().GetAantal(), 1);
    EXPECT_TRUE(Parallel().HasKoppel(Wi(), Du(), 2, 4));
    Parallel().SetHuidig(5);
    s.view.OnKeyDown(CToets::Backspace);
    EXPECT_EQ(Parallel().GetAantal(), 1) << "a current link beyond the table does nothing";

    // Identical links with the right button; Delete removes the current one.
    ASSERT_EQ(Identiek().GetAantal(), 1);
    Rechts(Wi(), 1);
    EXPECT_EQ(Eerste(true).vak, Wi());
    Rechts(Ak(), 3);
    EXPECT_EQ(Identiek().GetAantal(), 2);
    // The identical table starts four columns further on, at column 11; its row 2 is the link just
    // made.
    s.view.OnRButtonDown(Midden(tabel + 4, 2));
    EXPECT_EQ(Identiek().GetHuidig(), 2);
    s.view.OnKeyDown(CToets::Delete);
    EXPECT_EQ(Identiek().GetAantal(), 1);
}

TEST_F(Druv98ViewKlikTest, HomeClassesCannotBeLinkedWithAClassCluster) {
    Modus(CViewModus::Parallel);
    afd().m_klassenclusterMaken = true;
    const int stam = afd().m_stamVak->m_nummer;
    Links(stam, 1);
    Rechts(stam, 1);
    EXPECT_EQ(Eerste(false).vak, 0);
    EXPECT_EQ(Eerste(true).vak, 0);
    // The messages stand in click order, the left button's first. rfind from position 0 compares
    // just the start of the text.
    const std::vector<std::string> m = s.ui.ui.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].rfind("U kunt de stamklassen niet disjunct", 0), 0u);
    EXPECT_EQ(m[1].rfind("U kunt de stamklassen niet identiek", 0), 0u);
}

TEST_F(Druv98ViewKlikTest, TypedMaximaAreClampedToOneAndTheStudents) {
    s.doc.m_schemaModus = 0;
    s.doc.m_maximaModus = 1;
    ASSERT_EQ(DocBron::Modus(s.doc), CViewModus::Numeriek);
    struct Geval {
        std::string tekst;
        int verwacht;
    };
    // There are five students, so 999 becomes 5; zero, a negative number and text without a number
    // end at 1.
    for (const Geval& g :
         std::vector<Geval>{{"3", 3}, {"0", 1}, {"-5", 1}, {"ab", 1}, {"999", 5}}) {
        SCOPED_TRACE(g.tekst);
        Links(Wi(), 1);
        ASSERT_TRUE(s.host.zichtbaar);
        // The whole text is selected so that typing replaces the value of the previous round; a 0
        // typed beside a 3 would not read as 0.
        s.host.selStart = 0;
        s.host.selEind = static_cast<int>(s.host.tekst.size());
        s.host.Typ(s.view, g.tekst);
        EXPECT_EQ(afd().m_maxima(Wi(), 1), g.verwacht);
    }
    // Row 0 sets every line; the DEFAULT cell restores the default.
    Links(Wi(), 0);
    s.host.selStart = 0;
    s.host.selEind = static_cast<int>(s.host.tekst.size());
    s.host.Typ(s.view, "4");
    for (int l = 1; l <= afd().GetAantalClusterlijnen(); ++l) EXPECT_EQ(afd().m_maxima(Wi(), l), 4);
    Links(-1, 0);
    EXPECT_EQ(afd().m_maxima(Wi(), 3), afd().m_standaardMaximum);
}

TEST_F(Druv98ViewKlikTest, RunMessagesRepaintStopAndIgnoreStaleNotices) {
    s.doc.OnMakeSchema();
    ASSERT_EQ(s.doc.GetRunController().GetRunSoort(), RunSoort::SchemaMaker);
    const int alles = s.host.alles;
    s.view.OnTimer(CViewLijst::kRunTimer);
    EXPECT_EQ(s.host.alles, alles + 1);
    // A notice carries the number of its run; one that does not match the current run is refused
    // and the run goes on.
    EXPECT_FALSE(s.view.OnZoekenKlaar(s.doc.GetRunController().GetRunNummer() + 1));
    EXPECT_EQ(s.doc.GetRunController().GetRunSoort(), RunSoort::SchemaMaker);
    s.view.OnKeyDown(CToets::Escape);
    EXPECT_EQ(s.doc.GetRunController().GetRunSoort(), RunSoort::Geen);
}

TEST_F(Druv98ViewKlikTest, TheTimeWishCommandSwitchesOnlyPresentWishes) {
    struct Staat {
        const char* tekst;
        bool aangevinkt;
        bool actief;
    };
    auto expect = [&](const Staat& v) {
        const CDruv98Doc::CMenuStaat m = s.doc.OnUpdateTijdwensenAanUit();
        EXPECT_EQ(m.tekst, v.tekst);
        EXPECT_EQ(m.aangevinkt, v.aangevinkt);
        EXPECT_EQ(m.actief, v.actief);
    };
    expect({"Tijdwensen zijn niet aanwezig", false, false});
    s.doc.OnTijdwensenAanUit();
    EXPECT_EQ(s.tijdwensen.GetState(), CTijdwensDatabase::kGeen);
    // Even setting the active state to false makes the wishes count as present: the state leaves
    // kGeen.
    s.tijdwensen.SetActive(false);
    expect({"Tijdwensen zijn aanwezig, maar niet aktief", false, true});
    s.doc.OnTijdwensenAanUit();
    expect({"Tijdwensen zijn aanwezig en aktief", true, true});
    // A run keeps the tick but disables the command until it is stopped.
    s.doc.OnMakeSchema();
    expect({"Tijdwensen zijn aanwezig en aktief", true, false});
    s.doc.StopRun();
    s.doc.OnTijdwensenAanUit();
    EXPECT_EQ(s.tijdwensen.GetState(), CTijdwensDatabase::kNietActief);
}

TEST_F(Druv98ViewKlikTest, EntryModeRightClicksFixOnlyWhatTheyHit) {
    s.doc.m_schemaModus = 0;
    s.doc.m_docentInvoer = 1;
    s.doc.SetModifiedFlag(false);
    // Beyond the lines, and on the home classes: nothing.
    Rechts(Wi(), afd().GetAantalClusterlijnen() + 1);
    Rechts(afd().m_stamVak->m_nummer, 1);
    EXPECT_FALSE(s.doc.IsModified());
    // A group, a subject's header rows, the "DOCENTEN" cell (row -(P + 3)).
    for (const auto& [kolom, rij] :
         std::vector<std::pair<int, int>>{{Wi(), 1}, {Wi(), -2}, {2, -5}}) {
        // Cleared in each round, else the first click that hits would make the later ones pass
        // too.
        s.doc.SetModifiedFlag(false);
        Rechts(kolom, rij);
        EXPECT_TRUE(s.doc.IsModified()) << kolom << ", " << rij;
    }
}
