// Diagonal clustering, a new subject, the M/V subjects with their backup,
// the absolute maximum, the overview on the clipboard and the QDV box.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/DocumentHulp.h"
#include "document/TempHome.h"
#include "engine/RunFixture.h"
#include "model/Afdeling.h"
#include "model/AfdelingRecord.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Counts the recalculations, each of which starts with the package sort.
class TelRekenwerk : public CIndelerRekenwerk {
  public:
    // The counter belongs to the test, because the object itself is moved into the document and
    // can't be asked afterwards.
    explicit TelRekenwerk(int& teller) : m_teller(teller) {}
    void SortPakketten(CAfdeling& afd, Random& random, const Clock& clock) override {
        ++m_teller;
        // The real sort still runs, so the result of the recalculation is the same as without the
        // counting.
        CIndelerRekenwerk::SortPakketten(afd, random, clock);
    }

  private:
    int& m_teller;
};

class VerderCommandos : public DocumentTest {
  protected:
    // doc is a member of this class, so it is fully built before this body passes it on.
    VerderCommandos() { Richt(doc); }
    CAfdeling& Afd() { return doc.GetAfdeling(); }

    // s home classes on lines 1..s and a cluster subject beside them; the
    // students alternate boy and girl over the home classes.
    void MetStamklassen(int s, int lijnen) {
        // Replaces the whole department, so pointers to subjects or students from before this call
        // must not be used after it. The callers keep lijnen above s, which leaves the line of ak
        // free of home classes.
        doc.VervangAfdeling(std::make_unique<CAfdeling>(lijnen, 20, 1));
        Afd().SetAantalStamklassen(s);
        CVak* ak = MaakVak(Afd(), "ak", {lijnen}, 0);
        // Two students for each home class. With s = 3 the classes run 0, 1, 2, 0, 1, 2 against 0,
        // 1, 0, 1, 0, 1 for i % 2, so every class gets both. With an even s each class holds only
        // one of them.
        for (int i = 0; i < 2 * s; ++i)
            MaakLeerling(Afd(), "L" + std::to_string(i), "", i % 2, 100, {{ak, lijnen}}, i % s);
        doc.SetPathName(home.File("4havo.VDC"));
        // Cleared last, so that a set flag afterwards comes from the command under test.
        doc.SetModifiedFlag(false);
    }

    CDruv98Doc doc;
};

}  // namespace

TEST_F(VerderCommandos, DiagonalClusteringGivesEveryGroupALineOfItsOwn) {
    struct Geval {
        int lijnen, naLijnen;
    };
    // The cluster subjects a, b and c have 2 + 3 + 1 = 6 groups. Four lines must grow to 6, while
    // 8 lines are enough and stay.
    for (const Geval& g : std::vector<Geval>{{4, 6}, {8, 8}}) {
        SCOPED_TRACE(g.lijnen);
        doc.VervangAfdeling(std::make_unique<CAfdeling>(g.lijnen, 20, 1));
        CVak* a = MaakVak(Afd(), "a", {1, 3}, 0);
        CVak* b = MaakVak(Afd(), "b", {1, 2, 4}, 0);
        // Class-wide subjects stay where they are.
        CVak* k = MaakVak(Afd(), "k", {2}, 0);
        k->m_klassikaal = 1;
        CVak* c = MaakVak(Afd(), "c", {4}, 0);
        MaakLeerling(Afd(), "L", "", 1, 100, {{a, 1}, {b, 2}}, 0);
        doc.OnDiagonaalClusteren();
        EXPECT_TRUE(ui.ui.Messages().empty());
        EXPECT_EQ(Afd().m_aantalLijnen, g.naLijnen);
        EXPECT_EQ(LijnenVan(a), (std::vector<int>{1, 2}));
        EXPECT_EQ(LijnenVan(b), (std::vector<int>{3, 4, 5}));
        EXPECT_EQ(LijnenVan(c), (std::vector<int>{6}));
        EXPECT_EQ(LijnenVan(k), (std::vector<int>{2}));
        for (int l = 1; l <= Afd().m_aantalLijnen; ++l) {
            // Lines without a group get a mark for the cluster subjects. With 8 lines these are 7
            // and 8; with 6 lines there are none.
            EXPECT_EQ(Afd().m_vastMerk[a->GetNummer()][l], l > 6 ? 1 : 0) << l;
            EXPECT_EQ(c->HasMark(l), l > 6) << l;
        }
        EXPECT_EQ(Afd().GetLeerling(1)->GetCluster(a), 0);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(VerderCommandos, DiagonalClusteringRefusals) {
    // 61 groups.
    doc.VervangAfdeling(std::make_unique<CAfdeling>(61, 20, 1));
    CVak* a = MaakVak(Afd(), "a", {}, 0);
    // One group on every line, all of one subject: the total counts, not the number of subjects.
    for (int l = 1; l <= 61; ++l) a->Place(l);
    doc.OnDiagonaalClusteren();
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{
                                    "Het totaal aantal groepen van de clustervakken is te hoog."});
    EXPECT_FALSE(doc.IsModified());

    // One group: nothing.
    ui.ui.Clear();
    doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 1));
    CVak* b = MaakVak(Afd(), "b", {3}, 0);
    doc.OnDiagonaalClusteren();
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_EQ(LijnenVan(b), std::vector<int>{3});
    EXPECT_FALSE(doc.IsModified());

    // A group with an empty-intersection link.
    MaakVak(Afd(), "c", {1}, 0);
    // Subject c brings the total to two groups. With b alone the command would stop silently, as
    // in the case above, and the refusal would not be reached.
    Afd().m_doorsnedeMerk[b->GetNummer()][3] = 1;
    Afd().SyncVakLijn(b->GetNummer(), 3);
    doc.OnDiagonaalClusteren();
    EXPECT_EQ(ui.ui.Messages(),
              std::vector<std::string>{
                  "Diagonaal clusteren is niet mogelijk met parallellen en/of identieken."});
    EXPECT_EQ(LijnenVan(b), std::vector<int>{3});
}

TEST_F(VerderCommandos, NewSubjectAndItsLimit) {
    CVak* a = MaakVak(Afd(), "a", {1}, 0);
    CLeerling* ll = MaakLeerling(Afd(), "L", "", 1, 100, {{a, 1}}, 0);
    doc.OnAddVak();
    EXPECT_EQ(Afd().GetVakOpPositie(Afd().m_aantalVakken)->GetNaam(), "Nieuw");
    // Adding a subject also clears the clusters the students already had.
    EXPECT_EQ(ll->GetCluster(a), 0);
    EXPECT_TRUE(doc.IsModified());

    while (Afd().m_aantalVakken < CAfdeling::kMaxNieuweVakken) Afd().AddVak();
    // The first command set this cluster to 0, so it is filled again; otherwise the check at the
    // end could not tell a refusal from a reset.
    ll->SetCluster(a, 1);
    doc.SetModifiedFlag(false);
    doc.OnAddVak();
    EXPECT_EQ(Afd().m_aantalVakken, CAfdeling::kMaxNieuweVakken);
    // Counts the messages of the whole test, so the first, accepted command gave none.
    EXPECT_EQ(ui.ui.Messages().size(), 1u);
    // Refused before anything was reset.
    EXPECT_EQ(ll->GetCluster(a), 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(VerderCommandos, MVOnThreeHomeClasses) {
    MetStamklassen(3, 5);
    const std::string reserve = home.File("4havoMVSAVE.VDC");
    EXPECT_EQ(doc.GetMVBackupNaam(), reserve);
    // Taken before the command: the new subjects are expected at the two positions after it, and
    // the backup must hold exactly this number.
    const int vakken = Afd().m_aantalVakken;
    doc.OnMVVakkenToevoegen();
    // An assert, since the next check reads the first message.
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_NE(ui.ui.Messages()[0].find("Er wordt een reserve bestand aangemaakt:\n" + reserve +
                                       "\nWilt u doorgaan?"),
              std::string::npos);

    ASSERT_EQ(Afd().m_aantalVakken, vakken + 2);
    CVak* m = Afd().GetVakOpPositie(vakken + 1);
    CVak* v = Afd().GetVakOpPositie(vakken + 2);
    EXPECT_EQ(m->GetNaam(), "M");
    EXPECT_EQ(v->GetNaam(), "V");
    EXPECT_EQ(LijnenVan(m), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(LijnenVan(v), (std::vector<int>{1, 2, 3}));
    for (int i = 1; i <= Afd().GetAantalLeerlingen(); ++i) {
        const CLeerling* ll = Afd().GetLeerling(i);
        // Any value of m_geslacht other than 0 puts the student in M, and 0 in V, so each student
        // gets exactly one of the two.
        EXPECT_EQ(ll->HasVak(m), ll->m_geslacht != 0) << i;
        EXPECT_EQ(ll->HasVak(v), ll->m_geslacht == 0) << i;
    }
    const CKoppelTabel& tabel = Afd().m_doorsnedeKoppelingen;
    // Each new subject is linked with the home classes on every pair of different lines: 3 * 3 - 3
    // = 6 pairs, and 12 for M and V together.
    EXPECT_EQ(tabel.GetAantal(), 12);
    const int stam = Afd().m_stamVak->GetNummer();
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            for (const CVak* x : {m, v})
                EXPECT_EQ(tabel.HasKoppel(stam, x->GetNummer(), a, b), a != b) << a << b;
    EXPECT_TRUE(Afd().m_stamVak->HasMark(1));
    EXPECT_TRUE(m->HasMark(2));
    EXPECT_EQ(doc.m_parallelStap3, 1);
    EXPECT_TRUE(doc.IsModified());

    // The backup holds the department as it was.
    CDruv98Doc terug;
    // Read back into a second document, so the changed one stays in place for the checks below. It
    // is read before the second run, which has the same path and so the same backup name.
    ASSERT_TRUE(terug.OnOpenDocument(reserve));
    EXPECT_EQ(terug.GetAfdeling().m_aantalVakken, vakken);
    EXPECT_EQ(terug.GetAfdeling().m_doorsnedeKoppelingen.GetAantal(), 0);

    // Again: a second pair.
    doc.OnMVVakkenToevoegen();
    // The command doesn't look for an existing M and V; it adds two more subjects with the same
    // names.
    EXPECT_EQ(Afd().m_aantalVakken, vakken + 4);
    EXPECT_EQ(Afd().GetVakOpPositie(vakken + 3)->GetNaam(), "M");
}

TEST_F(VerderCommandos, MVRefusals) {
    // extraVakken is the total number of subjects to fill up to, not a number to add. melding
    // tells whether the last message is a refusal or failure (true) or still the question (false).
    struct Geval {
        const char* naam;
        int stamklassen, lijnen, extraVakken;
        std::string pad;
        MessageAnswer antwoord;
        bool melding;
    };
    const std::vector<Geval> gevallen = {
        {"119 vakken", 2, 4, 119, "", MessageAnswer::Yes, true},
        {"21 stamklassen", 21, 22, 0, "", MessageAnswer::Yes, true},
        {"geen reserve", 3, 5, 0, "/geen/map/4havo.VDC", MessageAnswer::Yes, true},
        {"nee", 3, 5, 0, "", MessageAnswer::No, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        MetStamklassen(g.stamklassen, g.lijnen);
        while (Afd().m_aantalVakken < g.extraVakken) Afd().AddVak();
        if (!g.pad.empty()) doc.SetPathName(g.pad);
        doc.SetModifiedFlag(false);
        doc.UpdateAfdeling(true);
        // Taken after UpdateAfdeling, so whatever that call changes is not held against the
        // command.
        const std::vector<std::vector<int>> plaatsing = Plaatsing(Afd());
        const int vakken = Afd().m_aantalVakken;
        ui.ui.Clear();
        ui.ui.QueueAnswer(g.antwoord);
        doc.OnMVVakkenToevoegen();
        const std::vector<std::string> meldingen = ui.ui.Messages();
        ASSERT_FALSE(meldingen.empty());
        // The refusals come before the question, the missing backup after.
        EXPECT_EQ(meldingen.back().find("Wilt u doorgaan?") == std::string::npos, g.melding);
        EXPECT_EQ(Afd().m_aantalVakken, vakken);
        EXPECT_EQ(Afd().m_doorsnedeKoppelingen.GetAantal(), 0);
        EXPECT_EQ(Plaatsing(Afd()), plaatsing);
        EXPECT_FALSE(doc.IsModified());
        // The first student still has ak on the last line, so a refused command has not cleared
        // the clusters either.
        EXPECT_EQ(Afd().GetLeerling(1)->GetCluster(Afd().FindVak("ak")), g.lijnen);
    }
}

// A document read from a former-format file keeps its backup as a VDC file
// beside it, which opens as the department before the change.
TEST_F(VerderCommandos, MVBackupOfAQdvDocument) {
    MetStamklassen(2, 4);
    doc.SetPathName(home.File("oud.QDV"));
    doc.OnMVVakkenToevoegen();
    // With two home classes there are 2 * 2 - 2 = 2 pairs of different lines for each new subject,
    // so 4 in all.
    EXPECT_EQ(Afd().m_doorsnedeKoppelingen.GetAantal(), 4);
    CDruv98Doc terug;
    ASSERT_TRUE(terug.OnOpenDocument(home.File("oudMVSAVE.VDC")));
    EXPECT_EQ(terug.GetAfdeling().m_aantalVakken, Afd().m_aantalVakken - 2);
}

TEST_F(VerderCommandos, MVBackupNames) {
    struct Geval {
        std::string pad, reserve;
    };
    const std::string map = home.path() + "/";
    // The suffix goes before the extension. A vdc extension keeps its case, QDV becomes VDC, and a
    // name without extension gets VDC. A document without a path gets a backup in the home folder.
    for (const Geval& g : std::vector<Geval>{{map + "a/4havo.vdc", map + "a/4havoMVSAVE.vdc"},
                                             {map + "oud.QDV", map + "oudMVSAVE.VDC"},
                                             {map + "zonder", map + "zonderMVSAVE.VDC"},
                                             {"", map + "MVSAVE.VDC"}}) {
        doc.SetPathName(g.pad);
        EXPECT_EQ(doc.GetMVBackupNaam(), g.reserve) << g.pad;
    }
}

TEST_F(VerderCommandos, AbsoluteMaximumClipboardAndQdv) {
    MaakVak(Afd(), "ak", {1, 2}, 0);
    doc.OnAbsoluutMaximumGroepen();
    EXPECT_TRUE(doc.OnUpdateAbsoluutMaximumGroepen());
    // The second call switches the option off again, so the clipboard part below runs with it off.
    // Neither call counts as a change of the document.
    doc.OnAbsoluutMaximumGroepen();
    EXPECT_FALSE(doc.OnUpdateAbsoluutMaximumGroepen());
    EXPECT_FALSE(doc.IsModified());

    int berekeningen = 0;
    doc.SetRekenwerk(std::make_unique<TelRekenwerk>(berekeningen));
    // Clears the counts of the setup, so that the check on updates sees the clipboard command
    // only.
    views = TViews{};
    doc.OnPlaatsOpClipboard();
    EXPECT_EQ(berekeningen, 1);
    EXPECT_EQ(views.updates, 0);
    EXPECT_FALSE(doc.IsModified());
    std::string rapport;
    MaakRapport(Afd(), rapport);
    // Without this check two empty texts would count as equal below.
    EXPECT_FALSE(rapport.empty());
    EXPECT_EQ(ui.ui.clipboard(), rapport);

    doc.OnShowQdvExtension();
    // The list holds all messages of the test, so the commands above gave none.
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{"QDV"});
}
