/*
 * Checks CIndelingZoeker, which walks a student's placements without changing the student, against
 * the functions that step the CLeerling itself and price it with ComputeLeerlingKosten or
 * ComputeKandidaatKosten. The helpers turn each way of walking into a list of Plaatsing, so that
 * order, clusters and costs can be compared entry by entry. Willekeurig builds a department from a
 * seed, and the traced seed is enough to rebuild a failing case. On the walker, Begin comes first,
 * then Eerste, and only after a successful Eerste the steps, visits or counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/IndeelHulp.h"
#include "engine/IndelingZoeker.h"
#include "engine/LeerlingIndeling.h"

namespace {

// One placement with both of its costs. The clusters stand in the order of the walk, home class
// first, and the costs are kept as raw doubles so that a comparison can be exact.
struct Plaatsing {
    std::vector<std::uint16_t> clusters;
    double leerlingKosten;
    double kandidaatKosten;
    bool operator==(const Plaatsing&) const = default;
};

// Steps the student itself, so whatever placement it had is lost. EersteIndeling already leaves a
// complete placement, hence the do-while: it is recorded before the first step. A student that
// cannot be placed gives an empty list.
std::vector<Plaatsing> MetVolgende(const CAfdeling& afd, CLeerling& ll) {
    std::vector<Plaatsing> r;
    if (!EersteIndeling(ll)) return r;
    do {
        r.push_back(
            {LeesClusters(ll), ComputeLeerlingKosten(afd, ll), ComputeKandidaatKosten(afd, ll)});
    } while (Volgende(ll, ll.m_laatsteVak));
    return r;
}

// The same from the preferred lines, as the turbo steps.
std::vector<Plaatsing> MetVolgendeVoorkeur(const CAfdeling& afd, CLeerling& ll) {
    std::vector<Plaatsing> r;
    // VolgendeVoorkeur goes on from the line a subject is on, so leftovers of an earlier walk
    // would make this one start halfway.
    ll.ClearClusters();
    bool er = true;
    // Builds the first placement subject by subject; position 0 marks the end of the chain. Once a
    // step fails there is no placement at all, and er keeps the loop below from recording
    // anything.
    for (CVak* v = ll.m_eersteVak; er && v->m_positie != 0; v = ll.GetVolgendVak(v))
        er = VolgendeVoorkeur(ll, v);
    // Stepping the last subject is enough to reach all placements: VolgendeVoorkeur moves the
    // earlier subjects itself when a later one runs out of lines.
    for (; er; er = VolgendeVoorkeur(ll, ll.m_laatsteVak))
        r.push_back(
            {LeesClusters(ll), ComputeLeerlingKosten(afd, ll), ComputeKandidaatKosten(afd, ll)});
    return r;
}

// BegroKosten fixes one kind of cost per walker, so two walkers go in step, z for the student cost
// and k for the candidate cost. Their clusters are compared at each placement, since the two costs
// are stored as belonging to one.
std::vector<Plaatsing> MetZoeker(const CAfdeling& afd, const CLeerling& ll, bool voorkeur) {
    std::vector<Plaatsing> r;
    CIndelingZoeker z;
    CIndelingZoeker k;
    EXPECT_TRUE(z.Begin(ll, voorkeur));
    EXPECT_TRUE(k.Begin(ll, voorkeur));
    z.BegroKosten(afd, false);
    k.BegroKosten(afd, true);
    for (bool er = z.Eerste() && k.Eerste(); er; er = z.Volgende() && k.Volgende()) {
        EXPECT_EQ(z.Clusters(), k.Clusters());
        r.push_back({z.Clusters(), z.Kosten(), k.Kosten()});
    }
    return r;
}

// The walk of the passes, one placement at a time through the visitor.
std::vector<Plaatsing> MetBezoek(const CAfdeling& afd, const CLeerling& ll, bool metLeegloop) {
    std::vector<Plaatsing> r;
    CIndelingZoeker z;
    EXPECT_TRUE(z.Begin(ll));
    z.BegroKosten(afd, metLeegloop);
    // BezoekVolgende starts after the current placement, so the first one is taken by hand.
    // Returning true keeps the walk going. The cost that was not asked for stays 0.0 and must not
    // be compared.
    auto neem = [&] {
        r.push_back({z.Clusters(), metLeegloop ? 0.0 : z.Kosten(), metLeegloop ? z.Kosten() : 0.0});
        return true;
    };
    if (z.Eerste()) {
        neem();
        z.BezoekVolgende(neem);
    }
    return r;
}

int Geteld(const CLeerling& ll) {
    CIndelingZoeker z;
    EXPECT_TRUE(z.Begin(ll));
    int n = 0;
    // TelVanaf reports placements in portions of m and includes the current one, so nothing is
    // added for the first. Without a first placement the count stays 0.
    if (z.Eerste())
        z.TelVanaf([&](int m) {
            n += m;
            return true;
        });
    return n;
}

// A random small department with everything the tests of an allowed line
// look at: hours over three periods, pins, both kinds of link, a class
// cluster and a marked line, and group tables to price against (now and
// then all alike, for ties).
struct Willekeurig {
    explicit Willekeurig(unsigned seed) : rng(seed) {
        CAfdeling& afd = b.afd();
        afd.SetAantalStamklassen(2);
        // Each line is taken with a chance of one in two, so a subject may have no groups at all.
        // Hours are 0 to 2, 0 to 1 and 0 to 2 for the three periods.
        for (int i = 0; i < 6; ++i) {
            std::vector<int> lijnen;
            for (int l = 1; l <= 6; ++l)
                if (Kies(2)) lijnen.push_back(l);
            CVak* v = b.VakPerioden("v" + std::to_string(i), {}, {Kies(3), Kies(2), Kies(3)});
            for (int l : lijnen) v->Place(l);
            vakken.push_back(v);
        }
        for (int i = 0; i < 6; ++i) {
            std::vector<CVak*> pakket;
            for (CVak* v : vakken)
                if (Kies(3) != 0) pakket.push_back(v);
            CLeerling* ll = b.Leerling("L", pakket, 50 + Kies(51));
            if (!pakket.empty() && Kies(3) == 0) {
                CVak* v =
                    pakket[static_cast<std::size_t>(Kies(static_cast<unsigned>(pakket.size())))];
                // A pin needs a placed line, so a subject without groups is left unpinned.
                if (v->m_aantalGroepen > 0) ll->SetVastLijn(v, v->NextPlace(0));
            }
            leerlingen.push_back(ll);
        }
        for (int i = 0; i < 4; ++i) {
            CVak* p = vakken[static_cast<std::size_t>(Kies(6))];
            CVak* q = vakken[static_cast<std::size_t>(Kies(6))];
            // A subject is not linked to itself, so a seed may give fewer than four links. The
            // lines are drawn freely and may be ones where the subject has no group.
            if (p == q) continue;
            CKoppelTabel& tabel = Kies(2) ? afd.m_doorsnedeKoppelingen : *afd.m_identiekKoppelingen;
            tabel.AddKoppel(p->m_nummer, 1 + Kies(6), q->m_nummer, 1 + Kies(6));
        }
        afd.m_klassenclusterMaken = true;
        afd.m_klassenclusterLijnVast = true;
        afd.m_klassenclusterLijn = 1 + Kies(6);
        afd.m_klassenclusterGewicht = 150;
        afd.SetLijnGemarkeerd(1 + Kies(6), true);
        afd.m_strafGemarkeerdeLeegloop = 7;
        b.Sorteer();
        // About one seed in three makes all groups alike: weight 1000, in hundredths, is 10
        // students against optimum 10 and maximum 20. Many placements then cost the same, which
        // puts the tie rules to work.
        const bool gelijk = Kies(3) == 0;
        for (int a = 1; a <= afd.m_aantalVakken; ++a)
            for (int l = 1; l <= 6; ++l) {
                // m_groepGewicht is indexed by sorted position, m_maxima and m_optima by subject
                // number; the two differ once sorting reorders the subjects.
                const int v = afd.GetVakOpPositie(a)->m_nummer;
                afd.m_groepGewicht(a, l) = gelijk ? 1000 : Kies(4000);
                afd.m_maxima(v, l) = static_cast<std::uint16_t>(gelijk ? 20 : Kies(40));
                afd.m_optima(v, l) = static_cast<std::uint16_t>(gelijk ? 10 : Kies(30));
            }
    }
    // Gives 0 to n - 1; n must not be 0. A plain remainder of mt19937 gives the same draws on
    // every platform, which the standard distributions do not promise.
    int Kies(unsigned n) { return static_cast<int>(rng() % n); }

    std::mt19937 rng;
    IndeelBouwer b{6, 3};
    std::vector<CVak*> vakken;
    std::vector<CLeerling*> leerlingen;
};

}  // namespace

// The walk must give the placements of Volgende in its order, and the same
// costs to the last bit, since the passes break ties on them.
TEST(IndelingZoeker, WalksThePlacementsOfVolgendeAndPricesThemAlike) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Willekeurig w(seed);
        CAfdeling& afd = w.b.afd();
        auto kies = [&](unsigned n) { return w.Kies(n); };
        std::vector<CLeerling*>& leerlingen = w.leerlingen;
        for (CLeerling* ll : leerlingen) {
            // Random preferences, now and then one that is no placed line.
            for (CVak* v = ll->m_eersteVak; v->m_positie != 0; v = ll->GetVolgendVak(v))
                ll->m_voorkeur[v->m_positie] = kies(8) == 0 ? 0 : 1 + kies(6);
            for (bool voorkeur : {false, true}) {
                SCOPED_TRACE(voorkeur ? "preferred lines" : "in order");
                const std::vector<Plaatsing> snel = MetZoeker(afd, *ll, voorkeur);
                const std::vector<Plaatsing> gewoon =
                    voorkeur ? MetVolgendeVoorkeur(afd, *ll) : MetVolgende(afd, *ll);
                // Sizes first, and fatal, because the loop indexes both lists.
                ASSERT_EQ(snel.size(), gewoon.size());
                for (std::size_t i = 0; i < snel.size(); ++i) {
                    ASSERT_EQ(snel[i].clusters, gewoon[i].clusters) << "placement " << i;
                    // Bit for bit, not within a tolerance.
                    ASSERT_EQ(snel[i].leerlingKosten, gewoon[i].leerlingKosten) << i;
                    ASSERT_EQ(snel[i].kandidaatKosten, gewoon[i].kandidaatKosten) << i;
                }
                // Geteld and MetBezoek begin their walker without preferred lines, so they only
                // match the walk in order.
                if (voorkeur) continue;
                EXPECT_EQ(Geteld(*ll), static_cast<int>(gewoon.size()));
                for (bool metLeegloop : {false, true}) {
                    const std::vector<Plaatsing> bezocht = MetBezoek(afd, *ll, metLeegloop);
                    ASSERT_EQ(bezocht.size(), gewoon.size());
                    for (std::size_t i = 0; i < bezocht.size(); ++i) {
                        ASSERT_EQ(bezocht[i].clusters, gewoon[i].clusters) << i;
                        ASSERT_EQ(
                            metLeegloop ? bezocht[i].kandidaatKosten : bezocht[i].leerlingKosten,
                            metLeegloop ? gewoon[i].kandidaatKosten : gewoon[i].leerlingKosten)
                            << i;
                    }
                }
            }
        }
    }
}

TEST(IndelingZoeker, WritesAPlacementAsTheStudentAndItsSnapshot) {
    IndeelBouwer b(4, 2);
    CVak* a = b.VakPerioden("a", {1, 2}, {2, 0});
    CVak* c = b.VakPerioden("c", {2, 3}, {0, 2});
    CLeerling* ll = b.Leerling("L", {a, c});
    b.Sorteer();
    CIndelingZoeker z;
    ASSERT_TRUE(z.Begin(*ll));
    ASSERT_TRUE(z.Eerste());
    ASSERT_TRUE(z.Volgende());
    // stam 1, a 1, c 3 after stam 1, a 1, c 2.
    ASSERT_EQ(z.Clusters(), (std::vector<std::uint16_t>{1, 1, 3}));
    CIndelingZoeker::Schrijf(*ll, z.Clusters());
    EXPECT_EQ(IndeelBouwer::Clusters(*ll, {a, c}), (std::vector<int>{1, 3}));
    EXPECT_EQ(ll->m_lijnUren[1].At(0), 2);
    EXPECT_EQ(ll->m_lijnUren[3].At(1), 2);
    EXPECT_FALSE(ll->m_lijnUren[2].Any());
    // Clearing first proves that the clusters come back from the snapshot and were not simply
    // still there.
    ll->ClearClusters();
    ll->RestoreIndeling(VolledigeIndelingVak(b.afd()));
    EXPECT_EQ(IndeelBouwer::Clusters(*ll, {a, c}), (std::vector<int>{1, 3}));
}

// The passes of Indelen pass over placements that cost surely more than their
// best so far; what they take must not change. Against the passes stepped on
// the student itself: the first takes a strictly lower cost, the improvement
// one at most as high, so the last of equal ones.
TEST(IndelingZoeker, PassesOverPlacementsThatCannotWinWithoutChangingTheChoice) {
    for (unsigned seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE(seed);
        Willekeurig w(seed);
        CAfdeling& afd = w.b.afd();
        for (CLeerling* ll : w.leerlingen) {
            for (bool verbetering : {false, true}) {
                auto kosten = [&] {
                    return verbetering ? ComputeKandidaatKosten(afd, *ll)
                                       : ComputeLeerlingKosten(afd, *ll);
                };
                // With costs 5, 3, 3 the first pass keeps the second placement and the improvement
                // pass the third.
                auto neemt = [&](double k, double beste) {
                    return verbetering ? k <= beste : k < beste;
                };
                // Stays empty with cost 0.0 when the student has no placement; the walker's side
                // starts the same, so that case compares equal too.
                std::vector<std::uint16_t> verwacht;
                double verwachtKosten = 0.0;
                if (EersteIndeling(*ll)) {
                    verwacht = LeesClusters(*ll);
                    verwachtKosten = kosten();
                    while (Volgende(*ll, ll->m_laatsteVak))
                        if (neemt(kosten(), verwachtKosten)) {
                            verwachtKosten = kosten();
                            verwacht = LeesClusters(*ll);
                        }
                }

                CIndelingZoeker z;
                ASSERT_TRUE(z.Begin(*ll));
                std::vector<std::uint16_t> gekozen;
                double gekozenKosten = 0.0;
                if (z.Eerste()) {
                    z.BegroKosten(afd, verbetering);
                    gekozenKosten = z.Kosten();
                    gekozen = z.Clusters();
                    // The bound lets the walk skip what is surely dearer. Placements equal to it
                    // must still be visited, or the improvement pass would miss the last of equal
                    // ones.
                    z.ZetGrens(gekozenKosten);
                    z.BezoekVolgende([&] {
                        const double k = z.Kosten();
                        // The bound only rules out sure losers, so a visited placement can still
                        // lose and has to be tested. Each win tightens the bound for the rest of
                        // the walk.
                        if (neemt(k, gekozenKosten)) {
                            gekozenKosten = k;
                            gekozen = z.Clusters();
                            z.ZetGrens(gekozenKosten);
                        }
                        return true;
                    });
                }
                ASSERT_EQ(gekozen, verwacht) << (verbetering ? "improvement" : "first");
                ASSERT_EQ(gekozenKosten, verwachtKosten);
            }
        }
    }
}
