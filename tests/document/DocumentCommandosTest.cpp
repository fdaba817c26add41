// The commands that run an engine on the user-interface thread: the
// assignment of all students, teacher entry with its placement, and Maximaal
// Klassikaal; and a placed document through its file.

#include <gtest/gtest.h>

#include "document/DocumentHulp.h"
#include "document/EigStore.h"
#include "document/TempHome.h"
#include "engine/MaxKlassikaalDialogen.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Home class A on line 1; wi on lines 2 and 3, ec on 2, ak on 4, two hours
// each. JAN teaches wi and ec, PIET wi and ak: ec2 and wi2 meet, so JAN must
// take wi3 and PIET wi2.
class DocumentCommandos : public ::testing::Test {
  protected:
    void SetUp() override {
        doc.SetViews(&views);
        doc.SeedRandom(11);
        doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 1));
        CAfdeling& afd = doc.GetAfdeling();
        wi = MaakVak(afd, "wi", {2, 3}, 1);
        ec = MaakVak(afd, "ec", {2}, 1);
        ak = MaakVak(afd, "ak", {4}, 1);
        for (CVak* v : {wi, ec, ak}) afd.InitVakNormen(v);
        for (auto vakken : std::vector<std::vector<CVak*>>{
                 {wi, ec}, {wi, ak}, {ec, ak}, {wi, ec, ak}, {wi, ak}}) {
            std::vector<std::pair<CVak*, int>> paren;
            for (CVak* v : vakken) paren.push_back({v, 0});
            MaakLeerling(afd, "L", "", 1, 100, paren, 0);
        }
        VoegHouderToe(doc.GetDocenten(), "JAN", {{wi->m_nummer, 0}, {ec->m_nummer, 0}});
        VoegHouderToe(doc.GetDocenten(), "PIET", {{wi->m_nummer, 0}, {ak->m_nummer, 0}});
        ui.ui.Clear();
    }

    // The group each teacher's slot of the subject got.
    int Groep(const std::string& code, const CVak* vak) {
        for (const THouderSlots& h : Houders(doc.GetDocenten()))
            if (h.code == code)
                for (auto [v, g] : h.slots)
                    if (v == vak->m_nummer) return g;
        return -1;
    }

    // No two groups of one teacher meet under the rest-cluster plan.
    ::testing::AssertionResult LeraarsBotsenNiet() {
        RestCSOP& rest = doc.GetRestclusters();
        rest.BuildEqualGroupTable();
        for (const THouderSlots& h : Houders(doc.GetDocenten()))
            for (std::size_t a = 0; a < h.slots.size(); ++a)
                for (std::size_t b = a + 1; b < h.slots.size(); ++b) {
                    const int ga = rest.GetGroepNummer(h.slots[a].first, h.slots[a].second);
                    const int gb = rest.GetGroepNummer(h.slots[b].first, h.slots[b].second);
                    if (!rest.IsCompatibel(ga, gb))
                        return ::testing::AssertionFailure() << h.code << "'s groups meet";
                }
        return ::testing::AssertionSuccess();
    }

    int Notices(const std::string& deel) const {
        int n = 0;
        for (const auto& s : ui.ui.shown())
            n += s.kind == "notice" && s.text.find(deel) != std::string::npos;
        return n;
    }

    TempHome home;
    ScopedScriptedUi ui;
    TViews views;
    CDruv98Doc doc;
    CVak* wi = nullptr;
    CVak* ec = nullptr;
    CVak* ak = nullptr;
};

}  // namespace

TEST_F(DocumentCommandos, AssignAllStudents) {
    doc.m_pakketWijzigen = 1;
    doc.AssignAllLeerlingen();
    EXPECT_EQ(doc.GetAfdeling().GetLeerling(1)->GetCluster(wi), 0);

    doc.m_pakketWijzigen = 0;
    doc.AssignAllLeerlingen();
    const CAfdeling& afd = doc.GetAfdeling();
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
    EXPECT_EQ(afd.GetLeerling(4)->GetCluster(wi), 3);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.updates, 1);
    EXPECT_TRUE(doc.GetRestclusters().IsComputed());
    // Every line meets every other through some student: six quarps.
    EXPECT_EQ(doc.GetNettoRoosterbreedte(), 6);

    // While a run works on the solver nothing is rebuilt under it: the
    // width is that of the plan last published.
    doc.GetAfdeling().SetMakingSchema(true);
    doc.ClearRestclusterFlags();
    EXPECT_EQ(doc.GetNettoRoosterbreedte(), 6);
    EXPECT_FALSE(doc.GetRestclusters().IsComputed());
    doc.GetAfdeling().SetMakingSchema(false);
    EXPECT_EQ(doc.GetNettoRoosterbreedte(), 6);
    EXPECT_TRUE(doc.GetRestclusters().IsComputed());
}

TEST_F(DocumentCommandos, TeacherEntryPlacesTheTeachersOnce) {
    doc.AssignAllLeerlingen();
    doc.SetModifiedFlag(false);
    views.updates = 0;
    doc.m_pakketWijzigen = 1;
    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docentInvoer, 0);
    doc.m_pakketWijzigen = 0;

    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docentInvoer, 1);
    EXPECT_EQ(doc.m_schemaModus, 0);
    EXPECT_EQ(doc.m_docOk, 1);
    EXPECT_EQ(Groep("JAN", wi), 3);
    EXPECT_EQ(Groep("JAN", ec), 2);
    EXPECT_EQ(Groep("PIET", wi), 2);
    EXPECT_EQ(Groep("PIET", ak), 4);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.updates, 1);
    // The first attempt fitted the plan: no notice, the width kept.
    EXPECT_EQ(Notices(""), 0);
    EXPECT_EQ(doc.GetNettoRoosterbreedte(), 6);
    EXPECT_TRUE(LeraarsBotsenNiet());
    const auto shown = ui.ui.shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().kind, "pleasewait");
    EXPECT_NE(shown.front().text.find("docenten worden toegewezen"), std::string::npos);

    // Again: the mode ends, and a valid placement is not made again.
    ui.ui.Clear();
    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docentInvoer, 0);
    EXPECT_EQ(doc.m_schemaModus, 1);
    EXPECT_EQ(doc.m_docOk, 1);
    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docentInvoer, 1);
    EXPECT_TRUE(ui.ui.shown().empty());
}

TEST_F(DocumentCommandos, EscapeEndsThePlacementWithoutAValidOne) {
    doc.AssignAllLeerlingen();
    for (int i = 0; i < 10; ++i) ui.ui.QueueEscape(true);
    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docentInvoer, 1);
    EXPECT_EQ(doc.m_docOk, 0);
    EXPECT_EQ(Notices("Plaatsing van docenten is niet mogelijk bij dit clusterschema."), 1);
}

// Unassigned students leave the lines free of each other: the greedy plan
// puts all of them on two quarps, and no teacher fits. A repetition places
// the teachers on a fresh plan and the plan kept is computed around them.
TEST_F(DocumentCommandos, ARepetitionKeepsItsPlanWithItsPlacement) {
    doc.UpdateAfdeling(true);
    ASSERT_EQ(doc.GetNettoRoosterbreedte(), 2);
    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docOk, 1);
    EXPECT_EQ(Groep("JAN", wi), 3);
    EXPECT_EQ(Groep("PIET", wi), 2);
    RestCSOP& rest = doc.GetRestclusters();
    EXPECT_TRUE(rest.IsComputed());
    EXPECT_TRUE(rest.IsDocOk());
    // Line 2 meets both teachers' other lines; lines 3 and 4 may share.
    EXPECT_EQ(doc.GetNettoRoosterbreedte(), 4);
    EXPECT_TRUE(LeraarsBotsenNiet());
    EXPECT_EQ(Notices("vergroot worden van 2 naar 4"), 1);
    EXPECT_EQ(Notices("Eerste poging"), 1);
}

// Escape in the second repetition ends the repetitions; that attempt's plan
// knew no valid teachers, and the plan put back must know them again.
TEST_F(DocumentCommandos, APlanPutBackReckonsWithItsTeachers) {
    doc.UpdateAfdeling(true);
    // These placements are small enough to ask for Escape once each.
    ui.ui.QueueEscape(false);
    ui.ui.QueueEscape(false);
    for (int i = 0; i < 10; ++i) ui.ui.QueueEscape(true);
    doc.OnDocentenInvoeren();
    EXPECT_EQ(doc.m_docOk, 1);
    EXPECT_EQ(Groep("JAN", wi), 3);
    EXPECT_TRUE(doc.GetRestclusters().IsComputed());
    EXPECT_TRUE(doc.GetRestclusters().IsDocOk());
    EXPECT_EQ(doc.GetNettoRoosterbreedte(), 4);
    EXPECT_TRUE(LeraarsBotsenNiet());
}

TEST_F(DocumentCommandos, PlacedTeachersComeBackFromTheFile) {
    doc.AssignAllLeerlingen();
    doc.OnDocentenInvoeren();
    ASSERT_EQ(doc.m_docOk, 1);
    DocLokCSOP& docenten = doc.GetDocenten();
    docenten.SetGroepNaam(wi->m_nummer, docenten.PositieInVak(wi->m_nummer, 3), "JAN");
    DocLokCSOP& lokalen = doc.GetLokalen();
    VoegHouderToe(lokalen, "L1", {{ak->m_nummer, 4}, {ec->m_nummer, 2}});
    lokalen.SetGroepNaam(ec->m_nummer, lokalen.PositieInVak(ec->m_nummer, 2), "L1");

    ManualClock klok(1700000000);
    doc.SetClock(&klok);
    const std::vector<std::uint8_t> bytes = Bewaar(doc);
    CDruv98Doc terug;
    terug.SetClock(&klok);
    const CVdcLeesUitkomst u = terug.LeesDocument(bytes.data(), bytes.size(), false);
    ASSERT_TRUE(u.Gelukt()) << u.detail << " at " << u.positie;
    ExpectGelijk(doc, terug);
    EXPECT_EQ(Houders(terug.GetDocenten()), Houders(docenten));
    EXPECT_EQ(terug.GetDocenten().GetVasteCode(wi->m_nummer, 3), "JAN");
    EXPECT_EQ(terug.GetLokalen().GetVasteCode(ec->m_nummer, 2), "L1");
    EXPECT_EQ(terug.GetDocenten().GetVasteCode(wi->m_nummer, 2), "");
    // The plan of the opened document reckons with the valid teachers.
    EXPECT_TRUE(terug.GetRestclusters().IsDocOk());
    EXPECT_EQ(Bewaar(terug), bytes);
}

TEST_F(DocumentCommandos, MaximaalKlassikaalRefusals) {
    CAfdeling& afd = doc.GetAfdeling();
    doc.m_pakketWijzigen = 1;
    doc.OnMaximaalKlassikaal();
    EXPECT_TRUE(ui.ui.shown().empty());
    doc.m_pakketWijzigen = 0;

    afd.m_klassenclusterMaken = true;
    doc.OnMaximaalKlassikaal();
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0].rfind("'Maximaal klassikaal' kan niet gebruikt worden", 0), 0u);
    afd.m_klassenclusterMaken = false;

    // Without a home-class subject the engine refuses, and nothing was shown
    // of its dialog.
    afd.m_stamVak = nullptr;
    doc.OnMaximaalKlassikaal();
    ASSERT_EQ(ui.ui.Messages().size(), 2u);
    EXPECT_NE(ui.ui.Messages()[1].find("oude Vorn versie"), std::string::npos);
    for (const auto& s : ui.ui.shown()) EXPECT_NE(s.kind, "dialog");
    EXPECT_FALSE(doc.IsModified());
}

// Two home classes and groups that can each be a whole class: the dialog's
// search runs until Escape, and the best links found stay.
TEST(DocumentMaximaalKlassikaal, RunsInItsDialogUntilEscape) {
    TempHome home;
    ScopedScriptedUi ui;
    CEigStore store;
    store.SetInt("DEFAULTMAXBLAUWGEWICHT", 700, -1, '/');
    TViews views;
    CDruv98Doc doc(CDocumentOmgeving{&store, nullptr});
    doc.SetViews(&views);
    doc.SeedRandom(5);
    doc.VervangAfdeling(std::make_unique<CAfdeling>(5, 20, 1));
    CAfdeling& afd = doc.GetAfdeling();
    afd.SetAantalStamklassen(2);
    CVak* ne = MaakVak(afd, "ne", {3, 4}, 1);
    CVak* en = MaakVak(afd, "en", {3, 4}, 1);
    CVak* fa = MaakVak(afd, "fa", {5}, 1);
    for (CVak* v : {ne, en, fa}) afd.InitVakNormen(v);
    for (int i = 0; i < 8; ++i) {
        std::vector<std::pair<CVak*, int>> vakken{{ne, 0}, {en, 0}};
        if (i < 3) vakken.push_back({fa, 0});
        MaakLeerling(afd, "L", "", 1, 100, vakken, 0);
    }
    doc.UpdateAfdeling(true);

    // Closed without a search: nothing changed, the weights written.
    ui.ui.QueueDialog([](DialogData&) { return false; });
    doc.OnMaximaalKlassikaal();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(afd.m_identiekKoppelingen->GetAantal(), 0);
    std::int32_t w = 0;
    ASSERT_TRUE(doc.m_mkLijst1.Lookup("ne3", w));
    EXPECT_EQ(w, 700);
    ASSERT_TRUE(doc.m_mkLijst2.Lookup("fa", w));
    EXPECT_EQ(w, 700);

    for (int i = 0; i < 40; ++i) ui.ui.QueueEscape(false);
    ui.ui.QueueEscape(true);
    ui.ui.QueueDialog([](DialogData& d) {
        static_cast<CMaxKlassikaalDlgData&>(d).OnMaak(false);
        return true;
    });
    views.updates = 0;
    doc.OnMaximaalKlassikaal();
    EXPECT_GE(afd.m_identiekKoppelingen->GetAantal(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
    EXPECT_TRUE(afd.IsGesorteerd());
    EXPECT_TRUE(doc.GetRestclusters().IsComputed());
    EXPECT_GE(views.updates, 1);
}
