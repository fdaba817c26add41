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
#include "model/RecordingCanvas.h"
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

    RecordingCanvas dc;
    CRunPaneel paneel;
    paneel.grid = &b.afd();
    run.PaintStatus(dc, paneel);
    const auto teksten = dc.Texts();
    EXPECT_TRUE(std::any_of(teksten.begin(), teksten.end(), [](const std::string& t) {
        return t.rfind(std::string(Cat::Fase) + " ", 0) == 0;
    }));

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

// --- The status panel --------------------------------------------------------------

namespace {

// The cell's text and background as the grid drew them last.
struct Cel {
    std::string tekst;
    Color achtergrond;
    Color letter;
    bool getekend = false;
};

Cel CelOp(const RecordingCanvas& dc, const CGrid& grid, int kolom, int rij) {
    const Rect r = grid.GetCellRect(kolom, rij);
    Cel cel;
    for (const RecordingCanvas::Op& op : dc.Ops()) {
        if (op.rect.left != r.left || op.rect.top != r.top) continue;
        if (op.kind == RecordingCanvas::OpKind::Fill) cel.achtergrond = op.color;
        if (op.kind == RecordingCanvas::OpKind::Text) {
            cel.tekst = op.text;
            cel.letter = op.color;
            cel.getekend = true;
        }
    }
    return cel;
}

class PaneelTest : public ::testing::Test {
  protected:
    PaneelTest() : b(3, 2) {
        status.aantalPerioden = 2;
        status.aantalLijnen = 3;
        status.aantalVakken = 4;
        for (CPeriodeSet* set : {&status.a, &status.b, &status.c})
            set->Resize(20, &b.afd().m_aantalPerioden);
        for (CPeriodeSet& set : status.lijnSets) set.Resize(20, &b.afd().m_aantalPerioden);
        status.lijnSets[1].At(0) = 3;
        status.lijnSets[1].At(1) = 2;
        status.a.At(0) = 7;
        status.b.At(1) = 5;
        status.c.At(0) = 2;
        paneel.grid = &b.afd();
        paneel.afdelingNaam = "H4";
    }

    RecordingCanvas Teken(int seconden = 0) {
        RecordingCanvas dc;
        TekenRunStatus(dc, paneel, status, seconden);
        return dc;
    }

    ScopedScriptedUi ui;
    IndeelBouwer b;
    CRunStatus status;
    CRunPaneel paneel;
};

}  // namespace

TEST_F(PaneelTest, SchemeRunShowsItsFiguresAboveTheScheme) {
    status.rondeTeller = 12;
    status.verbeteringen = 3;
    status.verstreken = 40;
    status.brutoBreedte = 9;
    status.kwaliteit = 4633.6;
    status.nietIngedeeld = 2;
    status.aangeslagen = true;
    status.stamklasAantal = 2;
    status.stamklasLeerlingen = {14, 15};
    status.klassenclusterLijn = 2;
    const RecordingCanvas dc = Teken(61);
    const CGrid& g = *paneel.grid;
    // P = 2: the status rows are -6, -5 and -4.
    struct Verwacht {
        int kolom, rij;
        std::string tekst;
    };
    for (const Verwacht& v : std::vector<Verwacht>{
             {2, -6, "61"},
             {2, -5, "12"},
             {12, -6, "!!!!"},
             {10, -4, "bruto kwaliteit:"},
             {9, -6, "3"},
             {9, -5, "40"},
             {4, -4, "2"},
             {13, -4, "4634"},
             {-6, -6, "bruto roosterbr: 9"},
             {-6, -3, "7"},
             {-5, -2, "5"},
             {-4, -3, "2"},
             {-6, 1, "H4A: 14"},
             {-6, 2, "H4B: 15"},
             {-2, 3, "cluster 3:  "},
             {-3, 1, "3/2"},
             {-3, 2, "0"},
         }) {
        SCOPED_TRACE(v.tekst);
        EXPECT_EQ(CelOp(dc, g, v.kolom, v.rij).tekst, v.tekst);
    }
    EXPECT_EQ(CelOp(dc, g, 12, -6).achtergrond, Rgb(209, 248, 219));
    EXPECT_EQ(CelOp(dc, g, -2, 2).achtergrond, Rgb(255, 255, 128));
    EXPECT_EQ(CelOp(dc, g, -2, 1).achtergrond, kWhite);
    EXPECT_FALSE(CelOp(dc, g, 11, -6).getekend) << "no rest-cluster phase";
    EXPECT_FALSE(CelOp(dc, g, 18, -5).getekend) << "no time wishes";

    paneel.tijdwensenActief = true;
    EXPECT_EQ(CelOp(Teken(), g, 18, -5).tekst, "TIJDWENSEN");
}

TEST_F(PaneelTest, RestClusterRunShowsTheSolversPhaseAndWidths) {
    status.soort = RunSoort::Restclusters;
    status.herstarts = 3;
    status.niveau = 2;
    status.variabelen = 5;
    status.restStatus = 17;
    status.brutoBreedte = 7;
    status.nettoBreedte = 5;
    paneel.tijdwensenActief = true;
    const RecordingCanvas dc = Teken();
    const CGrid& g = *paneel.grid;
    EXPECT_EQ(CelOp(dc, g, 11, -6).tekst, "fase 3 (2/5)");
    EXPECT_EQ(CelOp(dc, g, 11, -6).achtergrond, Rgb(243, 201, 71));
    EXPECT_EQ(CelOp(dc, g, 2, -5).tekst, "17");
    EXPECT_EQ(CelOp(dc, g, -6, -6).tekst, "bruto/netto r.b.: 7/5");
    EXPECT_FALSE(CelOp(dc, g, 12, -6).getekend);
    EXPECT_FALSE(CelOp(dc, g, 18, -5).getekend);
}

TEST_F(PaneelTest, GroupCellsTakeTheirColoursFromMarksLinksAndMaxima) {
    status.maximaControle = true;
    struct Geval {
        int aantal;
        bool vast, gekoppeld, klassikaal;
        int maximum;
        std::string tekst;
        Color achtergrond, letter;
    };
    const Color rood = Rgb(240, 100, 100);
    const std::vector<Geval> gevallen{
        {0, true, false, false, 30, "", Rgb(35, 207, 79), kBlack},
        {0, false, true, true, 30, "", kWhite, kBlack},
        {5, true, true, true, 30, "5", Rgb(202, 115, 198), kBlack},
        {5, true, true, true, 4, "5", Rgb(202, 115, 198), rood},
        {5, true, true, false, 30, "5", rood, kBlack},
        {5, true, true, false, 4, "5", rood, Rgb(240, 125, 232)},
        {5, true, false, true, 30, "5", Rgb(100, 110, 220), kBlack},
        {5, true, false, false, 4, "5", Rgb(35, 207, 79), rood},
        {5, false, true, true, 4, "5", kWhite, rood},
        {5, false, false, false, 5, "5", kWhite, kBlack},
    };
    for (const Geval& g : gevallen) {
        status.aantallen.Set(2, 3, static_cast<std::uint16_t>(g.aantal));
        status.gewichten.Set(2, 3, g.aantal * 100);
        status.vast[2][3] = g.vast;
        status.gekoppeld[2][3] = g.gekoppeld;
        status.klassikaal[2][3] = g.klassikaal;
        status.maxima.Set(2, 3, static_cast<std::uint16_t>(g.maximum));
        const Cel cel = CelOp(Teken(), *paneel.grid, 2, 3);
        SCOPED_TRACE(::testing::Message()
                     << g.aantal << g.vast << g.gekoppeld << g.klassikaal << " max " << g.maximum);
        EXPECT_EQ(cel.tekst, g.tekst);
        EXPECT_EQ(cel.achtergrond, g.achtergrond);
        EXPECT_EQ(cel.letter, g.letter);
    }

    // Weights with two decimals; over the maximum by whole students.
    paneel.statistiekModus = 2;
    status.gewichten.Set(2, 3, 450);
    status.maxima.Set(2, 3, 4);
    status.vast[2][3] = 0;
    EXPECT_EQ(CelOp(Teken(), *paneel.grid, 2, 3).tekst, "4.50");
    EXPECT_EQ(CelOp(Teken(), *paneel.grid, 2, 3).letter, kBlack);
    status.gewichten.Set(2, 3, 500);
    EXPECT_EQ(CelOp(Teken(), *paneel.grid, 2, 3).letter, rood);
}

TEST_F(PaneelTest, WithoutPeriodsTheStatusRowsSitJustAboveTheNames) {
    status.aantalPerioden = 0;
    status.rondeTeller = 4;
    const RecordingCanvas dc = Teken(9);
    const CGrid& g = *paneel.grid;
    EXPECT_EQ(CelOp(dc, g, 2, -4).tekst, "9");
    EXPECT_EQ(CelOp(dc, g, 2, -3).tekst, "4");
    EXPECT_EQ(CelOp(dc, g, 10, -2).tekst, "bruto kwaliteit:");
    for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Fill))
        EXPECT_NE(op.color, Rgb(200, 150, 200)) << "a period cell";
}

TEST_F(PaneelTest, EveryPaintOfTheControllerIsWholeAndFromTheSnapshot) {
    BouwProefafdeling(b);
    b.Sorteer();
    b.indeler().Indelen();
    CRunController run;
    run.Reset(b.afd().m_periodeCapaciteit, &b.afd().m_aantalPerioden);
    run.UpdateFromAfdeling(b.afd(), nullptr);
    run.SetRondeTeller(6);
    const CRunStatus s = run.GetStatus();
    EXPECT_EQ(s.rondeTeller, 6);
    EXPECT_EQ(s.nietIngedeeld, b.afd().m_aantalNietIngedeeld);
    EXPECT_DOUBLE_EQ(s.kwaliteit, b.afd().m_kosten);
    // The first group with students, by position; the snapshot by number.
    const CVak* vak = nullptr;
    int lijn = 0;
    for (int a = 1; a <= b.afd().m_aantalVakken && !vak; ++a)
        for (int l = 1; l <= b.afd().m_aantalLijnen && !vak; ++l)
            if (b.afd().m_groepAantal(a, l) > 0) {
                vak = b.afd().GetVakOpPositie(a);
                lijn = l;
            }
    ASSERT_NE(vak, nullptr);
    const int groep = b.afd().m_groepAantal(vak->m_positie, lijn);
    EXPECT_EQ(s.aantallen(vak->m_nummer, lijn), groep);

    RecordingCanvas eerste;
    RecordingCanvas tweede;
    run.PaintStatus(eerste, paneel);
    run.ClearPaintedFlag();
    run.PaintStatus(tweede, paneel);
    run.PaintStatus(tweede, paneel);
    EXPECT_EQ(tweede.Texts().size(), 2 * eerste.Texts().size());
    EXPECT_EQ(CelOp(eerste, *paneel.grid, vak->m_nummer, lijn).tekst, std::to_string(groep));
    EXPECT_EQ(CelOp(eerste, *paneel.grid, 2, -5).tekst, "6");
}
