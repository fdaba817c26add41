#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "engine/Indeler.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/AfdelingFixture.h"
#include "model/Catalogus.h"
#include "model/RecordContext.h"
#include "model/TekstHulp.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Calls back from the run, as the run controller will.
class TestVolger : public RestCSOPVolger {
  public:
    std::function<void(const RestCSOP&)> opBeste;
    std::function<void(const RestCSOP&)> opStatus;
    std::vector<int> besteBreedtes;
    int statussen = 0;

    void OnNieuweBeste(const RestCSOP& solver) override {
        besteBreedtes.push_back(solver.GetPlan().CountQuarps());
        if (opBeste) opBeste(solver);
    }
    void OnStatus(const RestCSOP& solver) override {
        ++statussen;
        if (opStatus) opStatus(solver);
    }
};

// The protected steps, for the tests of one value step.
class OpenRestCSOP : public RestCSOP {
  public:
    using RestCSOP::NextValue;
    using RestCSOP::RestCSOP;
};

std::vector<int> Quarps(const RestPlan& plan) {
    return std::vector<int>(plan.quarps.begin() + 1, plan.quarps.end());
}

RecordContext Versie(int major, int minor) {
    RecordContext ctx;
    ctx.versionMajor = major;
    ctx.versionMinor = minor;
    return ctx;
}

// Three students on a triangle: p takes ak and bi, q ak and ch, r bi and ch.
// ak has groups on lines 2 and 3, bi one on line 4, ch one on line 5, each
// one hour; the home class sits on line 1 without hours. So hour 1 is ak on
// line 2, hour 2 ak on line 3, hour 3 bi, hour 4 ch (groups 2..5, group 1
// being the home class).
//
// By hand: bi and ch can never share a quarp (r takes both), nor can the two
// ak groups both share one with bi or ch. The best plans use two quarps,
// each ak group with one of bi and ch, the students of ak going to the group
// that is not coupled with their other subject. Placed as given (p and q
// both in ak on line 2) the conflicts form a triangle, so the greedy plan
// needs three.
class RestDriehoek : public ::testing::Test {
  protected:
    RestDriehoek() {
        ak = b.Vak("ak", {2, 3}, 1);
        bi = b.Vak("bi", {4}, 1);
        ch = b.Vak("ch", {5}, 1);
        p = b.Leerling("P", {ak, bi});
        q = b.Leerling("Q", {ak, ch});
        r = b.Leerling("R", {bi, ch});
        PlaatsAlsGegeven();
    }

    void PlaatsAlsGegeven() {
        b.Plaats(p, ak, 2);
        b.Plaats(p, bi, 4);
        b.Plaats(q, ak, 2);
        b.Plaats(q, ch, 5);
        b.Plaats(r, bi, 4);
        b.Plaats(r, ch, 5);
    }

    void Bouw(RestCSOP& rest, const RestHouders& houders = {}) {
        std::string melding;
        ASSERT_TRUE(rest.BuildProblem(Ctx(), houders, melding)) << melding;
        EXPECT_TRUE(melding.empty());
    }

    // The worker's run: a fresh problem, the search until the restart limit
    // or a stop, then the best couplings registered and the students
    // assigned once more.
    void Draai(RestCSOP& rest, unsigned restartLimiet, const RestHouders& houders = {}) {
        Bouw(rest, houders);
        rest.Setup();
        rest.SetRestartLimit(restartLimiet);
        b->SetMakingRestclusters(true);
        rest.Run(Ctx(), 0);
        b->m_doorsnedeKoppelingen.RemoveAll();
        EXPECT_TRUE(rest.GetBestState()->RegisterKoppelingen(rest.GetAantalUren()));
        b->ResetIndelingen();
        CIndeler indeler(b.afd(), CRunContext(random, clock));
        indeler.SortPakketten();
        indeler.Indelen();
        if (rest.IsFound()) rest.SetComputed(true);
    }

    // Every quarp of the plan is one that the department can live with.
    void ControleerGeldig(const RestPlan& plan) {
        ASSERT_EQ(plan.GetAantalUren(), 4);
        EXPECT_NE(plan.GetQuarp(3), plan.GetQuarp(4)) << "bi and ch share r";
        const bool akSamen = plan.GetQuarp(1) == plan.GetQuarp(2);
        const int akMetBc =
            (plan.GetQuarp(1) == plan.GetQuarp(3) || plan.GetQuarp(1) == plan.GetQuarp(4)) +
            (plan.GetQuarp(2) == plan.GetQuarp(3) || plan.GetQuarp(2) == plan.GetQuarp(4));
        EXPECT_FALSE(akSamen && akMetBc > 0) << "p or q could not be placed";
    }

    // The context of the fixture's own stop.
    CRunContext Ctx() { return CRunContext(random, clock, stop.get_token()); }

    ScopedScriptedUi ui;
    ManualClock clock;
    Random random{7};
    std::stop_source stop;
    AfdelingBouwer b{6};
    CVak* ak = nullptr;
    CVak* bi = nullptr;
    CVak* ch = nullptr;
    CLeerling* p = nullptr;
    CLeerling* q = nullptr;
    CLeerling* r = nullptr;
};

TEST_F(RestDriehoek, ProblemHoldsTheGroupsClustersAndHoursOfTheScheme) {
    RestCSOP rest(b.afd());
    b->m_zoektijd = 7;
    Bouw(rest);
    const RestProbleem& pr = rest.GetProbleem();
    EXPECT_EQ(rest.GetTimeLimit(), 35u);
    // The groups follow the slots, which the sort has put in order of their
    // combinations: the home class, bi, ch, then ak's two groups.
    ASSERT_EQ(rest.GetAantalGroepen(), 5);
    EXPECT_EQ(rest.GetGroepNummer(b->m_stamVak->m_nummer, 1), 1);
    EXPECT_EQ(rest.GetGroepNummer(bi->m_nummer, 4), 2);
    EXPECT_EQ(rest.GetGroepNummer(ch->m_nummer, 5), 3);
    EXPECT_EQ(rest.GetGroepNummer(ak->m_nummer, 2), 4);
    EXPECT_EQ(rest.GetGroepNummer(ak->m_nummer, 3), 5);
    EXPECT_EQ(rest.GetGroepNummer(ch->m_nummer, 4), 0);
    EXPECT_EQ(pr.GetGroepOpPositie(ak->m_positie, 3), 5);
    EXPECT_EQ(pr.GetGroep(5).vakNummer, ak->m_nummer);
    EXPECT_EQ(pr.GetGroep(5).lijn, 3);

    // The hours follow the lines.
    ASSERT_EQ(rest.GetAantalUren(), 4);
    ASSERT_EQ(pr.GetAantalClusters(), 4);
    const std::vector<int> groepVanUur = {0, 4, 5, 2, 3};
    for (int h = 1; h <= 4; ++h) {
        const RestCluster& c = *pr.GetUurCluster(h);
        EXPECT_EQ(c.m_lijn, h + 1);
        EXPECT_EQ(c.m_nummer, h);
        EXPECT_EQ(c.m_uren, 1);
        EXPECT_EQ(c.GetGroepen(0), std::vector<int>{groepVanUur[static_cast<std::size_t>(h)]});
    }
    EXPECT_TRUE(pr.GetGroepLeerlingen(4) == DruvSet(1, 2)) << "p and q in ak on 2";
    EXPECT_TRUE(pr.GetGroepLeerlingen(5) == DruvSet());
    EXPECT_TRUE(pr.GetGroepLeerlingen(3) == DruvSet(2, 3));
    EXPECT_TRUE(pr.GetGroepLeerlingen(1) == DruvSet(1, 3)) << "the home class";
    EXPECT_TRUE(*pr.GetCluster(2)->m_leerlingen.GetAt(0) == (DruvSet(1, 1) | DruvSet(3, 3)));

    EXPECT_TRUE(rest.ConflictsWith(0, 2));
    EXPECT_TRUE(rest.ConflictsWith(2, 3));
    EXPECT_FALSE(rest.ConflictsWith(1, 2));
    EXPECT_TRUE(rest.ConflictsWith(1, 1)) << "a cluster meets its own groups";
    EXPECT_FALSE(rest.IsComputed());
    EXPECT_FALSE(rest.GetPlan().computed);
    EXPECT_EQ(rest.GetStatus(), 0);
}

TEST_F(RestDriehoek, GreedyPlanNeedsThreeQuarpsOnTheTriangleAndResetOneEach) {
    RestCSOP rest(b.afd());
    Bouw(rest);
    rest.BuildConflictMatrix();
    EXPECT_TRUE(rest.IsComputed());
    // ak on 2 first (most conflicts, first of the ties), then bi, then ch;
    // the empty ak group on 3 joins the first quarp.
    EXPECT_EQ(Quarps(rest.GetPlan()), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(rest.GetNettoRoosterbreedte(), 3);
    for (int h = 1; h <= 4; ++h) {
        EXPECT_EQ(rest.GetBestState()->GetValue(h), rest.GetCurrentState()->GetValue(h));
        EXPECT_EQ(rest.GetWorkState()->GetValue(h), rest.GetCurrentState()->GetValue(h));
    }

    rest.ResetState();
    EXPECT_EQ(Quarps(rest.GetPlan()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(rest.GetPlan().computed);

    // A change that unsorts the department makes the plan stale.
    b->InvalidateSort();
    EXPECT_FALSE(rest.IsComputed());
}

TEST_F(RestDriehoek, RunCouplesEachAkGroupWithOneOfBiAndCh) {
    RestCSOP rest(b.afd());
    TestVolger volger;
    rest.SetVolger(&volger);
    Draai(rest, 3);

    ASSERT_TRUE(rest.IsFound());
    const RestPlan plan = rest.GetPlan();
    EXPECT_TRUE(plan.computed);
    EXPECT_EQ(plan.CountQuarps(), 2);
    ControleerGeldig(plan);
    EXPECT_NE(plan.GetQuarp(1), plan.GetQuarp(2));
    EXPECT_GT(rest.GetStatus(), 0);
    ASSERT_FALSE(volger.besteBreedtes.empty());
    EXPECT_EQ(volger.besteBreedtes.back(), 2);
    EXPECT_GT(volger.statussen, 0);
    EXPECT_EQ(rest.GetNettoRoosterbreedte(), 2);
    // Two quarps saved below the gross width of four, at 500 each.
    EXPECT_DOUBLE_EQ(rest.GetBestCost(), b->m_kosten - 500.0 * 2);

    // Two couplings, and the students of ak in the group that is not coupled
    // with their other subject.
    const bool akLijn2MetBi = plan.GetQuarp(1) == plan.GetQuarp(3);
    EXPECT_EQ(b->m_doorsnedeKoppelingen.GetAantal(), 2);
    EXPECT_TRUE(
        b->m_doorsnedeKoppelingen.HasKoppel(ak->m_nummer, bi->m_nummer, akLijn2MetBi ? 2 : 3, 4));
    EXPECT_TRUE(
        b->m_doorsnedeKoppelingen.HasKoppel(ak->m_nummer, ch->m_nummer, akLijn2MetBi ? 3 : 2, 5));
    EXPECT_EQ(b->m_aantalNietIngedeeld, 0);
    EXPECT_EQ(p->GetCluster(ak), akLijn2MetBi ? 3 : 2);
    EXPECT_EQ(q->GetCluster(ak), akLijn2MetBi ? 2 : 3);
    EXPECT_TRUE(ui.ui.Messages().empty());
}

TEST_F(RestDriehoek, ThoroughnessZeroCouplesOnlyClustersWithoutCommonStudents) {
    RestCSOP rest(b.afd());
    rest.SetGrondigheid(0);
    Draai(rest, 3);
    ASSERT_TRUE(rest.IsFound());
    const RestPlan plan = rest.GetPlan();
    // Only the empty ak group on line 3 shares no student: it joins one of
    // the others, and ak on 2 (p and q) stays apart from bi and ch.
    EXPECT_EQ(plan.CountQuarps(), 3);
    EXPECT_NE(plan.GetQuarp(1), plan.GetQuarp(3));
    EXPECT_NE(plan.GetQuarp(1), plan.GetQuarp(4));
    ControleerGeldig(plan);
    rest.SetGrondigheid(150);
    EXPECT_EQ(rest.GetGrondigheid(), 100);
}

TEST_F(RestDriehoek, TeachersCountOnlyWhileTheirPlacementIsValid) {
    // One teacher for ak on line 3 and for bi.
    DocLokCSOP docenten(b.afd(), "docenten");
    docenten.Setup();
    ASSERT_TRUE(docenten.VoegPlaatsingToe("T", ak->m_nummer, 3, *docenten.GetDocLokCurrent()));
    ASSERT_TRUE(docenten.VoegPlaatsingToe("T", bi->m_nummer, 4, *docenten.GetDocLokCurrent()));

    RestCSOP zonder(b.afd());
    Bouw(zonder);
    EXPECT_FALSE(zonder.ConflictsWith(1, 2));

    RestCSOP met(b.afd());
    RestHouders houders;
    houders.docenten = &docenten;
    Bouw(met, houders);
    EXPECT_TRUE(met.IsDocOk());
    EXPECT_TRUE(met.ConflictsWith(1, 2));
    EXPECT_TRUE(*met.GetProbleem().GetCluster(2)->m_docenten.GetAt(0) == DruvSet(1, 1));

    // With the teacher the only best plan puts ak on 3 with ch.
    Draai(met, 3, houders);
    ASSERT_TRUE(met.IsFound());
    RestPlan plan = met.GetPlan();
    EXPECT_EQ(plan.CountQuarps(), 2);
    EXPECT_EQ(plan.GetQuarp(2), plan.GetQuarp(4));
    EXPECT_EQ(plan.GetQuarp(1), plan.GetQuarp(3));

    // "Rekening houden met docenten" off: the teacher still keeps the two
    // apart in the conflicts, but no longer in the search.
    PlaatsAlsGegeven();
    RestCSOP los(b.afd());
    houders.rekenMetDocenten = false;
    Bouw(los, houders);
    EXPECT_TRUE(los.ConflictsWith(1, 2));
}

TEST_F(RestDriehoek, StopEndsTheRunAtOnceBeforeAndAfterTheFirstPlan) {
    // (stop through the department's flag, at the first new best rather
    // than at the first status).
    for (const auto& [metVlag, naBeste] : std::vector<std::tuple<bool, bool>>{
             {true, false}, {false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "department flag " << metVlag << ", after a plan " << naBeste);
        PlaatsAlsGegeven();
        RestCSOP rest(b.afd());
        stop = std::stop_source();
        TestVolger volger;
        int proevenBijStop = -1;
        auto stopNu = [&](const RestCSOP& s) {
            if (proevenBijStop >= 0) return;
            proevenBijStop = s.GetStatus();
            if (metVlag)
                b->SetMakingRestclusters(false);
            else
                stop.request_stop();
        };
        (naBeste ? volger.opBeste : volger.opStatus) = stopNu;
        rest.SetVolger(&volger);
        Bouw(rest);
        rest.Setup();
        b->SetMakingRestclusters(true);
        rest.Run(Ctx(), 0);

        EXPECT_TRUE(rest.IsStopped());
        EXPECT_EQ(rest.GetStatus(), proevenBijStop) << "no trial after the stop";
        EXPECT_EQ(rest.GetTotalRestarts(), 1u);
        EXPECT_EQ(rest.IsFound(), naBeste);
        if (!naBeste) {
            EXPECT_EQ(rest.GetStatus(), 0);
        }
    }
}

TEST_F(RestDriehoek, SameSeedAndSteppedClockGiveTheSameRun) {
    struct Uitkomst {
        std::vector<int> plan;
        int proeven;
        unsigned evaluaties, herstarts, verbeteringen, limiet;
        std::vector<int> breedtes;
        bool operator==(const Uitkomst&) const = default;
    };
    auto eenRun = [&] {
        PlaatsAlsGegeven();
        ManualClock klok;
        Random rnd(12345);
        RestCSOP rest(b.afd());
        TestVolger volger;
        // Time passes inside the search: a restart's window runs out, and a
        // slow first plan raises the limit.
        volger.opStatus = [&](const RestCSOP&) { klok.Advance(4000); };
        rest.SetVolger(&volger);
        std::string melding;
        EXPECT_TRUE(rest.BuildProblem(CRunContext(rnd, klok), {}, melding));
        rest.SetTimeLimit(3);
        rest.Setup();
        rest.SetRestartLimit(4);
        b->SetMakingRestclusters(true);
        rest.Run(CRunContext(rnd, klok), 0);
        return Uitkomst{Quarps(rest.GetPlan()),       rest.GetStatus(),
                        rest.GetSolutionsEvaluated(), rest.GetTotalRestarts(),
                        rest.GetImprovements(),       rest.GetTimeLimit(),
                        volger.besteBreedtes};
    };
    const Uitkomst eerste = eenRun();
    EXPECT_EQ(eerste.breedtes.back(), 2);
    EXPECT_GT(eerste.limiet, 3u) << "the first plan took longer than the window";
    EXPECT_TRUE(eerste == eenRun());
}

TEST_F(RestDriehoek, ReadersDuringARunSeeWholePlans) {
    RestCSOP rest(b.afd());
    Bouw(rest);
    rest.BuildConflictMatrix();
    rest.Setup();
    rest.SetRestartLimit(2);
    b->SetMakingRestclusters(true);
    std::atomic<bool> klaar{false};
    std::thread werker([&] {
        rest.Run(Ctx(), 0);
        klaar = true;
    });
    int gelezen = 0;
    while (!klaar || gelezen == 0) {
        const RestPlan plan = rest.GetPlan();
        ASSERT_EQ(plan.GetAantalUren(), 4);
        for (int h = 1; h <= 4; ++h) ASSERT_TRUE(plan.GetQuarp(h) >= 1 && plan.GetQuarp(h) <= 4);
        rest.ToggleQuarpSelectie(2);
        (void)rest.GetStatus();
        (void)rest.GetLevel();
        ++gelezen;
    }
    werker.join();
    EXPECT_EQ(rest.GetPlan().CountQuarps(), 2);
}

TEST_F(RestDriehoek, AHourStepsOverQuarpsThatOnlyRenameAndWrapsToItsWorkQuarp) {
    OpenRestCSOP rest(b.afd());
    Bouw(rest);
    rest.Setup();
    RestCSOPState& cur = *rest.GetCurrentState();
    // Hours 1 and 2 have values (positions 1 and 2 of the order), hour 1 on
    // quarp 1, hour 2 alone on quarp 2, its work quarp.
    cur.SetCounter(2);
    std::vector<int> waarden;
    for (bool wrapped = false; !wrapped && waarden.size() < 10;) {
        wrapped = rest.NextValue(2, *rest.GetWork(), false);
        waarden.push_back(cur.GetValue(2));
        waarden.push_back(wrapped);
    }
    // 3 and 4 are empty: a step there would only rename quarp 2.
    EXPECT_EQ(waarden, (std::vector<int>{1, 0, 2, 1}));
    EXPECT_FALSE(rest.NextValue(3, *rest.GetWork(), true));
    EXPECT_EQ(cur.GetValue(3), 3);
}

TEST(RestCSOPTest, StatesNeverGrowOnARead) {
    CAfdeling afd;
    RestCSOP rest(afd);
    RestCSOPState state(rest, 0);
    EXPECT_EQ(state.GetSize(), 301);
    EXPECT_EQ(state.GetValue(7), 7);
    EXPECT_EQ(state.GetValue(5000), 5000);
    EXPECT_EQ(state.GetSize(), 301);
    state.SetValue(301, 4);
    EXPECT_EQ(state.GetSize(), 602);
    EXPECT_EQ(state.GetValue(301), 4);
    EXPECT_EQ(state.GetValue(302), 302);
    state.SetValue(0, 9);
    EXPECT_EQ(state.GetValue(0), 0);
    EXPECT_EQ(RestCSOPState(rest, 600).GetSize(), 602);
}

TEST(RestCSOPTest, QuarpSelectionGrowsWithTheQuarps) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(3);
    b.Vak("wi", {2}, 450);
    RestCSOP rest(b.afd());
    Random random;
    std::string melding;
    ASSERT_TRUE(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding));
    EXPECT_EQ(rest.GetAantalUren(), 450);
    rest.ResetState();
    rest.ToggleQuarpSelectie(420);
    EXPECT_TRUE(rest.IsQuarpGeselecteerd(420));
    rest.SetQuarpGeselecteerd(1001, true);
    EXPECT_FALSE(rest.IsQuarpGeselecteerd(1001));
    EXPECT_FALSE(rest.IsQuarpGeselecteerd(0));
    rest.ClearRestclusterFlags();
    EXPECT_FALSE(rest.IsQuarpGeselecteerd(420));
    EXPECT_FALSE(rest.IsComputed());
}

TEST(RestCSOPTest, GroupAndHourCountsBeyondTheirBoundsAreRefused) {
    struct Geval {
        const char* naam;
        int lijnGroepen;  // besides the one home class
        int uren;         // of the first subject
        bool ok;
        std::string melding;
    };
    const std::vector<Geval> gevallen = {
        {"300 groups", 299, 0, true, ""},
        {"301 groups", 300, 0, false, FillPlaceholders(Cat::TeVeelGroepenNodig, "300")},
        {"1000 hours", 1, 1000, true, ""},
        {"1001 hours", 1, 1001, false,
         "meer roosterposities nodig dan het maximale aantal van 1000"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ScopedScriptedUi ui;
        AfdelingBouwer b(61);
        // Subjects on lines 2..61, sixty groups each.
        for (int rest = g.lijnGroepen, i = 0; rest > 0; ++i) {
            CVak* v = b.Vak("v" + IntToString(i), {}, i == 0 ? g.uren : 0);
            for (int l = 2; l <= 61 && rest > 0; ++l, --rest) v->Place(l);
        }
        RestCSOP rest(b.afd());
        Random random;
        std::string melding;
        EXPECT_EQ(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding),
                  g.ok);
        EXPECT_NE(melding.find(g.melding), std::string::npos) << melding;
        if (g.ok) {
            EXPECT_EQ(rest.GetAantalGroepen(), g.lijnGroepen + 1);
            EXPECT_EQ(rest.GetAantalUren(), g.uren);
        } else {
            EXPECT_EQ(rest.GetAantalUren(), 0);
            EXPECT_EQ(rest.GetAantalGroepen(), 0);
        }
        EXPECT_TRUE(ui.ui.Messages().empty()) << "refused, never shown from here";
    }
}

TEST_F(RestDriehoek, CompatibleGroupsNeverShareAQuarp) {
    RestCSOP rest(b.afd());
    Bouw(rest);
    // Without a plan every two different groups are compatible.
    EXPECT_TRUE(rest.IsCompatibel(2, 4));
    EXPECT_FALSE(rest.IsCompatibel(4, 4));
    EXPECT_FALSE(rest.IsCompatibel(0, 4));
    EXPECT_FALSE(rest.IsCompatibel(2, 6));

    rest.BuildConflictMatrix();  // ak 2 and ak 3 on quarp 1, bi on 2, ch on 3
    rest.BuildEqualGroupTable();
    const int ak2 = rest.GetGroepNummer(ak->m_nummer, 2);
    const int ak3 = rest.GetGroepNummer(ak->m_nummer, 3);
    const int gbi = rest.GetGroepNummer(bi->m_nummer, 4);
    const int gch = rest.GetGroepNummer(ch->m_nummer, 5);
    EXPECT_FALSE(rest.IsCompatibel(ak2, ak3));
    EXPECT_TRUE(rest.IsCompatibel(ak2, gbi));
    EXPECT_TRUE(rest.IsCompatibel(gbi, gch));
    EXPECT_TRUE(rest.IsCompatibel(1, ak2)) << "the home class has no hours";

    // The teacher solver reads it through its interface.
    DocLokGroepen& groepen = rest;
    EXPECT_EQ(groepen.GetGroepNummer(ch->m_nummer, 5), gch);
    EXPECT_FALSE(groepen.IsCompatibel(ak3, ak2));
}

TEST(RestCSOPTest, ClassWideSubjectsMakeAClusterPerStamklasAndRunOfPeriods) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(4, 20, 2);
    b.Stamklassen(2);
    CVak* lo = b.Vak("lo", {}, 0);
    lo->ClearPlacement();
    b->SetVakPeriodeWaarde(lo, 2, 0);
    b->SetVakPeriodeWaarde(lo, 1, 1);
    CVak* ne = b.Vak("ne", {3}, 3);
    CVak* en = b.Vak("en", {3}, 1);
    CLeerling* a = b.Leerling("A", {ne, en});
    CLeerling* c = b.Leerling("C", {en});
    a->SetStamklas(1);
    c->SetStamklas(0);

    RestCSOP rest(b.afd());
    Random random;
    std::string melding;
    ASSERT_TRUE(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding))
        << melding;
    const RestProbleem& pr = rest.GetProbleem();
    // Groups: the placed lines first (stam on 1 and 2, ne and en on 3), then
    // lo for stamklas 1 and 2.
    ASSERT_EQ(rest.GetAantalGroepen(), 6);
    const int lo1 = rest.GetGroepNummer(lo->m_nummer, 1);
    const int lo2 = rest.GetGroepNummer(lo->m_nummer, 2);
    const int gne = rest.GetGroepNummer(ne->m_nummer, 3);
    const int gen = rest.GetGroepNummer(en->m_nummer, 3);
    EXPECT_EQ(lo1, 5);
    EXPECT_EQ(lo2, 6);
    EXPECT_TRUE(pr.GetGroep(lo2).klassikaal);
    EXPECT_EQ(pr.GetGroep(lo2).lijn, 2);
    EXPECT_TRUE(pr.GetGroepLeerlingen(lo1) == DruvSet(2, 2));
    EXPECT_TRUE(pr.GetGroepLeerlingen(lo2) == DruvSet(1, 1));

    // lo, per stamklas: one hour in both periods, one more in the first.
    // Line 3: ne 3/3 and en 1/1: one hour with both, two with ne alone.
    ASSERT_EQ(pr.GetAantalClusters(), 6);
    struct Verwacht {
        int lijn, nummer, uren;
        std::vector<int> periode0, periode1;
    };
    const std::vector<int> beide = {std::min(gne, gen), std::max(gne, gen)};
    const std::vector<Verwacht> verwacht = {
        {1, 1, 1, {lo1}, {lo1}}, {1, 2, 1, {lo1}, {}},    {2, 3, 1, {lo2}, {lo2}},
        {2, 4, 1, {lo2}, {}},    {3, 1, 1, beide, beide}, {3, 2, 2, {gne}, {gne}},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const RestCluster& cl = *pr.GetCluster(i);
        const Verwacht& v = verwacht[static_cast<std::size_t>(i)];
        EXPECT_EQ(cl.m_lijn, v.lijn);
        EXPECT_EQ(cl.m_nummer, v.nummer);
        EXPECT_EQ(cl.m_uren, v.uren);
        EXPECT_EQ(cl.GetGroepen(0), v.periode0);
        EXPECT_EQ(cl.GetGroepen(1), v.periode1);
    }
    EXPECT_EQ(rest.GetAantalUren(), 7);
    EXPECT_EQ(rest.GetAantalUren(), b->m_brutoBreedte + b->GetKlassikaleUren() * 2);

    // Class-wide groups are compatible with every group.
    rest.ResetState();
    rest.BuildEqualGroupTable();
    EXPECT_TRUE(rest.IsCompatibel(lo1, lo1));
    EXPECT_FALSE(rest.IsCompatibel(gne, gne));
}

// Subjects of one hour on lines 2 and 3: coupling the two line clusters on
// one quarp takes a link for every pair of their groups.
TEST(RestCSOPTest, CouplingsPastTheLinkLimitAreRefusedWithoutAMessage) {
    struct Geval {
        const char* naam;
        int lijn2, lijn3, alAanwezig;
        bool ok;
    };
    const std::vector<Geval> gevallen = {
        {"29 x 29 = 841 links", 29, 29, 0, false},
        {"29 x 27 = 783 links", 29, 27, 0, true},
        {"783 links beside 20 others", 29, 27, 20, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ScopedScriptedUi ui;
        AfdelingBouwer b(3);
        std::vector<CVak*> opLijn2;
        for (int i = 0; i < g.lijn2; ++i) opLijn2.push_back(b.Vak("a" + IntToString(i), {2}, 1));
        for (int i = 0; i < g.lijn3; ++i) b.Vak("b" + IntToString(i), {3}, 1);
        for (int i = 0; i < g.alAanwezig; ++i)
            ASSERT_TRUE(b.Doorsnede(opLijn2[0], 2, opLijn2[1 + i], 2));
        ManualClock clock;
        RestCSOP rest(b.afd());
        Random random(3);
        std::string melding;
        ASSERT_TRUE(rest.BuildProblem(CRunContext(random, clock), {}, melding));
        ASSERT_EQ(rest.GetAantalUren(), 2);
        rest.Setup();
        RestCSOPState& state = *rest.GetCurrentState();
        state.SetValue(1, 1);
        state.SetValue(2, 1);
        EXPECT_EQ(rest.RegisterKoppelingen(state, 2), g.ok);
        // Refused whole: nothing of the pair is added.
        EXPECT_EQ(b->m_doorsnedeKoppelingen.GetAantal(),
                  g.alAanwezig + (g.ok ? g.lijn2 * g.lijn3 : 0));
        EXPECT_TRUE(ui.ui.Messages().empty());
    }

    // On the worker such a coupling is simply not consistent.
    ScopedScriptedUi ui;
    AfdelingBouwer b(3);
    for (int i = 0; i < 58; ++i) b.Vak("v" + IntToString(i), {2 + i / 29}, 1);
    ManualClock clock;
    RestCSOP rest(b.afd());
    Random random(3);
    std::string melding;
    ASSERT_TRUE(rest.BuildProblem(CRunContext(random, clock), {}, melding));
    rest.Setup();
    b->SetMakingRestclusters(true);
    rest.SetRestartLimit(1);
    rest.Run(CRunContext(random, clock), 0);
    ASSERT_TRUE(rest.IsFound());
    EXPECT_EQ(rest.GetPlan().CountQuarps(), 2);
    EXPECT_TRUE(ui.ui.Messages().empty());
}

TEST(RestCSOPTest, WithoutHoursTheRunRestartsToTheLimitWithoutAPlan) {
    CAfdeling afd;
    RestCSOP rest(afd);
    Random random;
    std::string melding;
    ASSERT_TRUE(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding));
    EXPECT_EQ(rest.GetAantalUren(), 0);
    rest.Setup();
    rest.SetRestartLimit(10);
    afd.SetMakingRestclusters(true);
    rest.Run(CRunContext(random, SystemClock::Instance()), 0);
    EXPECT_FALSE(rest.IsFound());
    EXPECT_EQ(rest.GetTotalRestarts(), 11u);
    EXPECT_EQ(rest.GetPlan().CountQuarps(), 0);
}

// The document stores the solver's record without bytes, whatever version
// it names: reading one takes nothing from the file and changes nothing.
TEST_F(RestDriehoek, RecordHoldsNoBytesInAnyVersion) {
    RestCSOP bron(b.afd());
    Bouw(bron);
    bron.ResetState();
    bron.SetGrondigheid(55);
    bron.SetQuarpGeselecteerd(4, true);
    const std::vector<std::pair<int, int>> versies = {{2, 2}, {4, 0}, {4, 1}, {4, 7}};
    for (const auto& [major, minor] : versies) {
        SCOPED_TRACE(IntToString(major) + "." + IntToString(minor));
        MemorySink sink;
        ArchiveWriter w(sink);
        bron.Serialize(w, Versie(major, minor));
        EXPECT_TRUE(sink.bytes().empty());

        // What follows the record in the file stays for the next item.
        MemorySink volgend;
        ArchiveWriter wv(volgend);
        wv.WriteI32(1);
        wv.WriteI32(40);
        wv.WriteI32(0);
        wv.WriteI32(0);
        RestCSOP doel(b.afd());
        ArchiveReader r(volgend.bytes());
        doel.Serialize(r, Versie(major, minor));
        EXPECT_EQ(r.ReadI32(), 1);
        EXPECT_EQ(doel.GetGrondigheid(), RestCSOP::kStandaardGrondigheid);
        Bouw(doel);
        doel.BuildConflictMatrix();
        EXPECT_EQ(Quarps(doel.GetPlan()), (std::vector<int>{1, 1, 2, 3})) << "the greedy plan";
        EXPECT_FALSE(doel.IsQuarpGeselecteerd(4));
    }
}

}  // namespace

// Random small departments, with and without the turbo taking over at once:
// trials that only count who cannot be placed must leave the run exactly as
// trials that assign everyone, the generator included.
TEST(RestCSOPTest, CountingTrialsRunAsFullTrials) {
    ScopedScriptedUi ui;
    int gevonden = 0;
    for (int geval = 0; geval < 12; ++geval) {
        struct Uitkomst {
            std::vector<int> plan;
            bool found;
            double kosten;
            int proeven;
            unsigned evaluaties, herstarts, verbeteringen;
            std::vector<int> breedtes;
            int volgendGetal;
            bool operator==(const Uitkomst&) const = default;
        };
        auto eenRun = [&](bool beperkt) {
            Random r(static_cast<unsigned>(geval + 1));
            AfdelingBouwer b{8};
            b->m_gebruikTurbo = geval % 2 == 1;
            b->m_turboWachttijd = 0;
            std::vector<CVak*> vakken;
            for (int i = 0; i < 5; ++i) {
                CVak* v = b.Vak("v" + std::to_string(i), {}, 1);
                // With the turbo, wide subjects give the student who takes
                // them all a hundred placements and more.
                for (int l = 1; l <= 8; ++l)
                    if (r.Next() % (b->m_gebruikTurbo ? 2 : 3) == 0) v->Place(l);
                if (v->GetAantalGroepen() == 0) v->Place(1 + r.Next() % 8);
                vakken.push_back(v);
            }
            for (int i = 0; i < 10; ++i) {
                CLeerling* ll = b.Leerling("L" + std::to_string(i), {});
                const int k = 2 + r.Next() % 3;
                for (int j = 0; j < k; ++j) {
                    CVak* v = vakken[static_cast<std::size_t>(r.Next() % 5)];
                    if (!ll->HasVak(v)) ll->AddVak(v);
                }
            }
            if (b->m_gebruikTurbo) {
                CLeerling* alles = b.Leerling("Alles", {});
                for (CVak* v : vakken) alles->AddVak(v);
            }
            // Every look of the search at its window moves the clock on, so
            // the windows close; the assignment's looks leave it.
            class TikKlok : public Clock {
              public:
                std::int64_t Seconds() const override { return m_ms / 1000; }
                std::int64_t Milliseconds() const override { return m_ms += 25; }
                mutable std::int64_t m_ms = 0;
            } klok;
            Random rnd(static_cast<unsigned>(100 + geval));
            {
                CIndeler indeler(b.afd(), CRunContext(rnd, klok));
                indeler.SortPakketten();
                indeler.Indelen();
            }
            b->m_maxNietIndeelbaar = b->m_aantalNietIngedeeld;
            RestCSOP rest(b.afd());
            rest.SetProefBeperkt(beperkt);
            TestVolger volger;
            rest.SetVolger(&volger);
            std::string melding;
            EXPECT_TRUE(rest.BuildProblem(CRunContext(rnd, klok), {}, melding));
            rest.SetTimeLimit(1);
            rest.Setup();
            rest.SetRestartLimit(3);
            b->SetMakingRestclusters(true);
            rest.Run(CRunContext(rnd, klok), 0);
            return Uitkomst{Quarps(rest.GetPlan()),
                            rest.IsFound(),
                            rest.GetBestCost(),
                            rest.GetStatus(),
                            rest.GetSolutionsEvaluated(),
                            rest.GetTotalRestarts(),
                            rest.GetImprovements(),
                            volger.besteBreedtes,
                            rnd.Next()};
        };
        const Uitkomst vol = eenRun(false);
        EXPECT_TRUE(vol == eenRun(true)) << "case " << geval;
        gevonden += vol.found;
    }
    EXPECT_GT(gevonden, 4);
}

// The trial's count of students without any placement is the one Indelen
// leaves, in number and in kans, on departments where some students cannot
// be placed, and it leaves every student without clusters.
TEST(RestCSOPTest, TheTrialsCountOfUnplaceableStudentsIsIndelens) {
    ScopedScriptedUi ui;
    int metNietIndeelbaren = 0;
    for (int geval = 0; geval < 20; ++geval) {
        Random r(static_cast<unsigned>(500 + geval));
        auto bouw = [&r](AfdelingBouwer& b) {
            std::vector<CVak*> vakken;
            for (int i = 0; i < 6; ++i) {
                // Few groups, on few lines: students clash.
                CVak* v = b.Vak("v" + std::to_string(i), {}, 1);
                v->Place(1 + static_cast<int>(r.Next() % 3));
                if (r.Next() % 2) v->Place(4);
                vakken.push_back(v);
            }
            for (int i = 0; i < 15; ++i) {
                CLeerling* ll = b.Leerling("L" + std::to_string(i), {},
                                           40 + static_cast<int>(r.Next() % 60));
                for (int j = 0; j < 3; ++j) {
                    CVak* v = vakken[static_cast<std::size_t>(r.Next() % vakken.size())];
                    if (!ll->HasVak(v)) ll->AddVak(v);
                }
            }
        };
        AfdelingBouwer geteld{4};
        AfdelingBouwer ingedeeld{4};
        const unsigned zaad = r.Next();
        r = Random(zaad);
        bouw(geteld);
        r = Random(zaad);
        bouw(ingedeeld);
        ManualClock klok;
        Random rnd(1);
        int trekkingen = -1;
        {
            CIndeler indeler(geteld.afd(), CRunContext(rnd, klok));
            indeler.SortPakketten();
            ASSERT_TRUE(indeler.TelNietIndeelbaar(trekkingen));
        }
        {
            CIndeler indeler(ingedeeld.afd(), CRunContext(rnd, klok));
            indeler.SortPakketten();
            indeler.Indelen();
        }
        EXPECT_EQ(geteld->m_aantalNietIngedeeld, ingedeeld->m_aantalNietIngedeeld) << geval;
        EXPECT_EQ(geteld->m_gewichtNietIngedeeld, ingedeeld->m_gewichtNietIngedeeld) << geval;
        EXPECT_EQ(trekkingen, 0);
        for (int i = 1; i <= geteld->GetAantalLeerlingen(); ++i)
            for (CVak* v = geteld->GetLeerling(i)->m_eersteVak; v->m_positie != 0;
                 v = geteld->GetLeerling(i)->GetVolgendVak(v))
                EXPECT_EQ(geteld->GetLeerling(i)->GetCluster(v), 0);
        metNietIndeelbaren += ingedeeld->m_aantalNietIngedeeld > 0;
    }
    EXPECT_GT(metNietIndeelbaren, 5);
}
