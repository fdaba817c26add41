#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/IndeelHulp.h"
#include "engine/LeerlingIndeling.h"
#include "model/Catalogus.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Every placement of the given subjects, in enumeration order.
std::vector<std::vector<int>> AlleIndelingen(CLeerling& ll,
                                             std::initializer_list<const CVak*> vakken) {
    std::vector<std::vector<int>> r;
    if (!EersteIndeling(ll)) return r;
    do r.push_back(IndeelBouwer::Clusters(ll, vakken));
    while (Volgende(ll, ll.m_laatsteVak));
    return r;
}

}  // namespace

TEST(LeerlingIndeling, EnumeratesPlacementsInLexicographicOrderAndSkipsClashes) {
    IndeelBouwer b(3);
    CVak* a = b.Vak("a", {1, 2});
    CVak* c = b.Vak("c", {2, 3});
    CLeerling* ll = b.Leerling("L", {a, c});
    b.Sorteer();

    EXPECT_EQ(AlleIndelingen(*ll, {a, c}), (std::vector<std::vector<int>>{{1, 2}, {1, 3}, {2, 3}}));
    // Exhausted: nothing placed, the line sets empty.
    EXPECT_EQ(ll->GetCluster(a), 0);
    EXPECT_FALSE(ll->m_lijnUren[2].Any());

    bool timedOut = false;
    const CRunContext ctx = b.Context();
    Indeel(*ll, false, b.klok.Seconds() + 100, ctx, timedOut);
    EXPECT_EQ(ll->m_aantalIndelingen, 3);
    EXPECT_FALSE(timedOut);
    // The count leaves no clusters and its first placement in the snapshot.
    EXPECT_EQ(ll->GetCluster(a), 0);
    ll->RestoreIndeling(VolledigeIndelingVak(b.afd()));
    EXPECT_EQ(IndeelBouwer::Clusters(*ll, {a, c}), (std::vector<int>{1, 2}));
}

TEST(LeerlingIndeling, AllowedLinesFollowPinsAndLinks) {
    IndeelBouwer b(4, 2);
    CVak* a = b.VakPerioden("a", {1, 2}, {2, 0});
    CVak* c = b.VakPerioden("c", {2, 3}, {0, 2});
    CVak* p = b.Vak("p", {1, 2, 3});
    CVak* d = b.Vak("d", {1, 4});
    CVak* x = b.Vak("x", {4});
    CLeerling* identiek = b.Leerling("I", {a, c});
    CLeerling* vast = b.Leerling("V", {p});
    CLeerling* zonderX = b.Leerling("Z", {d});
    ASSERT_TRUE(vast->SetVastLijn(p, 3));
    // (a, 1) holds the same students as (c, 2); (d, 4) those of (x, 4).
    ASSERT_TRUE(b.afd().m_identiekKoppelingen->AddKoppel(a->m_nummer, 1, c->m_nummer, 2));
    ASSERT_TRUE(b.afd().m_identiekKoppelingen->AddKoppel(d->m_nummer, 4, x->m_nummer, 4));
    b.Sorteer();

    // On (a, 1) the student must be in (c, 2); off it, never in (c, 2).
    EXPECT_EQ(AlleIndelingen(*identiek, {a, c}), (std::vector<std::vector<int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(AlleIndelingen(*vast, {p}), (std::vector<std::vector<int>>{{3}}));
    // Without x the student cannot join the group linked to it.
    EXPECT_EQ(AlleIndelingen(*zonderX, {d}), (std::vector<std::vector<int>>{{1}}));
}

TEST(LeerlingIndeling, EmptyIntersectionLinkKeepsGroupsApart) {
    IndeelBouwer b(3, 2);
    CVak* a = b.VakPerioden("a", {1, 2}, {2, 0});
    CVak* c = b.VakPerioden("c", {1, 2}, {0, 2});
    CLeerling* ll = b.Leerling("L", {a, c});
    ASSERT_TRUE(b.afd().m_doorsnedeKoppelingen.AddKoppel(a->m_nummer, 1, c->m_nummer, 2));
    b.Sorteer();
    EXPECT_EQ(AlleIndelingen(*ll, {a, c}), (std::vector<std::vector<int>>{{1, 1}, {2, 1}, {2, 2}}));
}

TEST(LeerlingIndeling, PreferredSearchWrapsFromThePreferredLine) {
    IndeelBouwer b(3);
    CVak* a = b.Vak("a", {1, 2, 3});
    CLeerling* ll = b.Leerling("L", {a});
    b.Sorteer();
    ll->m_voorkeur[a->m_positie] = 2;
    ll->ClearClusters();
    std::vector<int> lijnen;
    while (VolgendeVoorkeur(*ll, a)) lijnen.push_back(ll->GetCluster(a));
    EXPECT_EQ(lijnen, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(ll->GetCluster(a), 0);

    // No groups: no preference, no placement.
    ll->m_voorkeur[a->m_positie] = 0;
    EXPECT_FALSE(VolgendeVoorkeur(*ll, a));
}

TEST(LeerlingIndeling, IndeelOptimaalPrefersTheGroupCheapestToJoin) {
    IndeelBouwer b(3);
    CVak* a = b.Vak("a", {1, 2, 3});
    CLeerling* ll = b.Leerling("L", {a});
    b.Sorteer();
    // Equal costs: the first placed line.
    ASSERT_TRUE(IndeelOptimaal(*ll));
    EXPECT_EQ(ll->m_voorkeur[a->m_positie], 1);
    EXPECT_EQ(ll->GetCluster(a), 1);
    EXPECT_EQ(ll->m_aantalIndelingen, 1);

    CAfdeling& afd = b.afd();
    for (int l = 1; l <= 3; ++l) {
        afd.m_optima(a->m_nummer, l) = 20;
        afd.m_maxima(a->m_nummer, l) = 22;
    }
    struct Geval {
        std::vector<int> gewicht;  // per line, in hundredths
        int lijn;
    };
    // A group of 19 is nearer its optimum than an empty one, but the student
    // gains the department more in the empty one; past the maximum its own
    // term counts too.
    const std::vector<Geval> gevallen = {
        {{1900, 0, 0}, 2},
        {{1900, 1000, 500}, 3},
        {{2300, 2400, 2200}, 3},
        {{1500, 1500, 1500}, 1},
    };
    for (const Geval& g : gevallen) {
        for (int l = 1; l <= 3; ++l) afd.m_groepGewicht(a->m_positie, l) = g.gewicht[l - 1];
        ASSERT_TRUE(IndeelOptimaal(*ll));
        EXPECT_EQ(ll->GetCluster(a), g.lijn) << g.gewicht[0] << ' ' << g.gewicht[1];
    }
}

TEST(LeerlingIndeling, PreferredLinesFillTheGroupsOfASubjectEvenly) {
    // Students joining one by one on their preferred line: the groups grow
    // together and none passes its maximum while another stays empty.
    IndeelBouwer b(3);
    CVak* a = b.Vak("a", {1, 2, 3});
    std::vector<CLeerling*> leerlingen;
    for (int i = 0; i < 60; ++i) leerlingen.push_back(b.Leerling("L" + std::to_string(i), {a}));
    b.Sorteer();
    CAfdeling& afd = b.afd();
    for (int l = 1; l <= 3; ++l) {
        afd.m_optima(a->m_nummer, l) = 20;
        afd.m_maxima(a->m_nummer, l) = 22;
    }
    for (CLeerling* ll : leerlingen) {
        ASSERT_TRUE(IndeelOptimaal(*ll));
        VoegToeAanGroepen(afd, *ll);
    }
    for (int l = 1; l <= 3; ++l) EXPECT_EQ(afd.m_groepAantal(a->m_positie, l), 20) << l;
}

TEST(LeerlingIndeling, CountStopsAtDeadlineEveryHundredPlacementsAndKeepsPlacement) {
    IndeelBouwer b(10, 2);
    CVak* a = b.VakPerioden("a", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 0});
    CVak* c = b.VakPerioden("c", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 2});
    CLeerling* ll = b.Leerling("L", {a, c});
    b.Sorteer();
    ll->SetCluster(a, 4);
    ll->SetCluster(c, 7);

    const CRunContext ctx = b.Context();
    bool timedOut = false;
    Indeel(*ll, true, b.klok.Seconds() - 1, ctx, timedOut);
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(ll->m_aantalIndelingen, 100);
    EXPECT_EQ(IndeelBouwer::Clusters(*ll, {a, c}), (std::vector<int>{4, 7}));
    EXPECT_TRUE(ll->m_lijnUren[4].Any());
    EXPECT_FALSE(ll->m_lijnUren[1].Any());

    timedOut = false;
    Indeel(*ll, true, b.klok.Seconds() + 1, ctx, timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(ll->m_aantalIndelingen, 100);
}

TEST(LeerlingIndeling, MaakIndeelblokKeepsAThousandRowsAndThePlacement) {
    ScopedScriptedUi ui;
    IndeelBouwer b(15, 3);
    std::initializer_list<int> vijftien = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    std::initializer_list<int> tien = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CVak* a = b.VakPerioden("a", vijftien, {2, 0, 0});
    CVak* c = b.VakPerioden("c", tien, {0, 2, 0});
    CVak* d = b.VakPerioden("d", tien, {0, 0, 2});
    CLeerling* ll = b.Leerling("L", {a, c, d});
    b.Sorteer();
    ll->SetCluster(a, 1);
    ll->SetCluster(c, 1);
    ll->SetCluster(d, 2);
    b.afd().SelectLeerling(1);

    const int rij = MaakIndeelblok(b.afd(), b.Context());
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_NE(ui.ui.Messages()[0].find("1500"), std::string::npos);
    const auto& blok = b.afd().m_indeelblok;
    const std::size_t k = 4;  // stam, a, c, d
    ASSERT_EQ(blok.size(), (k + 1) * 1001);
    EXPECT_EQ(blok[0], 1000);
    // Row 2 is (stam 1, a 1, c 1, d 2), the present placement.
    EXPECT_EQ(rij, 2);
    EXPECT_EQ(blok[2 * (k + 1) + 4], 2);
    EXPECT_EQ(IndeelBouwer::Clusters(*ll, {a, c, d}), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(b.afd().m_indeelblokStamklas[0], 0);
}

TEST(LeerlingIndeling, MaakIndeelblokNumbersClassClusterGroupsWithoutStoringThem) {
    IndeelBouwer b(4);
    b.afd().SetAantalStamklassen(2);
    CVak* a = b.Vak("a", {4});
    CVak* c = b.Vak("c", {3});
    CVak* d = b.Vak("d", {3});
    CLeerling* ll = b.Leerling("L", {a, d});
    b.Sorteer();
    b.afd().m_klassenclusterLijn = 3;
    c->m_klasIndex = 7;
    d->m_klasIndex = 5;
    ll->SetCluster(a, 4);
    ll->SetCluster(d, 3);
    b.afd().SelectLeerling(1);

    // Rows: stam on 1 or 2, d on 3, a on 4.
    MaakIndeelblok(b.afd(), b.Context());
    const auto& klassen = b.afd().m_indeelblokStamklas;
    ASSERT_EQ(klassen.size(), 3u);
    // d is the second group on line 3 in number order, after c.
    EXPECT_EQ(klassen[1], 1);
    EXPECT_EQ(klassen[2], 1);
    EXPECT_EQ(c->m_klasIndex, 7);
    EXPECT_EQ(d->m_klasIndex, 5);
}

TEST(LeerlingIndeling, SnapshotHoldsEveryTakenSubjectBeyondSixtyOne) {
    IndeelBouwer b(2);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 70; ++i) vakken.push_back(b.Vak("v" + std::to_string(i), {2}, 0));
    CLeerling* ll = b.Leerling("L", vakken);
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    for (CVak* v : vakken) ASSERT_NE(ll->GetCluster(v), 0) << v->GetNaam();
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 0);
}
