#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stop_token>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "engine/PlaatsDocLok.h"
#include "engine/RunContext.h"
#include "model/AfdelingFixture.h"
#include "model/TekstHulp.h"
#include "model/TijdwensDatabase.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// The identity plan: every group on a quarp of its own per line, so two
// groups meet exactly when they share a cluster line; class-wide groups meet
// nothing. strijdig makes every two different groups meet.
class LijnGroepen : public DocLokGroepen {
  public:
    explicit LijnGroepen(const CAfdeling& afd) : m_afd(afd) {}
    void BuildEqualGroupTable() override { ++builds; }
    int GetGroepNummer(int vak, int lijn) const override { return vak * 100 + lijn; }
    bool IsCompatibel(int a, int b) const override {
        if (strijdig) return false;
        if (m_afd.VindVakNummer(a / 100)->IsKlassikaal()) return true;
        if (m_afd.VindVakNummer(b / 100)->IsKlassikaal()) return true;
        return a % 100 != b % 100;
    }
    bool strijdig = false;
    int builds = 0;

  private:
    const CAfdeling& m_afd;
};

// A clock whose millisecond reading moves on by one at every read.
class TikKlok : public Clock {
  public:
    std::int64_t Seconds() const override { return m_ms / 1000; }
    std::int64_t Milliseconds() const override { return ++m_ms; }
    mutable std::int64_t m_ms = 0;
};

struct Groep {
    int vak;
    int lijn;
    bool operator<(const Groep& o) const { return std::tie(vak, lijn) < std::tie(o.vak, o.lijn); }
    bool operator==(const Groep& o) const { return vak == o.vak && lijn == o.lijn; }
};

// Per holder code, its groups in the current (or the given) state.
std::map<std::string, std::set<Groep>> Groepen(const DocLokCSOP& sop,
                                               const CSOPState* gegeven = nullptr) {
    std::map<std::string, std::set<Groep>> uit;
    const auto& state =
        static_cast<const DocLokCSOPState&>(gegeven ? *gegeven : *sop.GetDocLokCurrent());
    for (int h = 1; h <= sop.GetAantalHouders(); ++h) {
        const DocLokHouder& houder = sop.GetHouder(h);
        for (int s = 0; s < houder.m_aantal; ++s)
            uit[houder.m_code].insert({houder.GetVak(s), state.GetGroep(h, s)});
    }
    return uit;
}

// Every group of every subject held once, and no holder on two groups of one
// line (class-wide subjects aside).
::testing::AssertionResult GeldigePlaatsing(const CAfdeling& afd, const DocLokCSOP& sop) {
    std::map<Groep, int> gehouden;
    for (const auto& [code, groepen] : Groepen(sop)) {
        std::set<int> lijnen;
        for (const Groep& g : groepen) {
            ++gehouden[g];
            if (g.lijn == 0) return ::testing::AssertionFailure() << code << " has an empty slot";
            if (afd.VindVakNummer(g.vak)->IsKlassikaal()) continue;
            if (!lijnen.insert(g.lijn).second)
                return ::testing::AssertionFailure() << code << " clashes on line " << g.lijn;
        }
    }
    for (const auto& [g, n] : gehouden)
        if (n != 1) return ::testing::AssertionFailure() << "group held " << n << " times";
    return ::testing::AssertionSuccess();
}

class DocLokTest : public ::testing::Test {
  protected:
    DocLokTest() : b(4), groepen(b.afd()), sop(b.afd(), "docenten") {
        sop.SetGroepen(&groepen);
        sop.Setup();
    }

    void Houder(const std::string& code, std::initializer_list<CVak*> vakken) {
        for (CVak* v : vakken)
            sop.VoegPlaatsingToe(code, v->GetNummer(), 0, *sop.GetDocLokCurrent());
    }
    bool Plaats(unsigned seed = 1) {
        Random random(seed);
        return sop.Plaats(CRunContext(random, klok, stop.get_token()), false, melding);
    }
    int LijnVan(const std::string& code, CVak* vak) {
        const auto groepen = Groepen(sop);
        const auto it = groepen.find(code);
        if (it == groepen.end()) return -1;
        for (const Groep& g : it->second)
            if (g.vak == vak->GetNummer()) return g.lijn;
        return -1;
    }

    ScopedScriptedUi ui;
    AfdelingBouwer b;
    ManualClock klok;
    std::stop_source stop;
    LijnGroepen groepen;
    DocLokCSOP sop;
    std::string melding;
};

// Two teachers each take a group of wi and of ne, both on lines 1 and 2:
// whoever takes wi on line 1 must take ne on line 2.
TEST_F(DocLokTest, PlacementAvoidsClashesForEverySeed) {
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ne = b.Vak("ne", {1, 2});
    CVak* en = b.Vak("en", {3});
    Houder("A", {wi, ne});
    Houder("B", {wi, ne});
    Houder("C", {en});
    std::set<int> lijnen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        ASSERT_TRUE(Plaats(seed)) << melding;
        EXPECT_TRUE(GeldigePlaatsing(b.afd(), sop)) << "seed " << seed;
        lijnen.insert(LijnVan("A", wi));
        // The search itself, before the free holder came back, had no clash.
        const auto gezocht = Groepen(sop, sop.GetBest());
        EXPECT_NE(gezocht.at("A"), (std::set<Groep>{{wi->GetNummer(), 1}, {ne->GetNummer(), 1}}));
        EXPECT_NE(gezocht.at("A"), (std::set<Groep>{{wi->GetNummer(), 2}, {ne->GetNummer(), 2}}));
    }
    EXPECT_EQ(lijnen, (std::set<int>{1, 2}));  // both solutions occur
    // C cannot clash whatever it gets: it left the search and came back last.
    EXPECT_EQ(sop.GetAantalVrijeHouders(), 1);
    EXPECT_EQ(sop.GetHouder(sop.GetAantalHouders()).m_code, "C");
    EXPECT_GT(groepen.builds, 0);
}

TEST_F(DocLokTest, ImpossiblePlacementNamesOnlyTheSubjectThatFailed) {
    CVak* wi = b.Vak("wi", {1});
    CVak* ne = b.Vak("ne", {1});
    CVak* en = b.Vak("en", {1});
    Houder("A", {wi, en});
    Houder("B", {ne, en});  // en has one group; B's slot is surplus
    EXPECT_FALSE(Plaats());
    // wi and ne went well (B and C take them); en then clashes for A.
    EXPECT_NE(melding.find("Er zijn vakken met te veel docenten. \nTussen haakjes is aangegeven "
                           "welke docenten geschrapt zijn: en (B) "),
              std::string::npos)
        << melding;
    EXPECT_NE(melding.find("Toewijzing van docenten blijkt niet mogelijk. Voor de volgende vakken "
                           "gaat het goed:\n wi ne. \nVoor het vak en is daarna de toewijzing niet "
                           "meer mogelijk."),
              std::string::npos)
        << melding;
}

TEST_F(DocLokTest, FixedCodesAreKept) {
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ne = b.Vak("ne", {1, 2});
    Houder("A", {wi, ne});
    Houder("B", {wi, ne});
    // ne on line 1 (position 0) belongs to A: A then takes wi on line 2.
    sop.SetGroepNaam(ne->GetNummer(), sop.PositieInVak(ne->GetNummer(), 1), "A");
    for (unsigned seed = 1; seed <= 6; ++seed) {
        ASSERT_TRUE(Plaats(seed)) << melding;
        EXPECT_EQ(LijnVan("A", ne), 1);
        EXPECT_EQ(LijnVan("A", wi), 2);
        EXPECT_TRUE(sop.CheckVast(ne->GetNummer(), *sop.GetDocLokCurrent(), false));
    }
    // A code that no holder has cannot be kept.
    sop.SetGroepNaam(wi->GetNummer(), 0, "X");
    EXPECT_FALSE(Plaats());
}

TEST_F(DocLokTest, FixedCodeOfAFreeHolderIsKeptByTheFinalAssignment) {
    CVak* wi = b.Vak("wi", {1, 2, 3});
    CVak* ne = b.Vak("ne", {1, 2});
    Houder("A", {wi, ne});                      // not free: wi and ne meet on lines 1 and 2
    Houder("F", {wi});                          // free
    Houder("G", {wi});                          // free
    Houder("B", {ne});                          // free
    sop.SetGroepNaam(wi->GetNummer(), 2, "F");  // wi on line 3
    for (unsigned seed = 1; seed <= 6; ++seed) {
        ASSERT_TRUE(Plaats(seed)) << melding;
        EXPECT_EQ(LijnVan("F", wi), 3);
        EXPECT_TRUE(GeldigePlaatsing(b.afd(), sop));
    }
    EXPECT_EQ(sop.GetAantalVrijeHouders(), 3);
}

TEST_F(DocLokTest, WithoutAPlanEveryHolderIsFree) {
    sop.SetGroepen(nullptr);  // any two different groups are compatible
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* kl = b.Vak("kl", {});
    kl->ClearPlacement();  // class-wide: one group per stamklas
    b.Stamklassen(2);
    Houder("A", {wi, kl});
    Houder("B", {wi, kl});
    ASSERT_TRUE(Plaats()) << melding;
    EXPECT_EQ(sop.GetAantalVrijeHouders(), 2);
    const auto g = Groepen(sop);
    EXPECT_EQ(g.at("A").size() + g.at("B").size(), 4u);
    for (const auto& [code, groepen] : g)
        for (const Groep& gr : groepen) EXPECT_NE(gr.lijn, 0) << code;
}

TEST_F(DocLokTest, MissingAndSurplusSlotsAreReportedAndTheNoticesCanBeSilenced) {
    CVak* wi = b.Vak("wi", {1, 2, 3});
    CVak* ne = b.Vak("ne", {1});
    b.Stamklassen(3);  // stam has groups but no holders: never reported
    Houder("A", {wi, ne});
    Houder("B", {ne});
    ui.ui.QueueAnswer(MessageAnswer::Cancel);  // "OK, laat deze mededeling voorlopig weg."
    Random random(1);
    bool ok = false;
    const std::string m =
        sop.BouwProbleem(*sop.GetDocLokCurrent(), true, CRunContext(random, klok), ok);
    EXPECT_EQ(m,
              "Er zijn vakken met te weinig docenten, te weten: wi (2) "
              "Er zijn vakken met te veel docenten. \nTussen haakjes is aangegeven welke docenten "
              "geschrapt zijn: ne (B) ");
    // B lost its only slot and with it its place in the list.
    EXPECT_EQ(sop.GetAantalHouders(), 1);
    std::vector<ScriptedUserInterface::Shown> notices;
    for (const auto& s : ui.ui.shown())
        if (s.kind == "notice") notices.push_back(s);
    ASSERT_EQ(notices.size(), 1u);  // the second was left out
    EXPECT_EQ(notices[0].caption, "Te weinig docenten");
    EXPECT_EQ(notices[0].text, "wi (2) ");
    EXPECT_FALSE(sop.GetToonMeldingen());
}

TEST_F(DocLokTest, TimeWishesAreHonouredOnlyWhenTheDatabaseIsActive) {
    // Line hours: 1 on lines 1 and 2, 3 on line 3 (gs). Teacher A has two
    // free hours, so of A's options (wi 1 + ne 3, wi 2 + ne 1) only the
    // second fits.
    CVak* wi = b.Vak("wi", {1, 2}, 1);
    CVak* ne = b.Vak("ne", {1, 3}, 1);
    CVak* gs = b.Vak("gs", {3}, 3);
    Houder("A", {wi, ne});
    Houder("B", {wi, ne});
    Houder("C", {gs});
    CTijdwensDatabase db;
    db.SetIedereDagGelijk(true);
    db.SetAantalDagen(5);
    db.SetFrame(0, {1, 4, 5, 8});
    db.ApplyDagIndelingen();
    db.SetNiveau(CTijdwensDatabase::kUurNiveau);
    CDocentTijdwens& a = db.FindOrAddDocent("a");  // codes match without regard to case
    a.GetDag(0).Set("00111111");
    for (int d = 1; d < 5; ++d) a.GetDag(d).Set("11111111");
    db.FindOrAddDocent("c");  // free all week
    sop.SetTijdwensDatabase(&db);

    db.SetActive(true);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ASSERT_TRUE(Plaats(seed)) << melding;
        EXPECT_EQ(LijnVan("A", wi), 2);
        EXPECT_EQ(LijnVan("A", ne), 1);
    }
    // The database's own marks are not the run's.
    EXPECT_EQ(a.GetMark(), 0);

    db.SetActive(false);
    std::set<int> lijnen;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ASSERT_TRUE(Plaats(seed)) << melding;
        lijnen.insert(LijnVan("A", wi));
    }
    EXPECT_EQ(lijnen, (std::set<int>{1, 2}));

    // No teacher can give gs its three hours when C has two free ones.
    db.SetActive(true);
    CDocentTijdwens& c = db.FindOrAddDocent("c");
    c.GetDag(0).Set("00111111");
    for (int d = 1; d < 5; ++d) c.GetDag(d).Set("11111111");
    EXPECT_FALSE(Plaats());
}

TEST_F(DocLokTest, SameSeedAndClockGiveTheSameResult) {
    CVak* wi = b.Vak("wi", {1, 2, 3});
    CVak* ne = b.Vak("ne", {1, 2, 4});
    CVak* en = b.Vak("en", {2, 3, 4});
    for (const char* code : {"A", "B", "C"}) Houder(code, {wi, ne, en});
    std::vector<std::map<std::string, std::set<Groep>>> uitkomsten;
    for (int keer = 0; keer < 2; ++keer) {
        DocLokCSOP ander(b.afd(), "docenten");
        ander.SetGroepen(&groepen);
        ander.Setup();
        for (const char* code : {"A", "B", "C"})
            for (CVak* v : {wi, ne, en})
                ander.VoegPlaatsingToe(code, v->GetNummer(), 0, *ander.GetDocLokCurrent());
        Random random(7);
        ASSERT_TRUE(ander.Plaats(CRunContext(random, klok), false, melding));
        EXPECT_TRUE(GeldigePlaatsing(b.afd(), ander));
        uitkomsten.push_back(Groepen(ander));
    }
    EXPECT_EQ(uitkomsten[0], uitkomsten[1]);
}

TEST_F(DocLokTest, EscapeAndTheStopEndTheSearch) {
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ne = b.Vak("ne", {1, 2});
    Houder("A", {wi, ne});
    Houder("B", {wi, ne});
    sop.SetEscapePollen(true);
    ui.ui.QueueEscape(true);
    EXPECT_FALSE(Plaats());
    EXPECT_EQ(melding.find("blijkt niet mogelijk"), std::string::npos) << melding;

    sop.SetEscapePollen(false);
    stop.request_stop();
    EXPECT_FALSE(Plaats());
    Random random(1);
    bool ok = true;
    sop.BouwProbleem(*sop.GetDocLokCurrent(), false, CRunContext(random, klok, stop.get_token()),
                     ok);
    EXPECT_FALSE(ok);  // the quick assignment stops too
    stop = std::stop_source();
    EXPECT_TRUE(Plaats());
}

TEST_F(DocLokTest, QuickAssignmentEndsAtItsLimitAndWhenExhausted) {
    // Ten subjects of four groups each, all fixed to a code nobody has: the
    // pass can never succeed and would visit 24^10 distributions.
    std::vector<CVak*> vakken;
    for (int i = 0; i < 10; ++i) {
        vakken.push_back(b.Vak("v" + std::to_string(i), {1, 2, 3, 4}));
        for (const char* code : {"A", "B", "C", "D"}) Houder(code, {vakken.back()});
    }
    sop.SetGroepNaam(vakken.back()->GetNummer(), 0, "X");
    TikKlok tik;
    sop.SetSnelLimiet(200);
    Random random(1);
    bool ok = true;
    sop.BouwProbleem(*sop.GetDocLokCurrent(), false, CRunContext(random, tik), ok);
    EXPECT_FALSE(ok);
    EXPECT_LT(tik.m_ms, 1000);

    // On a clock that stands still the pass ends when it has tried every
    // distribution of the last subject and gone back past the first.
    sop.SetGroepNaam(vakken.back()->GetNummer(), 0, "");
    sop.SetGroepNaam(vakken.front()->GetNummer(), 0, "X");
    sop.BouwProbleem(*sop.GetDocLokCurrent(), false, CRunContext(random, klok), ok);
    EXPECT_FALSE(ok);
}

TEST_F(DocLokTest, DistributionsCycleThroughEveryArrangementOnce) {
    // wi has four groups; A takes two, B and C one each: 4! / 2! = 12.
    CVak* wi = b.Vak("wi", {1, 2, 3, 4});
    Houder("A", {wi, wi});
    Houder("B", {wi});
    Houder("C", {wi});
    Random random(3);
    bool ok = false;
    DocLokCSOPState& state = *sop.GetDocLokCurrent();
    sop.BouwProbleem(state, false, CRunContext(random, klok), ok);
    sop.BouwIndex();
    DocLokCSOPState start(sop);
    start.CopyFrom(state);
    const unsigned positie = wi->GetPositie();
    std::set<std::vector<int>> gezien;
    int stappen = 0;
    do {
        std::vector<int> houders;
        for (int l = 1; l <= 4; ++l) {
            int slot = 0;
            houders.push_back(sop.FindHouder(wi->GetNummer(), l, slot, state));
        }
        EXPECT_TRUE(gezien.insert(houders).second);
        state.VolgendeToewijzing(positie);
        ++stappen;
    } while (!state.Equal(start, positie) && stappen < 100);
    EXPECT_EQ(stappen, 12);
}

// Random small placements, half of the groups of a subject meeting each
// other or another subject's, some fixed codes (one nobody holds): the
// pruned walk must find exactly what the plain walk finds, and fail with the
// same text.
TEST(DocLokSnoeien, PrunedAndPlainWalksFindTheSamePlacement) {
    class WillekeurigeGroepen : public DocLokGroepen {
      public:
        void BuildEqualGroupTable() override {}
        int GetGroepNummer(int vak, int lijn) const override { return vak * 100 + lijn; }
        bool IsCompatibel(int a, int b) const override {
            const int x = std::min(a, b), y = std::max(a, b);
            return (x * 131 + y * 71 + zaad) % 10 > 0;
        }
        int zaad = 0;
    };
    ScopedScriptedUi ui;
    ManualClock klok;
    int gevonden = 0, mislukt = 0;
    for (int geval = 0; geval < 60; ++geval) {
        Random r(static_cast<unsigned>(geval + 1));
        AfdelingBouwer b(5);
        std::vector<CVak*> vakken;
        const int aantal = 3 + r.Next() % 4;
        for (int i = 0; i < aantal; ++i) {
            CVak* v = b.Vak("v" + std::to_string(i), {});
            for (int l = 1; l <= 5; ++l)
                if (r.Next() % 3 != 0) v->Place(l);
            if (v->GetAantalGroepen() == 0) v->Place(1 + r.Next() % 5);
            vakken.push_back(v);
        }
        const char* codes[] = {"A", "B", "C", "D"};
        std::vector<std::tuple<std::string, int>> slots;
        for (CVak* v : vakken)
            for (int g = 0; g < v->GetAantalGroepen(); ++g)
                slots.emplace_back(codes[r.Next() % 4], v->GetNummer());
        std::vector<std::tuple<int, int, std::string>> vast;
        for (CVak* v : vakken)
            if (r.Next() % 3 == 0)
                vast.emplace_back(v->GetNummer(), r.Next() % v->GetAantalGroepen(),
                                  r.Next() % 8 == 0 ? "X" : codes[r.Next() % 4]);
        WillekeurigeGroepen groepen;
        groepen.zaad = geval;

        std::vector<std::tuple<bool, std::string, std::map<std::string, std::set<Groep>>>> uit;
        for (bool snoeien : {false, true}) {
            DocLokCSOP sop(b.afd(), "docenten");
            sop.SetGroepen(&groepen);
            sop.Setup();
            sop.SetSnoeien(snoeien);
            for (const auto& [code, vak] : slots)
                sop.VoegPlaatsingToe(code, vak, 0, *sop.GetDocLokCurrent());
            for (const auto& [vak, positie, code] : vast) sop.SetGroepNaam(vak, positie, code);
            Random random(static_cast<unsigned>(geval + 100));
            std::string melding;
            const bool ok = sop.Plaats(CRunContext(random, klok), false, melding);
            uit.emplace_back(ok, melding, Groepen(sop));
        }
        EXPECT_EQ(std::get<0>(uit[0]), std::get<0>(uit[1])) << "case " << geval;
        EXPECT_EQ(std::get<1>(uit[0]), std::get<1>(uit[1])) << "case " << geval;
        EXPECT_TRUE(std::get<2>(uit[0]) == std::get<2>(uit[1])) << "case " << geval;
        (std::get<0>(uit[1]) ? gevonden : mislukt) += 1;
    }
    // Both outcomes occur often enough to mean something.
    EXPECT_GT(gevonden, 10);
    EXPECT_GT(mislukt, 10);
}

TEST_F(DocLokTest, HolderOperations) {
    CVak* wi = b.Vak("wi", {2, 4});
    CVak* kl = b.Vak("kl", {});
    kl->ClearPlacement();
    b.Stamklassen(2);
    DocLokCSOPState& state = *sop.GetDocLokCurrent();

    // Groups that are not the subject's, or that are taken, become 0.
    struct Geval {
        const char* code;
        CVak* vak;
        int groep;
        int verwacht;
    };
    const Geval gevallen[] = {{"A", wi, 4, 4}, {"B", wi, 4, 0}, {"B", wi, 3, 0},
                              {"C", kl, 2, 2}, {"C", kl, 3, 0}, {"D", wi, 0, 0}};
    for (const Geval& g : gevallen) {
        ASSERT_TRUE(sop.VoegPlaatsingToe(g.code, g.vak->GetNummer(), g.groep, state));
        const int h = sop.FindCode(g.code);
        EXPECT_EQ(state.GetGroep(h, sop.GetHouder(h).m_aantal - 1), g.verwacht)
            << g.code << " " << g.groep;
    }
    EXPECT_EQ(sop.GetAantalHouders(), 4);
    EXPECT_TRUE(sop.VoegPlaatsingToe("", wi->GetNummer(), 2, state));
    EXPECT_EQ(sop.GetAantalHouders(), 4);

    EXPECT_EQ(sop.PositieInVak(wi->GetNummer(), 2), 0);
    EXPECT_EQ(sop.PositieInVak(wi->GetNummer(), 4), 1);
    EXPECT_EQ(sop.PositieInVak(wi->GetNummer(), 3), -1);
    EXPECT_EQ(sop.PositieInVak(kl->GetNummer(), 2), 1);
    EXPECT_EQ(sop.PositieInVak(kl->GetNummer(), 3), -1);

    // Fixing toggles; a group nobody holds cannot be fixed.
    EXPECT_TRUE(sop.LegVast(wi->GetNummer(), 4));
    EXPECT_EQ(sop.GetVasteCode(wi->GetNummer(), 4), "A");
    EXPECT_TRUE(sop.LegVast(wi->GetNummer(), 4));
    EXPECT_EQ(sop.GetVasteCode(wi->GetNummer(), 4), "");
    EXPECT_FALSE(sop.LegVast(wi->GetNummer(), 2));
    EXPECT_TRUE(sop.LegVakVast(wi->GetNummer()));

    // Typing a code moves the group; A's only slot goes and A with it.
    ASSERT_TRUE(sop.SetPlaatsing("E", wi->GetNummer(), 4, state));
    EXPECT_EQ(sop.FindCode("A"), 0);
    int slot = 0;
    EXPECT_EQ(sop.GetHouder(sop.FindHouder(wi->GetNummer(), 4, slot, state)).m_code, "E");
    EXPECT_FALSE(sop.CheckVast(wi->GetNummer(), state, false));  // still fixed to A

    sop.SchrijfResultaat();
    EXPECT_EQ(sop.GetHouder(sop.GetHouderVoorGroep(kl->GetNummer(), 2)).m_code, "C");
    EXPECT_EQ(sop.GetHouderVoorGroep(wi->GetNummer(), 2), 0);
}

TEST_F(DocLokTest, HolderAndSlotLimitsAreRefusedWithOneMessage) {
    CVak* wi = b.Vak("wi", {1});
    DocLokCSOPState& state = *sop.GetDocLokCurrent();
    for (int i = 1; i <= 205; ++i)
        EXPECT_EQ(sop.VoegPlaatsingToe("T" + std::to_string(i), wi->GetNummer(), 0, state),
                  i <= DocLokCSOP::kMaxHouders);
    for (int i = 0; i < 55; ++i)
        EXPECT_EQ(sop.VoegPlaatsingToe("T1", wi->GetNummer(), 0, state), i < 49);
    EXPECT_EQ(sop.GetAantalHouders(), 200);
    EXPECT_EQ(sop.GetHouder(1).m_aantal, 50);
    EXPECT_EQ(ui.ui.Messages().size(), 1u);

    // A code typed for a group: each refusal is told, names the limit hit and
    // leaves the group with its holder.
    int slot = 0;
    state.SetGroep(2, 0, 1);  // T2's only slot
    EXPECT_FALSE(sop.SetPlaatsing("T1", wi->GetNummer(), 1, state));
    ASSERT_EQ(ui.ui.Messages().size(), 2u);
    EXPECT_EQ(ui.ui.Messages().back(),
              "Aan T1 kunnen niet meer dan 50 vakken worden toegewezen; wi wordt overgeslagen.");
    EXPECT_EQ(sop.FindHouder(wi->GetNummer(), 1, slot, state), 2);
    state.SetGroep(2, 0, 0);
    state.SetGroep(1, 0, 1);  // T1, which keeps other slots
    EXPECT_FALSE(sop.SetPlaatsing("NIEUW", wi->GetNummer(), 1, state));
    ASSERT_EQ(ui.ui.Messages().size(), 3u);
    EXPECT_EQ(ui.ui.Messages().back(),
              "Er kunnen niet meer dan 200 docenten worden opgenomen; NIEUW wordt overgeslagen.");
    EXPECT_EQ(sop.FindHouder(wi->GetNummer(), 1, slot, state), 1);
    // A holder that goes with its only slot makes room for the new code.
    state.SetGroep(1, 0, 0);
    state.SetGroep(2, 0, 1);
    EXPECT_TRUE(sop.SetPlaatsing("NIEUW", wi->GetNummer(), 1, state));
    EXPECT_EQ(sop.FindCode("T2"), 0);
    EXPECT_EQ(sop.GetHouder(sop.FindHouder(wi->GetNummer(), 1, slot, state)).m_code, "NIEUW");
    EXPECT_EQ(ui.ui.Messages().size(), 3u);
}

TEST_F(DocLokTest, SerializeRoundTrip) {
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ne = b.Vak("ne", {3});
    DocLokCSOPState& state = *sop.GetDocLokCurrent();
    sop.VoegPlaatsingToe("A", wi->GetNummer(), 2, state);
    sop.VoegPlaatsingToe("A", ne->GetNummer(), 3, state);
    sop.VoegPlaatsingToe("B\xE9", wi->GetNummer(), 1, state);
    MemorySink sink;
    ArchiveWriter writer(sink);
    sop.Serialize(writer);

    DocLokCSOP terug(b.afd(), "docenten");  // no states yet: made on loading
    ArchiveReader reader(sink.bytes());
    terug.Serialize(reader);
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_NE(terug.GetDocLokCurrent(), nullptr);
    EXPECT_EQ(Groepen(terug), Groepen(sop));

    // Loading into existing states writes into them; it makes no new ones.
    const DocLokCSOPState* voor = terug.GetDocLokCurrent();
    ArchiveReader nogmaals(sink.bytes());
    terug.Serialize(nogmaals);
    EXPECT_EQ(terug.GetDocLokCurrent(), voor);
}

TEST_F(DocLokTest, DamagedRecordsRaiseAndChangeNothing) {
    CVak* wi = b.Vak("wi", {1, 2});
    sop.VoegPlaatsingToe("A", wi->GetNummer(), 1, *sop.GetDocLokCurrent());
    auto record = [](std::int32_t n, const std::string& code, std::int32_t slots,
                     std::vector<std::uint16_t> paren) {
        MemorySink sink;
        ArchiveWriter w(sink);
        w.WriteI32(n);
        w.WriteString(code);
        w.WriteI32(slots);
        for (auto v : paren) w.WriteU16(v);
        return sink.bytes();
    };
    const std::vector<std::vector<std::uint8_t>> beschadigd = {
        record(201, "X", 0, {}),      // more than 200 holders
        record(-1, "X", 0, {}),       // a negative count
        record(1, "X", 51, {}),       // more than 50 slots
        record(1, "X", 1, {122, 1}),  // no such subject number
        record(1, "X", 1, {1, 62}),   // no such line
        record(1, "X", 2, {1, 1}),    // ends inside a slot
        record(3, "X", 0, {}),        // ends before the second holder
    };
    for (const auto& bytes : beschadigd) {
        ArchiveReader reader(bytes);
        EXPECT_THROW(sop.Serialize(reader), ArchiveError);
        EXPECT_EQ(sop.GetAantalHouders(), 1);
        EXPECT_EQ(sop.GetHouder(1).m_code, "A");
    }
}

TEST_F(DocLokTest, KqcCodesAreReadFromTheK2Records) {
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ne = b.Vak("ne", {3});
    const std::string kqc =
        "A0 header\n"
        "K0wi1                    025  ;\n"
        "K1 4   28                     ;\n"
        "K2JAN  L12            0       ;\n"
        "K2PIET L13            0       ;\n"  // only the first K2 counts
        "K0wi2                         ;\n"
        "K2KEES L14            0       ;\n"
        "K0xx1                         ;\n"  // no such subject
        "K2WIM  L15            0       ;\n"
        "K0ne3\n"
        "S0 a student ends the block\n"
        "K2JOOP L16\n"
        "K0ne*                         ;\n"  // no group: the slot gets one
        "K2JAN  L12            0       ;\n";
    Random random(1);
    TextFile docenten = TextFile::FromText(kqc);
    sop.LeesKqcPlaatsingen(true, docenten, CRunContext(random, klok));
    std::map<std::string, std::set<Groep>> verwacht = {
        {"JAN", {{wi->GetNummer(), 1}, {ne->GetNummer(), 3}}}, {"KEES", {{wi->GetNummer(), 2}}}};
    EXPECT_EQ(Groepen(sop), verwacht);

    DocLokCSOP lokalen(b.afd(), "lokalen");
    TextFile bestand = TextFile::FromText(kqc);
    lokalen.LeesKqcPlaatsingen(false, bestand, CRunContext(random, klok));
    EXPECT_EQ(lokalen.FindCode("L12"), 1);
    EXPECT_EQ(lokalen.FindCode("L14"), 2);
    EXPECT_EQ(lokalen.GetAantalHouders(), 2);

    ui.ui.Clear();
    EXPECT_FALSE(
        lokalen.LeesKqcPlaatsingen(false, "/nonexistent/x.KQC", CRunContext(random, klok)));
    EXPECT_EQ(ui.ui.Messages(),
              std::vector<std::string>{"Het openen van uw KQC-bestand /nonexistent/x.KQC is niet "
                                       "gelukt"});
}

TEST_F(DocLokTest, ANewSubjectCountKeepsTheAssignment) {
    CVak* wi = b.Vak("wi", {1, 2});
    sop.VoegPlaatsingToe("A", wi->GetNummer(), 2, *sop.GetDocLokCurrent());
    b.Vak("ne", {3});
    EXPECT_FALSE(sop.IsSetUp());
    sop.ZorgStates();
    EXPECT_TRUE(sop.IsSetUp());
    EXPECT_EQ(LijnVan("A", wi), 2);
}

// --- The driver -------------------------------------------------------------

class PlanState : public CSOPState {
  public:
    PlanState(CSOP& solver, int breedte) : CSOPState(solver), breedte(breedte) {}
    bool Equal(const CSOPState&, unsigned) const override { return true; }
    void CopyFrom(const CSOPState& other) override {
        breedte = static_cast<const PlanState&>(other).breedte;
    }
    int breedte;
};

// A document around two solvers. Every rebuilt plan is the identity plan
// unless a repetition is scripted to fail; the widths come from a script.
class FakeDocument : public DocLokDocument, public DocLokGroepen {
  public:
    explicit FakeDocument(CAfdeling& afd)
        : m_afd(afd), docenten(afd, "docenten"), lokalen(afd, "lokalen") {
        docenten.SetGroepen(this);
        lokalen.SetGroepen(this);
        docenten.Setup();
        lokalen.Setup();
    }

    DocLokCSOP& GetDocLok(bool d) override { return d ? docenten : lokalen; }
    int GetWachttijd() const override { return 777; }
    bool IsDocOK() const override { return docOk; }
    void SetDocOK(bool ok) override { docOk = ok; }
    bool IsLokOK() const override { return lokOk; }
    void SetLokOK(bool ok) override { lokOk = ok; }
    void UpdateAfdeling(bool) override { ++updates; }
    int GetNettoRoosterbreedte() override {
        if (hersteld >= 0) return hersteld;
        if (!na) return w0;
        // After a repetition's plan: its width, remembered with its placement.
        const int w = herhaling <= static_cast<int>(breedtes.size())
                          ? breedtes[static_cast<std::size_t>(herhaling - 1)]
                          : 50;
        if (!gemeten) {
            plaatsingen.push_back(Groepen(docenten));
            gemeten = true;
        }
        return w;
    }
    void ClearRestclusterFlags() override { ++clears; }
    void UpdateRestclusters(bool identity) override {
        hersteld = -1;
        if (identity) {
            ++herhaling;
            strijdig = faalt.count(herhaling) > 0;
            na = false;
        } else {
            na = true;
            gemeten = false;
        }
    }
    std::unique_ptr<CSOPState> BewaarRestclusterPlan() override {
        ++planBewaard;
        return std::make_unique<PlanState>(docenten, GetNettoRoosterbreedte());
    }
    void HerstelRestclusterPlan(const CSOPState& plan) override {
        ++planHersteld;
        hersteld = static_cast<const PlanState&>(plan).breedte;
    }

    void BuildEqualGroupTable() override {}
    int GetGroepNummer(int vak, int lijn) const override { return vak * 100 + lijn; }
    bool IsCompatibel(int a, int b) const override {
        if (strijdig) return false;
        (void)m_afd;
        return a % 100 != b % 100;
    }

    CAfdeling& m_afd;
    DocLokCSOP docenten;
    DocLokCSOP lokalen;
    bool docOk = false;
    bool lokOk = false;
    bool strijdig = true;  // the current plan leaves no room: the first attempt fails
    int w0 = 10;
    std::vector<int> breedtes;
    std::set<int> faalt;  // repetitions whose plan leaves no room
    int herhaling = 0;
    int hersteld = -1;  // the width of a plan put back
    bool na = false;
    bool gemeten = false;
    int updates = 0;
    int clears = 0;
    int planBewaard = 0;
    int planHersteld = 0;
    std::vector<std::map<std::string, std::set<Groep>>> plaatsingen;
};

class PlaatsDocLokTest : public ::testing::Test {
  protected:
    PlaatsDocLokTest() : b(4), doc(b.afd()) {
        CVak* wi = b.Vak("wi", {1, 2, 3});
        CVak* ne = b.Vak("ne", {1, 2, 3});
        for (DocLokCSOP* sop : {&doc.docenten, &doc.lokalen})
            for (const char* code : {"A", "B", "C"})
                for (CVak* v : {wi, ne})
                    sop->VoegPlaatsingToe(code, v->GetNummer(), 0, *sop->GetDocLokCurrent());
    }
    std::vector<ScriptedUserInterface::Shown> Notices() const {
        std::vector<ScriptedUserInterface::Shown> uit;
        for (const auto& s : ui.ui.shown())
            if (s.kind == "notice") uit.push_back(s);
        return uit;
    }

    CRunContext Ctx() { return CRunContext(random, klok); }

    ScopedScriptedUi ui;
    AfdelingBouwer b;
    ManualClock klok;
    FakeDocument doc;
    Random random{5};
};

TEST_F(PlaatsDocLokTest, FirstAttemptSucceedsWithoutRepetitions) {
    doc.strijdig = false;
    EXPECT_TRUE(PlaatsDocLok(doc, true, true, Ctx()));
    EXPECT_EQ(doc.herhaling, 0);
    EXPECT_TRUE(Notices().empty());  // the width did not grow
    EXPECT_EQ(doc.docenten.GetSnelLimiet(), 777);
    EXPECT_EQ(doc.lokalen.GetSnelLimiet(), DocLokCSOP::kStandaardSnelLimiet);
    EXPECT_FALSE(doc.docenten.GetEscapePollen());  // only while it ran
    const auto shown = ui.ui.shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(
        shown.front().text,
        "Even geduld a.u.b., docenten worden toegewezen. Druk op Esc. als dit te lang duurt.");
    EXPECT_EQ(shown.back().kind, "pleasewait-end");
}

TEST_F(PlaatsDocLokTest, RepetitionsKeepTheNarrowestSuccessfulAttempt) {
    // Repetition 1 improves on "none", 3 on 1; 4 to 8 do not: 1 + 8 placements.
    doc.breedtes = {14, 15, 12, 13, 12, 16, 14, 13};
    EXPECT_TRUE(PlaatsDocLok(doc, true, true, Ctx()));
    EXPECT_EQ(doc.herhaling, 8);
    EXPECT_TRUE(doc.docOk);
    EXPECT_EQ(doc.planBewaard, 2);
    EXPECT_EQ(doc.planHersteld, 1);
    ASSERT_EQ(doc.plaatsingen.size(), 8u);
    EXPECT_EQ(Groepen(doc.docenten), doc.plaatsingen[2]);
    EXPECT_TRUE(GeldigePlaatsing(b.afd(), doc.docenten));

    // The width grew from 10 to 12: the notice says so, then the attempts.
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].caption, "Na plaatsing docenten");
    EXPECT_EQ(notices[0].text.rfind(
                  "Om de docenten te kunnen plaatsen moest de netto roosterbreedte vergroot worden "
                  "van 10 naar 12. \r\nHieronder een rapportage van deze berekening: \r\n\r\n"
                  "Eerste poging: \r\n",
                  0),
              0u)
        << notices[0].text;
    EXPECT_NE(notices[0].text.find("\r\nTweede poging:\r\n"), std::string::npos);
}

TEST_F(PlaatsDocLokTest, TheFirstRepetitionImprovesAndFiveMoreEndTheRun) {
    doc.breedtes = {12, 12, 13, 12, 14, 12, 11};
    EXPECT_TRUE(PlaatsDocLok(doc, true, false, Ctx()));
    EXPECT_EQ(doc.herhaling, 6);  // 1 + 6 placements in all
    EXPECT_EQ(Groepen(doc.docenten), doc.plaatsingen[0]);
    EXPECT_TRUE(Notices().empty());  // show off: no notice
}

TEST_F(PlaatsDocLokTest, AFailedRepetitionNeverReplacesASuccessfulOne) {
    doc.breedtes = {14, 5};
    doc.faalt = {2};
    EXPECT_TRUE(PlaatsDocLok(doc, true, false, Ctx()));
    EXPECT_EQ(doc.herhaling, 2);  // the failure ends the repetitions
    EXPECT_TRUE(doc.docOk);
    EXPECT_EQ(Groepen(doc.docenten), doc.plaatsingen[0]);
    EXPECT_TRUE(GeldigePlaatsing(b.afd(), doc.docenten));
}

TEST_F(PlaatsDocLokTest, EveryAttemptFailing) {
    doc.faalt = {1};
    ui.ui.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(PlaatsDocLok(doc, false, true, Ctx()));
    EXPECT_EQ(doc.herhaling, 1);
    EXPECT_FALSE(doc.lokOk);
    EXPECT_EQ(doc.planHersteld, 0);
    const auto notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].caption, "Na plaatsing lokalen");
    EXPECT_EQ(notices[0].text.rfind("Plaatsing van lokalen is niet mogelijk bij dit clusterschema."
                                    "\r\nEerste poging: \r\n",
                                    0),
              0u);
    EXPECT_FALSE(doc.lokalen.GetToonMeldingen());  // answered with the second button
}

TEST_F(PlaatsDocLokTest, TheOtherKindIsPlacedAgainAndItsFlagFollowsItsResult) {
    doc.lokOk = true;
    doc.breedtes = {12, 12, 12, 12, 12, 12};
    EXPECT_TRUE(PlaatsDocLok(doc, true, false, Ctx()));
    EXPECT_TRUE(doc.docOk);
    EXPECT_TRUE(doc.lokOk);
    EXPECT_TRUE(GeldigePlaatsing(b.afd(), doc.lokalen));

    // Rooms: the teachers (valid) are the other kind and get the waiting time.
    doc.strijdig = true;
    doc.herhaling = 0;
    doc.plaatsingen.clear();
    doc.docenten.SetSnelLimiet(5);
    EXPECT_TRUE(PlaatsDocLok(doc, false, false, Ctx()));
    EXPECT_EQ(doc.docenten.GetSnelLimiet(), 777);
    EXPECT_TRUE(doc.docOk);
}

}  // namespace
