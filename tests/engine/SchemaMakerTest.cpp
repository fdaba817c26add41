#include <gtest/gtest.h>

#include <numeric>
#include <stop_token>
#include <vector>

#include "engine/DocLokCSOP.h"
#include "engine/IndeelFixture.h"
#include "engine/RestCSOP.h"
#include "engine/RunFixture.h"
#include "engine/SchemaMaker.h"
#include "support/ScriptedUserInterface.h"

namespace {

// The scheme maker on the calling thread, with the test's stops, its
// document and melder and a rest-cluster solver as the document has one.
class SchemaMakerTest : public ::testing::Test {
  protected:
    explicit SchemaMakerTest(int lijnen = 4) : b(lijnen), rest(b.afd()) {}

    CRunDelen Delen() {
        CRunDelen d;
        d.afdeling = &b.afd();
        d.restclusters = &rest;
        d.docenten = docenten;
        d.document = &doc;
        d.melder = &melder;
        d.clock = &b.klok;
        return d;
    }

    CSchemaMakerStatistiek Draai(const CSchemaMakerOpties& opties = {}, bool bezig = true) {
        b.afd().SetMakingSchema(bezig);
        CSchemaMaker maker(Delen(), opties);
        return maker.Run(b.Context(), afbreken);
    }

    static CSchemaMakerOpties MetScratch(int n) {
        CSchemaMakerOpties o;
        o.scratchSave = n;
        return o;
    }

    ScopedScriptedUi ui;
    IndeelBouwer b;
    RestCSOP rest;
    DocLokCSOP* docenten = nullptr;
    RunDocument doc;
    RunMelder melder;
    std::stop_token afbreken;
};

class ProefTest : public SchemaMakerTest {
  protected:
    ProefTest() { BouwProefafdeling(b); }
};

}  // namespace

TEST_F(ProefTest, SearchToTheEndLeavesTheBestPlacementAssigned) {
    std::vector<std::vector<int>> beste;
    double besteKosten = 0.0;
    doc.bijScratch = [&](std::int32_t) {
        beste = Plaatsing(b.afd());
        besteKosten = b.afd().m_kosten;
    };
    const CSchemaMakerStatistiek s = Draai(MetScratch(1));

    EXPECT_TRUE(s.zoekenKlaar);
    EXPECT_FALSE(s.gestopt);
    EXPECT_EQ(s.rondes, 1);
    EXPECT_GE(s.verbeteringen, 4);
    // Usable placements that were no better count, and change nothing.
    EXPECT_GT(s.bruikbaar, s.verbeteringen);
    EXPECT_EQ(static_cast<int>(doc.Scratch().size()), s.verbeteringen);

    EXPECT_EQ(Plaatsing(b.afd()), beste);
    EXPECT_DOUBLE_EQ(b.afd().m_kosten, besteKosten);
    EXPECT_DOUBLE_EQ(s.besteKosten, besteKosten);
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 0);
    EXPECT_FALSE(b.afd().m_aangeslagen);
    EXPECT_TRUE(melder.Meldingen().empty());
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

TEST_F(ProefTest, ScratchSavesAreAskedForEveryImprovementInTurn) {
    for (int scratch : {0, 3}) {
        SCOPED_TRACE(scratch);
        RunDocument eigen;
        CRunDelen delen = Delen();
        delen.document = &eigen;
        b.afd().SetMakingSchema(true);
        CSchemaMaker maker(delen, MetScratch(scratch));
        const CSchemaMakerStatistiek s = maker.Run(b.Context());
        if (scratch == 0) {
            EXPECT_TRUE(eigen.Scratch().empty());
            continue;
        }
        // The document writes scratch file v % 3 + 1 for improvement v.
        std::vector<std::int32_t> verwacht(static_cast<std::size_t>(s.verbeteringen));
        std::iota(verwacht.begin(), verwacht.end(), 0);
        EXPECT_EQ(eigen.Scratch(), verwacht);
    }
}

TEST_F(ProefTest, StopKeepsTheBestPlacementWithItsAssignment) {
    // The busy flag cleared by the planner, or the run controller's stop.
    for (bool viaVlag : {false, true}) {
        SCOPED_TRACE(viaVlag);
        b.stop = std::stop_source();
        std::vector<std::vector<int>> beste;
        double besteKosten = 0.0;
        doc.bijScratch = [&](std::int32_t v) {
            if (v != 2) return;
            beste = Plaatsing(b.afd());
            besteKosten = b.afd().m_kosten;
            if (viaVlag)
                b.stop.request_stop();
            else
                b.afd().SetMakingSchema(false);
        };
        const CSchemaMakerStatistiek s = Draai(MetScratch(1));

        EXPECT_TRUE(s.gestopt);
        EXPECT_FALSE(s.zoekenKlaar);
        EXPECT_EQ(s.verbeteringen, 3);
        EXPECT_EQ(Plaatsing(b.afd()), beste);
        EXPECT_DOUBLE_EQ(b.afd().m_kosten, besteKosten);
        EXPECT_TRUE(AfdelingHeel(b.afd()));
    }
}

TEST_F(ProefTest, StopBeforeAnyPlacementStillAssignsUnlessCutShort) {
    const std::vector<std::vector<int>> start = Plaatsing(b.afd());
    const CSchemaMakerStatistiek s = Draai({}, false);
    EXPECT_TRUE(s.gestopt);
    EXPECT_EQ(s.bruikbaar, 0);
    EXPECT_EQ(Plaatsing(b.afd()), start);
    const int nietIngedeeld = b.afd().m_aantalNietIngedeeld;
    EXPECT_TRUE(AfdelingHeel(b.afd()));
    // The start placement, assigned as Indelen assigns it.
    b.afd().ResetIndelingen();
    b.Sorteer();
    b.indeler().Indelen();
    EXPECT_EQ(nietIngedeeld, b.afd().m_aantalNietIngedeeld);

    // The second stop cuts the final assignment short: whole, not assigned.
    std::stop_source hard;
    hard.request_stop();
    afbreken = hard.get_token();
    Draai({}, false);
    EXPECT_GT(b.afd().m_aantalNietIngedeeld, nietIngedeeld);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

TEST_F(ProefTest, TimeOutSwitchesTheSearchModeOnAndOffAgainAfterAnImprovement) {
    // Time runs out after the second improvement of the first pass and after
    // the first improvement in the aangeslagen mode.
    std::vector<bool> modi;
    doc.bijScratch = [&](std::int32_t v) {
        const bool aangeslagen = b.afd().m_aangeslagen;
        const bool eersteAangeslagen = aangeslagen && !modi.empty() && !modi.back();
        modi.push_back(aangeslagen);
        if (v == 1 || eersteAangeslagen) b.klok.Advance(10000);
    };
    const CSchemaMakerStatistiek s = Draai(MetScratch(1));
    EXPECT_EQ(s.rondes, 3);
    ASSERT_GE(modi.size(), 4u);
    EXPECT_EQ(std::vector<bool>(modi.begin(), modi.begin() + 4),
              (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(s.zoekenKlaar);
    EXPECT_FALSE(b.afd().m_aangeslagen);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

TEST_F(ProefTest, MaximumUnplaceableFollowsABetterSchemeOnlyWhenSwitchedOn) {
    for (bool aanpassen : {false, true}) {
        b.afd().m_maxNietIndeelbaar = 2;
        b.afd().m_nietIndeelbaarAanpassen = aanpassen;
        Draai();
        EXPECT_EQ(b.afd().m_maxNietIndeelbaar, aanpassen ? 0 : 2);
    }
}

namespace {

class LegeZoektochtTest : public SchemaMakerTest {
  protected:
    LegeZoektochtTest() : SchemaMakerTest(2) {}
};

}  // namespace

TEST_F(LegeZoektochtTest, SearchWithoutACompletePlacementEndsWithPassCounterZero) {
    // Both groups fixed on one line with the same hours: P never fits.
    CVak* x = b.Vak("x", {1}, 2);
    CVak* y = b.Vak("y", {1}, 2);
    b.Vast(x, 1);
    b.Vast(y, 1);
    b.Leerling("P", {x, y});
    const CSchemaMakerStatistiek s = Draai(MetScratch(2));
    EXPECT_TRUE(s.zoekenKlaar);
    EXPECT_EQ(s.bruikbaar, 0);
    EXPECT_EQ(s.verbeteringen, 0);
    EXPECT_TRUE(doc.Scratch().empty());
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 1);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

namespace {

// a and b share no student, so one line for both gives the narrower
// timetable; T teaches both, which rules that out.
class DocentenTest : public SchemaMakerTest {
  protected:
    DocentenTest() : SchemaMakerTest(3), sop(b.afd(), "docenten") {
        a = b.Vak("a", {1}, 2);
        c = b.Vak("b", {2}, 2);
        b.Leerling("P", {a});
        b.Leerling("Q", {c});
        sop.SetGroepen(&rest);
        sop.Setup();
        sop.VoegPlaatsingToe("T", a->GetNummer(), 0, *sop.GetDocLokCurrent());
        sop.VoegPlaatsingToe("T", c->GetNummer(), 0, *sop.GetDocLokCurrent());
        docenten = &sop;
    }
    DocLokCSOP sop;
    CVak* a = nullptr;
    CVak* c = nullptr;
};

}  // namespace

TEST_F(DocentenTest, TeachersMakePlacementsTheyCannotTakeUnusable) {
    CSchemaMakerOpties zonder;
    const CSchemaMakerStatistiek s0 = Draai(zonder);
    EXPECT_EQ(LijnenVan(a), LijnenVan(c));
    EXPECT_EQ(s0.bruikbaar, s0.volledig);
    ASSERT_FALSE(doc.DocOK().empty());
    EXPECT_FALSE(doc.DocOK().back());

    CSchemaMakerOpties met;
    met.metDocenten = true;
    const CSchemaMakerStatistiek s1 = Draai(met);
    EXPECT_NE(LijnenVan(a), LijnenVan(c));
    EXPECT_LT(s1.bruikbaar, s1.volledig);
    ASSERT_FALSE(doc.DocOK().empty());
    EXPECT_TRUE(doc.DocOK().back());
    EXPECT_EQ(doc.LokOK(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}

TEST_F(DocentenTest, StopKeepsTheBestTeacherPlacementAndBeginsNoNewOne) {
    CSchemaMakerOpties met;
    met.metDocenten = true;
    met.scratchSave = 1;
    // Stopped before any placement: nothing to keep, and the teachers' search
    // is not begun again after the stop (on a large department it would hold
    // the stop up for as long as it is given).
    Draai(met, false);
    ASSERT_FALSE(doc.DocOK().empty());
    EXPECT_FALSE(doc.DocOK().back());
    EXPECT_TRUE(AfdelingHeel(b.afd()));

    // Stopped at the first usable placement: its teacher placement stays.
    doc.bijScratch = [&](std::int32_t) { b.stop.request_stop(); };
    const CSchemaMakerStatistiek s = Draai(met);
    EXPECT_TRUE(s.gestopt);
    EXPECT_EQ(s.verbeteringen, 1);
    EXPECT_TRUE(doc.DocOK().back());
    EXPECT_NE(LijnenVan(a), LijnenVan(c));
    EXPECT_NE(sop.GetHouderVoorGroep(a->GetNummer(), LijnenVan(a).at(0)), 0);
    EXPECT_TRUE(AfdelingHeel(b.afd()));
}
