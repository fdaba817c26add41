#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/RestCSOP.h"
#include "engine/RunController.h"
#include "engine/RunFixture.h"
#include "model/AfdelingFixture.h"
#include "model/Catalogus.h"
#include "support/ScriptedUserInterface.h"
#include "support/WachtTot.h"

namespace {

using namespace std::chrono_literals;

int Aantal(const std::vector<ScriptedUserInterface::Shown>& shown, const std::string& kind) {
    return static_cast<int>(
        std::count_if(shown.begin(), shown.end(), [&](const auto& s) { return s.kind == kind; }));
}

// A run on a department of the test's own. The controller is declared last,
// so its worker is joined before anything it uses goes.
class RunTest : public ::testing::Test {
  protected:
    explicit RunTest(int lijnen = 4) : b(lijnen), rest(b.afd()) {}

    CRunDelen Delen() {
        CRunDelen d;
        d.afdeling = &b.afd();
        d.restclusters = &rest;
        d.document = &doc;
        d.melder = &melder;
        d.clock = &b.klok;
        d.seed = 7;
        return d;
    }

    ScopedScriptedUi ui;
    IndeelBouwer b;
    RestCSOP rest;
    RunDocument doc;
    RunMelder melder;
    CRunController run;
};

class SchemaRunTest : public RunTest {
  protected:
    SchemaRunTest() { BouwProefafdeling(b); }
};

// Eight subjects of two or three groups over seven lines and forty students:
// far more placements than a test waits for.
class GroteRunTest : public RunTest {
  protected:
    GroteRunTest() : RunTest(7) {
        std::vector<CVak*> vakken;
        for (int i = 0; i < 8; ++i) {
            const std::string naam = "v" + std::to_string(i);
            vakken.push_back(i % 2 ? b.Vak(naam, {1, 2, 3}, 1 + i % 3) : b.Vak(naam, {1, 2}, 2));
        }
        Random r(11);
        for (int s = 0; s < 40; ++s) {
            std::vector<CVak*> pakket;
            for (CVak* v : vakken)
                if (r.Next() % 3 == 0) pakket.push_back(v);
            b.Leerling("L" + std::to_string(s), pakket);
        }
    }
};

}  // namespace

// --- The scheme maker on the worker -------------------------------------------

TEST_F(SchemaRunTest, ThreadSearchToTheEndPostsTheNoticeOnceAndStopsOnIt) {
    CSchemaMakerOpties opties;
    opties.scratchSave = 3;
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), opties));
    EXPECT_TRUE(b.afd().IsMakingSchema());
    ASSERT_TRUE(run.WachtOpWorker(10s));

    // The worker has returned; the run stays active until it is stopped.
    EXPECT_TRUE(run.IsRunning());
    EXPECT_TRUE(run.IsZoekenKlaar());
    const std::uint64_t nummer = run.GetRunNummer();
    EXPECT_EQ(melder.Klaar(), std::vector<std::uint64_t>{nummer});
    const CSchemaMakerStatistiek s = run.GetSchemaMakerStatistiek();
    EXPECT_TRUE(s.klaar);
    EXPECT_GE(s.verbeteringen, 4);
    EXPECT_EQ(run.GetRondeTeller(), s.bruikbaar);
    std::vector<std::int32_t> verwacht(static_cast<std::size_t>(s.verbeteringen));
    for (std::size_t i = 0; i < verwacht.size(); ++i) verwacht[i] = static_cast<std::int32_t>(i);
    EXPECT_EQ(doc.Scratch(), verwacht);
    EXPECT_EQ(run.GetStatus().verbeteringen, s.verbeteringen);

    EXPECT_TRUE(run.VerwerkZoekenKlaar(nummer));
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(b.afd().IsMakingSchema());
    EXPECT_EQ(ui.ui.beeps(), 1);
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{Cat::DoorzochtBesteOplossing});
    EXPECT_EQ(doc.Beeindigd(), std::vector<RunSoort>{RunSoort::SchemaMaker});
    EXPECT_EQ(doc.NaRunnen(), std::vector<RunSoort>{RunSoort::SchemaMaker});
    const auto shown = ui.ui.shown();
    EXPECT_EQ(Aantal(shown, "pleasewait"), 1);
    EXPECT_EQ(Aantal(shown, "pleasewait-end"), 1);
    EXPECT_DOUBLE_EQ(b.afd().m_kosten, s.besteKosten);
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 0);
    EXPECT_TRUE(AfdelingHeel(b.afd()));

    // The notice is handled once; a late copy does nothing.
    EXPECT_FALSE(run.VerwerkZoekenKlaar(nummer));
    EXPECT_EQ(ui.ui.beeps(), 1);
}

TEST_F(GroteRunTest, ThreadStopDuringTheSearchReturnsAndLeavesTheDepartmentWhole) {
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), {}));
    ASSERT_TRUE(WachtTot([&] { return run.GetSchemaMakerStatistiek().verbeteringen >= 1; }));
    run.StopRun();

    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(run.IsWorkerBezig());
    const CSchemaMakerStatistiek s = run.GetSchemaMakerStatistiek();
    EXPECT_TRUE(s.gestopt);
    EXPECT_FALSE(run.IsZoekenKlaar());
    EXPECT_TRUE(melder.Klaar().empty());
    EXPECT_DOUBLE_EQ(b.afd().m_kosten, s.besteKosten);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST_F(GroteRunTest, ThreadStopRightAfterTheStartIsNeverLost) {
    for (int i = 0; i < 20; ++i) {
        const bool schema = i % 2 == 0;
        ASSERT_TRUE(schema ? run.StartSchemaMaker(Delen(), {})
                           : run.StartRestclusters(Delen(), {}));
        run.StopRun();
        EXPECT_FALSE(run.IsRunning());
        EXPECT_FALSE(run.IsWorkerBezig());
        EXPECT_FALSE(b.afd().IsMakingSchema());
        EXPECT_FALSE(b.afd().IsMakingRestclusters());
    }
    EXPECT_EQ(doc.Beeindigd().size(), 20u);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

TEST_F(GroteRunTest, ThreadControllerDestroyedWhileRunningJoinsItsWorker) {
    // As when a document closes without the stop: the worker ends and is
    // joined before the controller is gone, leaving the department whole.
    auto eigen = std::make_unique<CRunController>();
    ASSERT_TRUE(eigen->StartSchemaMaker(Delen(), {}));
    ASSERT_TRUE(WachtTot([&] { return eigen->GetSchemaMakerStatistiek().verbeteringen >= 1; }));
    eigen.reset();
    EXPECT_TRUE(AfdelingHeel(b.afd()));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST_F(GroteRunTest, ThreadStopAtTheStartStillAssignsWithinTheGracePeriod) {
    // Stopped at once: the placement the run ends with is assigned in full,
    // as Indelen assigns it; with no grace at all it may be cut short, and
    // is whole all the same. The grace is ample for a slow machine.
    for (bool genade : {true, false}) {
        SCOPED_TRACE(genade);
        run.SetAfrondTijd(genade ? 60s : 0ms);
        ASSERT_TRUE(run.StartSchemaMaker(Delen(), {}));
        run.StopRun();
        const int nietIngedeeld = b.afd().m_aantalNietIngedeeld;
        EXPECT_TRUE(AfdelingHeel(b.afd()));
        EXPECT_TRUE(InvariantenKloppen(b.afd()));
        if (!genade) continue;
        b.afd().ResetIndelingen();
        b.Sorteer();
        b.indeler().Indelen();
        EXPECT_EQ(nietIngedeeld, b.afd().m_aantalNietIngedeeld);
    }
}

TEST_F(SchemaRunTest, ThreadWaitHookRunsWhileTheWorkerWindsDown) {
    // The scratch save holds the worker until the wait hook has run, as a
    // slow final step would.
    std::atomic<bool> haakGelopen{false};
    std::atomic<int> haak{0};
    run.SetWachtHook([&] {
        ++haak;
        haakGelopen = true;
    });
    doc.bijScratch = [&](std::int32_t) { WachtTot([&] { return haakGelopen.load(); }); };
    CSchemaMakerOpties opties;
    opties.scratchSave = 1;
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), opties));
    ASSERT_TRUE(WachtTot([&] { return !doc.Scratch().empty(); }));
    run.StopRun();
    EXPECT_GE(haak.load(), 1);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_GT(run.GetStopDuur(), 0.0);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

TEST_F(SchemaRunTest, ThreadStopWithoutARunAndStartsWhileOneIsActiveDoNothing) {
    run.StopRun();
    EXPECT_TRUE(ui.ui.shown().empty());
    EXPECT_TRUE(doc.Beeindigd().empty());

    ASSERT_TRUE(run.StartSchemaMaker(Delen(), {}));
    EXPECT_FALSE(run.StartRestclusters(Delen(), {}));
    EXPECT_FALSE(run.StartSchemaMaker(Delen(), {}));
    EXPECT_EQ(run.GetRunSoort(), RunSoort::SchemaMaker);
    run.StopRun();
    EXPECT_EQ(doc.Beeindigd(), std::vector<RunSoort>{RunSoort::SchemaMaker});
    run.StopRun();
    EXPECT_EQ(doc.Beeindigd().size(), 1u);
}

TEST_F(SchemaRunTest, ThreadNoticeOfAnEarlierRunOrAStoppedSearchDoesNothing) {
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), {}));
    ASSERT_TRUE(run.WachtOpWorker(10s));
    const std::uint64_t oud = run.GetRunNummer();
    run.StopRun();
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), {}));
    ASSERT_TRUE(run.WachtOpWorker(10s));
    EXPECT_FALSE(run.VerwerkZoekenKlaar(oud));
    EXPECT_TRUE(run.IsRunning());
    EXPECT_TRUE(run.VerwerkZoekenKlaar(run.GetRunNummer()));
    EXPECT_EQ(ui.ui.beeps(), 1);
}

TEST_F(SchemaRunTest, ThreadTimeOutInTheAangeslagenModeWithoutAnImprovementKeepsItOn) {
    // The normal pass times out after its second improvement; the
    // aangeslagen passes have no search time at all, so each ends before it
    // has placed anything, and the mode stays on pass after pass.
    b.afd().m_zoektijdAangeslagen = -1;
    doc.bijScratch = [&](std::int32_t v) {
        if (v == 1) b.klok.Advance(10000);
    };
    CSchemaMakerOpties opties;
    opties.scratchSave = 1;
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), opties));
    ASSERT_TRUE(WachtTot([&] {
        const CSchemaMakerStatistiek s = run.GetSchemaMakerStatistiek();
        return s.rondes >= 4 || s.klaar;
    }));
    EXPECT_TRUE(run.GetStatus().aangeslagen);
    run.StopRun();
    const CSchemaMakerStatistiek s = run.GetSchemaMakerStatistiek();
    EXPECT_GE(s.rondes, 4);
    EXPECT_TRUE(s.gestopt);
    EXPECT_EQ(s.verbeteringen, 2);
    EXPECT_FALSE(b.afd().m_aangeslagen);
    EXPECT_DOUBLE_EQ(b.afd().m_kosten, s.besteKosten);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

namespace {

class GeenOplossingTest : public RunTest {
  protected:
    GeenOplossingTest() : RunTest(2) {
        CVak* x = b.Vak("x", {1}, 2);
        CVak* y = b.Vak("y", {1}, 2);
        b.Vast(x, 1);
        b.Vast(y, 1);
        b.Leerling("P", {x, y});
    }
};

}  // namespace

TEST_F(GeenOplossingTest, ThreadSearchWithoutASolutionSaysSo) {
    ASSERT_TRUE(run.StartSchemaMaker(Delen(), {}));
    ASSERT_TRUE(run.WachtOpWorker(10s));
    EXPECT_EQ(run.GetRondeTeller(), 0);
    ASSERT_EQ(melder.Klaar().size(), 1u);
    EXPECT_TRUE(run.VerwerkZoekenKlaar(melder.Klaar()[0]));
    EXPECT_EQ(ui.ui.Messages(), std::vector<std::string>{Cat::DoorzochtGeenOplossing});
}

// --- The rest-cluster run on the worker -----------------------------------------

namespace {

// The triangle of the rest-cluster tests: ak on lines 2 and 3, bi on 4, ch
// on 5; P takes ak and bi, Q ak and ch, R bi and ch. Each ak group can share
// a quarp with bi or ch.
class RestRunTest : public RunTest {
  protected:
    RestRunTest() : RunTest(6) {
        CVak* ak = b.Vak("ak", {2, 3}, 1);
        CVak* bi = b.Vak("bi", {4}, 1);
        CVak* ch = b.Vak("ch", {5}, 1);
        b.Leerling("P", {ak, bi});
        b.Leerling("Q", {ak, ch});
        b.Leerling("R", {bi, ch});
        b.Sorteer();
        b.indeler().Indelen();
    }
};

}  // namespace

TEST_F(RestRunTest, ThreadRunIsObservedThroughTheSnapshotAndStopped) {
    ASSERT_TRUE(run.StartRestclusters(Delen(), {}));
    EXPECT_TRUE(b.afd().IsMakingRestclusters());
    EXPECT_FALSE(run.StartSchemaMaker(Delen(), {}));
    ASSERT_TRUE(WachtTot([&] {
        const CRunStatus s = run.GetStatus();
        return s.nettoBreedte == 2 && s.herstarts >= 2;
    }));
    const CRunStatus s = run.GetStatus();
    EXPECT_EQ(s.soort, RunSoort::Restclusters);
    EXPECT_EQ(s.variabelen, 4);
    EXPECT_EQ(s.nettoBreedte, 2);

    run.StopRun();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(b.afd().IsMakingRestclusters());
    EXPECT_EQ(doc.Beeindigd(), std::vector<RunSoort>{RunSoort::Restclusters});
    EXPECT_TRUE(melder.Klaar().empty());
    EXPECT_TRUE(rest.IsComputed());
    EXPECT_EQ(rest.GetPlan().CountQuarps(), 2);
    EXPECT_GT(b.afd().m_doorsnedeKoppelingen.GetAantal(), 0);
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 0);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

namespace {

// Fails the first report of progress, as an unexpected error deep in the
// worker would.
class GooiendeVoortgang : public CVoortgangObserver {
  public:
    void Percentage(std::int32_t) override {}
    void TekstRegel(const std::string&) override { throw std::runtime_error("kapot"); }
};

}  // namespace

TEST_F(RestRunTest, ThreadErrorInTheRunLeavesTheSolverFreeOfTheRun) {
    GooiendeVoortgang gooier;
    b.afd().AddObserver(&gooier);
    ASSERT_TRUE(run.StartRestclusters(Delen(), {}));
    ASSERT_TRUE(run.WachtOpWorker(10s));
    run.StopRun();
    b.afd().RemoveObserver(&gooier);
    const std::vector<std::string> meldingen = melder.Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_NE(meldingen[0].find("kapot"), std::string::npos);

    // The solver works for the document again: the run's stop came with its
    // context, and its follower is not left with it.
    b.afd().m_doorsnedeKoppelingen.RemoveAll();
    b.afd().ResetIndelingen();
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    std::string melding;
    ASSERT_TRUE(rest.BuildProblem(b.Context(), {}, melding)) << melding;
    rest.Setup();
    rest.SetRestartLimit(1);
    b.afd().SetMakingRestclusters(true);
    rest.Run(b.Context(), 0);
    b.afd().SetMakingRestclusters(false);
    EXPECT_TRUE(rest.IsFound());
}
