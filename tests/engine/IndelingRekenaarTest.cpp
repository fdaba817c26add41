#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/IndeelHulp.h"
#include "engine/IndelingRekenaar.h"
#include "engine/LeerlingIndeling.h"
#include "model/KoppelTabel.h"

namespace {

// What the walk of Volgende gives: the count, the first placement and the
// choice of each pass with its cost.
struct Gewandeld {
    std::uint64_t aantal = 0;
    std::vector<std::uint16_t> eerste;
    std::vector<std::uint16_t> goedkoopste[2];
    double kosten[2] = {0.0, 0.0};
};

Gewandeld Wandel(const CAfdeling& afd, CLeerling& ll) {
    Gewandeld g;
    if (!EersteIndeling(ll)) return g;
    g.eerste = LeesClusters(ll);
    do {
        ++g.aantal;
        for (int verbetering = 0; verbetering < 2; ++verbetering) {
            const double k =
                verbetering ? ComputeKandidaatKosten(afd, ll) : ComputeLeerlingKosten(afd, ll);
            const bool neemt = g.aantal == 1 || (verbetering ? k <= g.kosten[verbetering]
                                                             : k < g.kosten[verbetering]);
            if (neemt) {
                g.kosten[verbetering] = k;
                g.goedkoopste[verbetering] = LeesClusters(ll);
            }
        }
    } while (Volgende(ll, ll.m_laatsteVak));
    return g;
}

struct Maat {
    int lijnen;
    int perioden;
};

Maat MaatVan(unsigned seed) {
    return {6 + static_cast<int>(seed % 5), 1 + static_cast<int>(seed % 4)};
}

// A random department with everything the placement tests and the cost look
// at: hours in some periods only, pins, both kinds of link, home classes and
// a class cluster to choose, a marked line, kans that are no round figures,
// and now and then a student with many subjects.
void BouwWillekeurig(IndeelBouwer& b, unsigned seed) {
    std::mt19937 rng(seed);
    auto kies = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    CAfdeling& afd = b.afd();
    const Maat maat = MaatVan(seed);
    afd.SetAantalStamklassen(2 + kies(2));
    std::vector<CVak*> vakken;
    const int aantalVakken = 6 + kies(5);
    for (int i = 0; i < aantalVakken; ++i) {
        CVak* v = b.Vak("v" + std::to_string(i), {}, 0);
        for (int l = 1; l <= maat.lijnen; ++l)
            if (kies(3) == 0) v->Place(l);
        for (int p = 0; p < maat.perioden; ++p) v->SetUren(p, static_cast<std::uint16_t>(kies(3)));
        vakken.push_back(v);
    }
    const int leerlingen = 12 + kies(14);
    for (int i = 0; i < leerlingen; ++i) {
        std::vector<CVak*> pakket;
        const int kans = kies(4) == 0 ? 101 : 3;
        for (CVak* v : vakken)
            if (kies(kans) != 0) pakket.push_back(v);
        CLeerling* ll = b.Leerling("L" + std::to_string(i), pakket, 17 + kies(84));
        if (!pakket.empty() && kies(4) == 0) {
            CVak* v = pakket[static_cast<std::size_t>(kies(static_cast<int>(pakket.size())))];
            if (v->m_aantalGroepen > 0) ll->SetVastLijn(v, v->PrevPlace(0));
        }
        // Now and then a copy of the one before: packages shared.
        if (i > 0 && kies(3) == 0) {
            b.Leerling("K" + std::to_string(i), pakket, 50);
        }
    }
    for (int i = 0; i < 2 + kies(5); ++i) {
        CVak* p = vakken[static_cast<std::size_t>(kies(aantalVakken))];
        CVak* q = vakken[static_cast<std::size_t>(kies(aantalVakken))];
        if (p == q) continue;
        CKoppelTabel& tabel = kies(2) ? afd.m_doorsnedeKoppelingen : *afd.m_identiekKoppelingen;
        tabel.AddKoppel(p->m_nummer, 1 + kies(maat.lijnen), q->m_nummer, 1 + kies(maat.lijnen));
    }
    afd.m_klassenclusterMaken = kies(3) != 0;
    afd.SetLijnGemarkeerd(1 + kies(maat.lijnen), kies(2) == 0);
    afd.m_strafGemarkeerdeLeegloop = kies(2) * 7;
    afd.m_faktorKlassencluster = 1 + kies(3);
}

// Group tables to price against: random, or all alike for ties.
void ZetGroepen(CAfdeling& afd, std::mt19937& rng, bool gelijk) {
    auto kies = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int a = 1; a <= afd.m_aantalVakken; ++a)
        for (int l = 1; l <= afd.m_aantalLijnen; ++l) {
            const int v = afd.GetVakOpPositie(a)->m_nummer;
            afd.m_groepGewicht(a, l) = gelijk ? 1000 : kies(4000);
            afd.m_maxima(v, l) = static_cast<std::uint16_t>(gelijk ? 20 : kies(40));
            afd.m_optima(v, l) = static_cast<std::uint16_t>(gelijk ? 10 : kies(30));
        }
    afd.m_klassenclusterLijnVast = true;
    afd.m_klassenclusterLijn = 1 + kies(afd.m_aantalLijnen);
    afd.m_klassenclusterGewicht = 150 + kies(100);
}

}  // namespace

// The count, the first placement and each pass's choice with its cost, to
// the last bit, as the walk over every placement gives them.
TEST(IndelingRekenaar, ReckonsWhatTheWalkFinds) {
    int vergeleken = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(seed);
        const Maat maat = MaatVan(seed);
        IndeelBouwer b(maat.lijnen, maat.perioden);
        BouwWillekeurig(b, seed);
        b.Sorteer();
        CAfdeling& afd = b.afd();
        std::mt19937 rng(seed);
        ZetGroepen(afd, rng, seed % 4 == 0);
        CIndelingRekenaar rekenaar;
        for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
            CLeerling& ll = *afd.GetLeerling(i);
            SCOPED_TRACE(i);
            ASSERT_TRUE(rekenaar.Begin(ll));
            const Gewandeld g = Wandel(afd, ll);
            std::vector<std::uint16_t> eerste;
            bool heeftEerste = false;
            ASSERT_EQ(rekenaar.TelPakket(eerste, heeftEerste), g.aantal);
            EXPECT_EQ(heeftEerste, g.aantal > 0);
            if (g.aantal > 0) {
                EXPECT_EQ(eerste, g.eerste);
            }
            for (int verbetering = 0; verbetering < 2; ++verbetering) {
                std::vector<std::uint16_t> gekozen;
                const auto uitkomst =
                    rekenaar.Goedkoopste(afd, verbetering != 0, verbetering != 0, gekozen);
                if (g.aantal == 0) {
                    EXPECT_EQ(uitkomst, CIndelingRekenaar::Uitkomst::kGeen);
                    continue;
                }
                ASSERT_EQ(uitkomst, CIndelingRekenaar::Uitkomst::kGevonden);
                ASSERT_EQ(gekozen, g.goedkoopste[verbetering]) << "pass " << verbetering;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(rekenaar.GetKosten()),
                          std::bit_cast<std::uint64_t>(g.kosten[verbetering]));
                ++vergeleken;
            }
        }
    }
    EXPECT_GT(vergeleken, 1000);
}

// Where the sums round, the near ties are priced as the walk prices them;
// where there are too many of them, the pass is left to walk.
TEST(IndelingRekenaar, PricesNearTiesAsTheWalkWhereSumsRound) {
    IndeelBouwer b(9);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 9; ++i) vakken.push_back(b.Vak("v" + std::to_string(i), {1, 2, 3}));
    CLeerling* weinig = b.Leerling("W", {vakken[0], vakken[1], vakken[2]});
    CLeerling* veel = b.Leerling("V", vakken);
    for (CVak* v : vakken)
        for (int l = 4; l <= 9; ++l) v->Place(l);
    b.Sorteer();
    CAfdeling& afd = b.afd();
    // An odd factor of some 2^30 leaves sums of 0.33 and the like no room to
    // be exact in.
    afd.m_faktorOptimum = 1162261467;
    std::mt19937 rng(7);
    for (int a = 1; a <= afd.m_aantalVakken; ++a)
        for (int l = 1; l <= 9; ++l)
            afd.m_groepGewicht(a, l) = static_cast<std::int32_t>(rng() % 3 == 0 ? 33 : 34);
    CIndelingRekenaar rekenaar;
    ASSERT_TRUE(rekenaar.Begin(*weinig));
    const Gewandeld g = Wandel(afd, *weinig);
    for (int verbetering = 0; verbetering < 2; ++verbetering) {
        std::vector<std::uint16_t> gekozen;
        ASSERT_EQ(rekenaar.Goedkoopste(afd, verbetering != 0, verbetering != 0, gekozen),
                  CIndelingRekenaar::Uitkomst::kGevonden);
        EXPECT_EQ(gekozen, g.goedkoopste[verbetering]);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(rekenaar.GetKosten()),
                  std::bit_cast<std::uint64_t>(g.kosten[verbetering]));
    }
    // Nine subjects on nine lines, every line alike: 9! placements cost the
    // same, give or take the rounding, and all add the same terms.
    for (int a = 1; a <= afd.m_aantalVakken; ++a)
        for (int l = 1; l <= 9; ++l) afd.m_groepGewicht(a, l) = 33;
    ASSERT_TRUE(rekenaar.Begin(*veel));
    const Gewandeld alle = Wandel(afd, *veel);
    for (int verbetering = 0; verbetering < 2; ++verbetering) {
        std::vector<std::uint16_t> gekozen;
        ASSERT_EQ(rekenaar.Goedkoopste(afd, verbetering != 0, verbetering != 0, gekozen),
                  CIndelingRekenaar::Uitkomst::kGevonden);
        EXPECT_EQ(gekozen, alle.goedkoopste[verbetering]);
    }
}

// Fifteen pairs of subjects, each pair in a period of its own on two lines
// that cost differently: each pair has two equal placements that add other
// terms, 2^15 in all. Too many to price: the pass is left to walk.
TEST(IndelingRekenaar, LeavesTooManyNearTiesToTheWalk) {
    IndeelBouwer b(2, 15, 30);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 30; ++i) {
        CVak* v = b.Vak("v" + std::to_string(i), {1, 2}, 0);
        v->SetUren(i / 2, 1);
        vakken.push_back(v);
    }
    CLeerling* ll = b.Leerling("L", vakken);
    b.Sorteer();
    CAfdeling& afd = b.afd();
    afd.m_faktorOptimum = 1162261467;
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        afd.m_groepGewicht(a, 1) = 33;
        afd.m_groepGewicht(a, 2) = 34;
    }
    CIndelingRekenaar rekenaar;
    ASSERT_TRUE(rekenaar.Begin(*ll));
    std::vector<std::uint16_t> gekozen;
    EXPECT_EQ(rekenaar.Goedkoopste(afd, false, false, gekozen),
              CIndelingRekenaar::Uitkomst::kNietExact);
}

// The count tells apart no more than a student's count holds: beyond it, the
// largest int32.
TEST(IndelingRekenaar, CountStopsAtTheLargestCountAStudentHolds) {
    IndeelBouwer b(8, 11);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 11; ++i) {
        // Eight lines each, every subject in a period of its own: 8^11.
        CVak* v = b.Vak("v" + std::to_string(i), {1, 2, 3, 4, 5, 6, 7, 8}, 0);
        v->SetUren(i, 1);
        vakken.push_back(v);
    }
    CLeerling* ll = b.Leerling("L", vakken);
    CLeerling* klein = b.Leerling("K", {vakken[0], vakken[1]});
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    EXPECT_EQ(ll->m_aantalIndelingen, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(klein->m_aantalIndelingen, 64);
    EXPECT_EQ(b.indeler().GetStatistiek().aantalIndelingen,
              std::int64_t{std::numeric_limits<std::int32_t>::max()} + 64);
    EXPECT_NE(ll->GetCluster(vakken[10]), 0);
}

// Twelve subjects on the same twelve lines, no two on one: 12! placements,
// below the ceiling, so the count runs through the 4096 sets of lines taken.
TEST(IndelingRekenaar, StopEndsALongReckoning) {
    IndeelBouwer b(12);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 12; ++i)
        vakken.push_back(b.Vak("v" + std::to_string(i), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    CLeerling* ll = b.Leerling("L", vakken);
    b.Sorteer();
    const CRunContext ctx = b.Context();
    CIndelingRekenaar rekenaar(&ctx);
    ASSERT_TRUE(rekenaar.Begin(*ll));
    EXPECT_EQ(rekenaar.Tel(), 479001600u);
    b.stop.request_stop();
    ASSERT_TRUE(rekenaar.Begin(*ll));
    EXPECT_EQ(rekenaar.Tel(), 0u);
    EXPECT_TRUE(rekenaar.IsGestopt());
}

// The whole assignment, reckoned and walked, on the same random departments:
// every count, every placement, every home class and the cost to the last bit.
TEST(IndelingRekenaar, IndelenGivesWhatTheWalkGives) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const Maat maat = MaatVan(seed);
        IndeelBouwer gewandeld(maat.lijnen, maat.perioden);
        IndeelBouwer gerekend(maat.lijnen, maat.perioden);
        BouwWillekeurig(gewandeld, seed);
        BouwWillekeurig(gerekend, seed);
        gewandeld.Sorteer();
        gerekend.Sorteer();
        gewandeld.indeler().ZetAlleenWandelen(true);
        ASSERT_TRUE(gewandeld.indeler().Indelen());
        ASSERT_TRUE(gerekend.indeler().Indelen());
        EXPECT_TRUE(TabellenKloppen(gerekend.afd()));
        gewandeld.indeler().VerdeelStamklassen();
        gerekend.indeler().VerdeelStamklassen();
        const CAfdeling& a = gewandeld.afd();
        const CAfdeling& c = gerekend.afd();
        ASSERT_EQ(a.GetAantalLeerlingen(), c.GetAantalLeerlingen());
        for (int i = 1; i <= a.GetAantalLeerlingen(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a.GetLeerling(i)->m_aantalIndelingen, c.GetLeerling(i)->m_aantalIndelingen);
            EXPECT_EQ(LeesClusters(*a.GetLeerling(i)), LeesClusters(*c.GetLeerling(i)));
            EXPECT_EQ(a.GetLeerling(i)->GetStamklas(), c.GetLeerling(i)->GetStamklas());
        }
        EXPECT_EQ(a.m_klassenclusterLijn, c.m_klassenclusterLijn);
        EXPECT_EQ(a.m_aantalNietIngedeeld, c.m_aantalNietIngedeeld);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.m_kosten),
                  std::bit_cast<std::uint64_t>(c.m_kosten));
        EXPECT_EQ(gewandeld.indeler().GetStatistiek().aantalIndelingen,
                  gerekend.indeler().GetStatistiek().aantalIndelingen);
    }
}
