/*
 * Drives the placement search of CIndeler and checks how a call ends: with a placement found, with
 * a stop, or with its time used up. The stepwise tests prepare a department and then call
 * ZoekOptimum from level 1 up, each call building on the levels placed before it. The flags found,
 * stopped and timedOut carry the outcome from call to call. MaakKlaar prepares a small fixture
 * department for this, while GroteZoektocht holds a search too large to finish, which a clock
 * callback or a stop request has to end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/IndeelFixture.h"

namespace {

// Every subject saves its placement with its enumeration reset, the
// department is sorted and the search may run.
void MaakKlaar(IndeelBouwer& b, double besteKosten) {
    CAfdeling& afd = b.afd();
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        afd.GetVakOpPositie(a)->SavePlacement();
        afd.GetVakOpPositie(a)->m_combinatieActief = 0;
    }
    afd.ResetIndelingen();
    b.Sorteer();
    ComputeVakKosten(afd);
    afd.m_besteKosten = besteKosten;
    afd.m_startTijd = static_cast<std::int32_t>(b.klok.Seconds());
    // Without this flag ZoekOptimum returns at once with stopped set.
    afd.SetMakingSchema(true);
}

// A clock that runs a callback on every reading of the seconds.
class TikKlok : public Clock {
  public:
    std::int64_t Seconds() const override {
        ++m_gelezen;
        // The callback runs before seconden is returned, so a new time it sets is already seen by
        // the reading that triggered it.
        if (bijLezen) bijLezen(m_gelezen);
        return seconden;
    }
    std::int64_t Milliseconds() const override { return 0; }
    std::function<void(int)> bijLezen;
    std::int64_t seconden = 1000;

  private:
    mutable int m_gelezen = 0;
};

// One subject of ten groups over 40 lines: some 8.5e8 placements, every one
// cut off by a best cost of 0.
struct GroteZoektocht {
    explicit GroteZoektocht(const Clock& klok)
        : indeler(afd, CRunContext(random, klok, stop.get_token())) {
        groot = afd.AddVakNaam("groot");
        for (int l = 1; l <= 10; ++l) groot->Place(l);
        groot->SetUren(0, 1);
        for (int a = 1; a <= afd.m_aantalVakken; ++a) {
            afd.GetVakOpPositie(a)->SavePlacement();
            afd.GetVakOpPositie(a)->m_combinatieActief = 0;
        }
        indeler.SortPakketten();
        afd.m_besteKosten = 0;
        // This is reading 1 of the clock, taken while a TikKlok still has no callback.
        afd.m_startTijd = static_cast<std::int32_t>(klok.Seconds());
        afd.m_zoektijd = 1000;
        afd.SetMakingSchema(true);
    }
    CAfdeling afd{40, 20, 1};
    Random random{1};
    std::stop_source stop;
    // Declared after afd, random and stop: members are initialised in this order and its
    // initializer uses all three.
    CIndeler indeler;
    CVak* groot = nullptr;
};

}  // namespace

TEST(ZoekOptimum, TimeLimitIsStrictlyAfterTheSearchTime) {
    IndeelBouwer b(3);
    CAfdeling& afd = b.afd();
    afd.m_startTijd = 1000;
    afd.m_zoektijd = 5;
    afd.m_zoektijdAangeslagen = 50;
    // 1005 - 1000 is exactly the limit of 5 and still allowed; 1006 gives 6 and is over it.
    b.klok.SetSeconds(1005);
    EXPECT_FALSE(b.indeler().IsTijdOverschreden());
    b.klok.SetSeconds(1006);
    EXPECT_TRUE(b.indeler().IsTijdOverschreden());
    // Now the limit of 50 applies, and the same 6 seconds are within it.
    afd.m_aangeslagen = true;
    EXPECT_FALSE(b.indeler().IsTijdOverschreden());
}

TEST(ZoekOptimum, WithoutABestCostEveryPlacementPassesTheBound) {
    IndeelBouwer b(3);
    b.Vak("x", {1});
    b.Vak("y", {1});
    MaakKlaar(b, 1e200);
    CIndeler& z = b.indeler();
    const int n = b.afd().m_aantalVakken;
    bool found = false, stopped = false, timedOut = false;
    // found starts false, so level 1 has its own way in; a deeper level runs only on top of a
    // placed one.
    for (int a = 1; a <= n && (a == 1 || found); ++a) z.ZoekOptimum(a, found, stopped, timedOut);
    int volledig = 0;
    // Repeating only the last level must also move the subject before it: x and y have three lines
    // each, so 3 * 3 = 9 schemes, the first of them from the loop above.
    while (found) {
        ++volledig;
        z.ZoekOptimum(n, found, stopped, timedOut);
    }
    EXPECT_EQ(volledig, 9);
    EXPECT_EQ(z.GetZoekStatistiek().afgewezen, 0);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(timedOut);
}

TEST(ZoekOptimum, ClearedBusyFlagReturnsAtOnceAndChangesNothing) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1});
    MaakKlaar(b, 1e200);
    b.afd().SetMakingSchema(false);
    // found starts true so that a call which cleared it would be noticed.
    bool found = true, stopped = false, timedOut = false;
    b.indeler().ZoekOptimum(2, found, stopped, timedOut);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(found);
    EXPECT_EQ(LijnenVan(x), std::vector<int>{1});
    EXPECT_EQ(b.indeler().GetZoekStatistiek().combinaties, 0);
}

TEST(ZoekOptimum, AllowedUnplacedStudentsDoNotCutOffAFeasiblePlacement) {
    // s on line 2 leaves the q-student out, on line 3 the p-student; one
    // unplaced student is allowed. Line 2 costs too much width, line 3 fits
    // under the best cost, line 1 is wider still.
    IndeelBouwer b(3);
    CVak* p = b.Vak("p", {3}, 2);
    CVak* q = b.Vak("q", {2}, 1);
    CVak* s = b.Vak("s", {2}, 2);
    b.Vast(p, 3);
    b.Vast(q, 2);
    b.Leerling("P", {p, s});
    b.Leerling("Q", {q, s});
    b.afd().m_maxNietIndeelbaar = 1;
    MaakKlaar(b, 3000);
    // The four levels below and index 4 of the counts rely on the sort putting s last.
    ASSERT_EQ(s->m_positie, 4);

    CIndeler& z = b.indeler();
    bool found = false, stopped = false, timedOut = false;
    for (int a = 1; a <= 4; ++a) {
        z.ZoekOptimum(a, found, stopped, timedOut);
        ASSERT_TRUE(found) << "level " << a;
    }
    EXPECT_EQ(LijnenVan(s), std::vector<int>{3});
    EXPECT_EQ(b.afd().m_nietIngedeeldPerVak[4], 1);
    EXPECT_DOUBLE_EQ(b.afd().m_grensKosten, 1000 + 150 + 1500);
}

TEST(ZoekOptimum, StopAskedForMidLevelEndsTheLoopWithinAFewPlacements) {
    TikKlok klok;
    GroteZoektocht g(klok);
    // Reading 2 is the call's own check on entry; the stop comes after it.
    klok.bijLezen = [&](int n) {
        if (n == 2) g.stop.request_stop();
    };
    bool found = true, stopped = false, timedOut = false;
    g.indeler.ZoekOptimum(2, found, stopped, timedOut);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(found);
    // A bound of 64 requires the stop to be checked between placements, not only on entry.
    EXPECT_LE(g.indeler.GetZoekStatistiek().combinaties, 64);
}

TEST(ZoekOptimum, SearchTimePassingMidLevelEndsTheLoop) {
    TikKlok klok;
    GroteZoektocht g(klok);
    klok.bijLezen = [&](int n) {
        // Reading 2, on entry, still sees 1000; reading 3 sees 2001, so 1001 seconds have passed
        // against a limit of 1000.
        if (n == 3) klok.seconden = 1000 + 1001;
    };
    bool found = true, stopped = false, timedOut = false;
    g.indeler.ZoekOptimum(2, found, stopped, timedOut);
    EXPECT_TRUE(timedOut);
    EXPECT_FALSE(stopped);
    EXPECT_FALSE(found);
    EXPECT_LE(g.indeler.GetZoekStatistiek().combinaties, 64);
}

TEST(ZoekOptimum, StopFromAnotherThreadReturnsPromptly) {
    GroteZoektocht g(SystemClock::Instance());
    bool found = true, stopped = false, timedOut = false;
    const std::int64_t ms =
        MsMetStopNa50Ms(g.stop, [&] { g.indeler.ZoekOptimum(2, found, stopped, timedOut); });
    EXPECT_TRUE(stopped);
    EXPECT_LT(ms, 2000);
}

TEST(ZoekOptimum, SchemeSearchFindsTheNarrowestFeasibleScheme) {
    IndeelBouwer b(3);
    CVak* a = b.Vak("a", {1});
    CVak* c = b.Vak("c", {1, 2});
    CLeerling* ll = b.Leerling("L", {a, c});
    b.afd().InitVakNormen(a);
    b.afd().InitVakNormen(c);
    b.afd().SetMakingSchema(true);
    const ZoekStatistiek& s = b.indeler().ZoekSchema();
    EXPECT_TRUE(s.uitgezocht);
    EXPECT_GE(s.verbeteringen, 1);
    EXPECT_EQ(s.afwijkingen, 0);
    // a shares a line with one of c's groups: net width 4, not 6.
    const std::vector<int> cLijnen = LijnenVan(c);
    EXPECT_NE(std::find(cLijnen.begin(), cLijnen.end(), LijnenVan(a)[0]), cLijnen.end());
    EXPECT_EQ(b.afd().m_nettoBreedte.At(0), 4);
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 0);
    // With a on one of c's two lines, the student has to be in c's group on the other.
    EXPECT_NE(ll->GetCluster(a), ll->GetCluster(c));
    EXPECT_DOUBLE_EQ(b.afd().m_kosten, s.besteKosten);
    EXPECT_TRUE(TabellenKloppen(b.afd()));
}

TEST(ZoekOptimum, StopDuringOneLongFruitlessPlacementTakesEffect) {
    // Placing the student in its pinned subject backtracks through some 1e10
    // placements of the others.
    IndeelBouwer b(20, 13);
    const auto [ll, z, vastgezet] = BouwVruchteloos(b);
    ASSERT_TRUE(vastgezet);
    MaakKlaar(b, 1e200);
    b.afd().m_zoektijd = 1000;
    const int n = b.afd().m_aantalVakken;
    // Only with z on the last level does the long placement fall inside the timed call and not in
    // the loop that fills the earlier levels.
    ASSERT_EQ(z->m_positie, n);

    CIndeler& zoek = b.indeler();
    bool found = false, stopped = false, timedOut = false;
    for (int a = 1; a < n; ++a) {
        zoek.ZoekOptimum(a, found, stopped, timedOut);
        ASSERT_TRUE(found) << "level " << a;
    }
    const std::int64_t ms =
        MsMetStopNa50Ms(b.stop, [&] { zoek.ZoekOptimum(n, found, stopped, timedOut); });
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(found);
    EXPECT_LT(ms, 2000);
}
