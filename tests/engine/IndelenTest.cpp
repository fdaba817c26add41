/*
 * Runs the assignment engine on departments small enough to work out by hand and checks where
 * students land, what is counted and what it costs. A test adds subjects and students, sorts the
 * packages, and then either calls Indelen or IndelenTurbo or sets clusters itself and calls one
 * step such as VerdeelStamklassen. Sorting has to follow the last student added, so a test that
 * adds one later sorts again. An observer or a clock with a callback steps in during a run, to
 * read the clusters between two passes or to ask for a stop. TabellenKloppen then compares the
 * tables the run left with a fresh count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/IndeelFixture.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Follows the linked list the engine places students by. The list ends at the department's
// sentinel, not at null, so the loop compares with that.
std::vector<int> Volgorde(const CAfdeling& afd) {
    std::vector<int> r;
    for (CLeerling* ll = afd.m_indeelVolgorde; ll != afd.GetSentinel();
         ll = ll->m_volgendeOpIndelingen)
        r.push_back(ll->GetVolgnummer());
    return r;
}

// Students are numbered from 1 and the result from 0, so element 0 belongs to student 1. The home
// classes themselves count from 0.
std::vector<int> Stamklassen(const CAfdeling& afd) {
    std::vector<int> r;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        r.push_back(afd.GetLeerling(i)->GetStamklas());
    return r;
}

// A clock whose reading of the seconds runs a callback, to act in the middle
// of a count.
class TikKlok : public Clock {
  public:
    // The callback gets the number of the reading, from 1, so a test can pick the moment it acts.
    // The time itself stands still.
    std::int64_t Seconds() const override {
        ++m_gelezen;
        if (bijLezen) bijLezen(m_gelezen);
        return 1000;
    }
    std::int64_t Milliseconds() const override { return 0; }
    std::function<void(int)> bijLezen;

  private:
    mutable int m_gelezen = 0;
};

}  // namespace

TEST(Indelen, StudentWithoutCommonFreeLinesStaysUnplacedAndCounts) {
    IndeelBouwer b(3);
    CVak* a = b.Vak("a", {1});
    CVak* c = b.Vak("c", {1});
    CLeerling* geen = b.Leerling("Geen", {a, c}, 50);
    CLeerling* wel = b.Leerling("Wel", {a});
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    CAfdeling& afd = b.afd();
    EXPECT_EQ(geen->m_aantalIndelingen, 0);
    EXPECT_EQ(IndeelBouwer::Clusters(*geen, {a, c}), (std::vector<int>{0, 0}));
    EXPECT_EQ(wel->GetCluster(a), 1);
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 1);
    EXPECT_EQ(afd.m_gewichtNietIngedeeld, 50);
    // The term follows the student's weight of 50, not the head count of 1: 50 * 1000 * 0.01 =
    // 500.
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(afd).nietIngedeeld, 50 * 1000 * 0.01);
    EXPECT_TRUE(TabellenKloppen(afd));
}

TEST(Indelen, OrderByPlacementsPutsLaterStudentsFirstAmongEqualCounts) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1});
    for (int i = 0; i < 5; ++i) b.Leerling("L", {x});
    b.Sorteer();
    // Taken in number order, the list grows as 1; 2 1; 2 3 1; 2 4 3 1; 2 4 5 3 1. Student 4 ties
    // with head 2 and goes behind it, while student 3 ties with 1 further on and goes before it.
    const int aantallen[] = {3, 1, 3, 1, 2};
    for (int i = 1; i <= 5; ++i) b.afd().GetLeerling(i)->m_aantalIndelingen = aantallen[i - 1];
    b.indeler().SortLeerlingenOpIndelingen();
    // The head keeps its place among equals; after it the later student
    // goes first.
    EXPECT_EQ(Volgorde(b.afd()), (std::vector<int>{2, 4, 5, 3, 1}));
}

TEST(Indelen, FewestPlacementsGoFirstAndTiesFollowEachPass) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1, 2});
    CVak* y = b.Vak("y", {2});
    CLeerling* vrij = b.Leerling("Vrij", {x});
    CLeerling* vast = b.Leerling("Vast", {x, y});  // y takes line 2: x only on 1
    b.Sorteer();
    TekstVolger volger;
    std::vector<int> naEersteRonde;
    volger.bijTekst = [&](const std::string& t) {
        // This text comes between the first pass and the improvement, so the clusters read here
        // are those of the first pass alone.
        if (t == Cat::Optimalisatie) naEersteRonde = {vrij->GetCluster(x), vast->GetCluster(x)};
    };
    b.afd().AddObserver(&volger);
    ASSERT_TRUE(b.indeler().Indelen());
    // The observer is declared after b and is destroyed before it, so it is detached while it
    // still exists.
    b.afd().RemoveObserver(&volger);
    // The restricted student went first, so the free one found line 1 taken.
    EXPECT_EQ(naEersteRonde, (std::vector<int>{2, 1}));
    // Student 2 has one placement and student 1 has two, so the list runs against the order in
    // which they were added.
    EXPECT_EQ(Volgorde(b.afd()), (std::vector<int>{2, 1}));
    EXPECT_EQ(IndeelBouwer::Clusters(*vrij, {x}), (std::vector<int>{2}));
    EXPECT_TRUE(TabellenKloppen(b.afd()));
}

TEST(Indelen, EqualCostsKeepTheFirstPlacementFirstAndTheLastInTheImprovement) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1, 2});
    CLeerling* ll = b.Leerling("L", {x});
    b.Sorteer();
    TekstVolger volger;
    // Not a cluster value, so a callback that never ran can be told from a student left unplaced,
    // which reads 0.
    int naEersteRonde = -1;
    volger.bijTekst = [&](const std::string& t) {
        if (t == Cat::Optimalisatie) naEersteRonde = ll->GetCluster(x);
    };
    b.afd().AddObserver(&volger);
    ASSERT_TRUE(b.indeler().Indelen());
    b.afd().RemoveObserver(&volger);
    EXPECT_EQ(naEersteRonde, 1);
    EXPECT_EQ(ll->GetCluster(x), 2);
}

TEST(Indelen, FourStudentsSplitOverTwoGroupsOfTheirOptimum) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1, 2});
    for (int i = 0; i < 4; ++i) b.Leerling("L", {x});
    // Vak() set the norms when the subject had no students yet. Set again with four students over
    // two groups, the optimum becomes 4 / 2 = 2.
    b.afd().InitVakNormen(x);
    ASSERT_EQ(b.afd().m_optima(x->m_nummer, 1), 2);
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    EXPECT_EQ(b.afd().m_groepAantal(x->m_positie, 1), 2);
    EXPECT_EQ(b.afd().m_groepAantal(x->m_positie, 2), 2);
    // Only the home class (4 students, optimum 0) is off its optimum.
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(b.afd()).optimum, 16.0);
    EXPECT_TRUE(TabellenKloppen(b.afd()));
}

TEST(Indelen, CostReadsTheIdleTablesOfTheFinalPlacement) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1, 2});
    CLeerling* ll = b.Leerling("L", {x});
    CAfdeling& afd = b.afd();
    afd.m_klassenclusterMaken = true;
    afd.m_klassenclusterLijnVast = true;
    afd.m_klassenclusterLijn = 2;
    afd.m_faktorKlassencluster = 0;
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    // The first pass leaves it on line 1; the idle penalty of the class
    // cluster moves it to line 2, and the cost must see it there.
    EXPECT_EQ(ll->GetCluster(x), 2);
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(afd).leegloopKlassencluster, 0.0);
    EXPECT_TRUE(TabellenKloppen(afd));
}

TEST(Indelen, ClassClusterLineIsALineWithOneGroupPerHomeClassAndLeastIdle) {
    auto bouw = [](IndeelBouwer& b) {
        CAfdeling& afd = b.afd();
        // Two home classes, so a line qualifies only with exactly two groups.
        afd.SetAantalStamklassen(2);
        CVak* a = b.Vak("a", {3, 4});
        CVak* c = b.Vak("c", {3, 4}, 0);
        CVak* d = b.Vak("d", {5});
        b.Vak("e", {6});
        b.Vak("f", {6});
        b.Vak("g", {6});
        for (int i = 0; i < 4; ++i) {
            CLeerling* ll = b.Leerling("L", {a, c, d});
            ll->SetVastLijn(a, 4);
        }
        afd.m_klassenclusterMaken = true;
        b.Sorteer();
        EXPECT_TRUE(b.indeler().Indelen());
    };
    {
        // Lines 3 and 4 are equally idle: the lower one.
        IndeelBouwer leeg(6);
        leeg.afd().SetAantalStamklassen(2);
        leeg.Vak("a", {3, 4});
        leeg.Vak("c", {3, 4});
        leeg.afd().m_klassenclusterMaken = true;
        leeg.Sorteer();
        ASSERT_TRUE(leeg.indeler().Indelen());
        EXPECT_EQ(leeg.afd().m_klassenclusterLijn, 3);
    }
    {
        // a sits on line 4 for everyone: line 3 idles, line 4 does not.
        IndeelBouwer b(6);
        bouw(b);
        EXPECT_EQ(b.afd().m_klassenclusterLijn, 4);
        // The averages per home class: 4 students / 2 = 2, and a weight of 4 * 100 / 2 = 200.
        EXPECT_EQ(b.afd().m_klassenclusterLeerlingen, 2);
        EXPECT_EQ(b.afd().m_klassenclusterGewicht, 200);
        EXPECT_TRUE(TabellenKloppen(b.afd()));
    }
}

TEST(Indelen, ClassClusterWithoutHomeClassesFindsNoLineAndDividesByNothing) {
    IndeelBouwer b(4);
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(0);
    // Makes sure the department accepts zero and does not raise it to one, or the test would prove
    // nothing.
    ASSERT_EQ(afd.GetAantalStamklassen(), 0);
    CVak* x = b.Vak("x", {1, 2});
    b.Leerling("L", {x});
    afd.m_klassenclusterMaken = true;
    b.Sorteer();
    ASSERT_TRUE(b.indeler().Indelen());
    EXPECT_EQ(afd.m_klassenclusterLijn, 0);
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(afd).geenKlassencluster, afd.m_strafGeenKlassencluster);

    // A fixed line skips the search that found nothing above, so this run does reach the figures
    // per home class with a divisor of zero. They must come out as 0.
    afd.m_klassenclusterLijnVast = true;
    afd.m_klassenclusterLijn = 2;
    ASSERT_TRUE(b.indeler().Indelen());
    EXPECT_EQ(afd.m_klassenclusterLeerlingen, 0);
}

TEST(Indelen, HomeClassesFollowTheClassClusterGroupsThenTheLightestClass) {
    IndeelBouwer b(4);
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(2);
    CVak* a = b.Vak("a", {3});
    CVak* c = b.Vak("c", {3});
    CVak* d = b.Vak("d", {4});
    CLeerling* s1 = b.Leerling("1", {c});
    CLeerling* s2 = b.Leerling("2", {a});
    CLeerling* s3 = b.Leerling("3", {d});
    CLeerling* s4 = b.Leerling("4", {d});
    b.Sorteer();
    s1->SetCluster(c, 3);
    s2->SetCluster(a, 3);
    s3->SetCluster(d, 4);
    s4->SetCluster(d, 4);
    // No run has placed these students, so the group tables are counted here from the clusters set
    // by hand.
    TelGroepen(afd);
    afd.m_klassenclusterLijn = 3;
    // Student 1 sits in c and gets class 1, student 2 sits in a and gets class 0. Both classes
    // then weigh 100, so student 3 goes to class 0, and at 200 against 100 student 4 goes to class
    // 1.
    b.indeler().VerdeelStamklassen();
    // By number a is class 0 and c class 1; the others go to the lightest
    // class, the lower one on equal weight.
    EXPECT_EQ(a->m_klasIndex, 0);
    EXPECT_EQ(c->m_klasIndex, 1);
    EXPECT_EQ(Stamklassen(afd), (std::vector<int>{1, 0, 0, 1}));
}

TEST(Indelen, HomeClassDivisionRefusesAClassClusterOfTheWrongSize) {
    ScopedScriptedUi ui;
    IndeelBouwer b(4);
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(2);
    CVak* a = b.Vak("a", {3});
    b.Vak("c", {3});
    b.Vak("e", {3});
    CLeerling* s1 = b.Leerling("1", {a});
    b.Sorteer();
    s1->SetCluster(a, 3);
    // Group a would be class 0, so starting from 1 shows whether the refused division changed
    // anything.
    s1->SetStamklas(1);
    TelGroepen(afd);
    afd.m_klassenclusterLijn = 3;
    b.indeler().VerdeelStamklassen();
    EXPECT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(s1->GetStamklas(), 1);
}

TEST(Indelen, HomeClassesLinkedToASubject) {
    ScopedScriptedUi ui;
    IndeelBouwer b(4);
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(2);
    CVak* k = b.Vak("k", {3, 4});
    CVak* x = b.Vak("x", {1});
    CLeerling* s1 = b.Leerling("1", {k});
    CLeerling* s2 = b.Leerling("2", {k});
    b.Sorteer();
    s1->SetCluster(k, 4);
    s2->SetCluster(k, 3);
    afd.m_stamklasKoppelVak = k->m_nummer;
    b.indeler().VerdeelStamklassen();
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_EQ(Stamklassen(afd), (std::vector<int>{1, 0}));

    CLeerling* zonder = b.Leerling("3", {x});
    (void)zonder;
    // Student 3 does not take k, so the link cannot give everyone a class. The division reports
    // this once and drops the link by setting it to 0.
    b.Sorteer();
    b.indeler().VerdeelStamklassen();
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0], FillPlaceholders(Cat::StamklasKoppelingNietInOrde, "k"));
    EXPECT_EQ(afd.m_stamklasKoppelVak, 0);
}

TEST(Indelen, WaitingTimeZeroSwitchesToTheTurboAtTheHundredthPlacement) {
    IndeelBouwer b(10, 2);
    std::initializer_list<int> tien = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CVak* a = b.VakPerioden("a", tien, {2, 0});
    CVak* c = b.VakPerioden("c", tien, {0, 2});
    CVak* d = b.VakPerioden("d", {1}, {2, 0});
    CVak* e = b.VakPerioden("e", {1}, {2, 0});
    CLeerling* klein = b.Leerling("Klein", {d});
    CLeerling* groot = b.Leerling("Groot", {a, c});
    CLeerling* geen = b.Leerling("Geen", {d, e});
    CAfdeling& afd = b.afd();
    afd.m_gebruikTurbo = true;
    // The manual clock does not advance, so only a waiting time of zero has passed when the clock
    // is checked. Klein's single placement does not reach that check; Groot's hundredth does.
    afd.m_turboWachttijd = 0;
    b.Sorteer();
    TekstVolger volger;
    afd.AddObserver(&volger);
    ASSERT_TRUE(b.indeler().Indelen());
    afd.RemoveObserver(&volger);

    const IndeelStatistiek& s = b.indeler().GetStatistiek();
    EXPECT_TRUE(s.turbo);
    EXPECT_EQ(s.turboBijLeerling, 2);
    // The figures of the normal count as far as it got (one placement, then
    // a hundred), not those of the turbo's own test for a placement.
    EXPECT_EQ(s.aantalIndelingen, 101);
    EXPECT_EQ(s.maxIndelingen, 100);
    EXPECT_NE(std::find(volger.teksten.begin(), volger.teksten.end(),
                        "Vorn2 schakelt over naar 'turbo-modus' omdat de wachttijd (0) verstreken "
                        "is."),
              volger.teksten.end());
    EXPECT_FALSE(afd.m_turboBezig);
    EXPECT_EQ(klein->GetCluster(d), 1);
    EXPECT_NE(groot->GetCluster(a), 0);
    EXPECT_NE(groot->GetCluster(c), 0);
    EXPECT_EQ(geen->GetCluster(d), 0);
    // The count that ran out had seen only the first student; the figures
    // are the turbo's.
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 1);
    EXPECT_TRUE(TabellenKloppen(afd));
}

TEST(Indelen, TurboSecondPassKeepsAPlacementNothingBeats) {
    IndeelBouwer b(2);
    CVak* x = b.Vak("x", {1, 2});
    CAfdeling& afd = b.afd();
    // Equal optima leave how full the groups are as the only difference between the two lines.
    for (int l = 1; l <= 2; ++l) afd.m_optima(x->m_nummer, l) = 20;
    CLeerling* eerste = b.Leerling("Eerste", {x});
    for (int i = 0; i < 19; ++i) b.Leerling("Vast", {x})->SetVastLijn(x, 2);
    // No alternatives: only the preferred placement is weighed against the
    // present one.
    afd.m_turboGrondigheid = 0;
    b.Sorteer();
    ASSERT_TRUE(b.indeler().IndelenTurbo());
    // The turbo does not count placements, so the figure stays 0.
    EXPECT_EQ(b.indeler().GetStatistiek().aantalIndelingen, 0);
    // The preferred line is line 2 (19 of 20), but joining the empty group is
    // cheaper: the student stays on line 1.
    EXPECT_EQ(eerste->GetCluster(x), 1);
    EXPECT_EQ(afd.m_groepAantal(x->m_positie, 2), 19);
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
    EXPECT_TRUE(TabellenKloppen(afd));
}

TEST(Indelen, StopBeforeTheFirstPassLeavesConsistentTables) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1, 2});
    for (int i = 0; i < 6; ++i) b.Leerling("L", {x});
    b.Sorteer();
    TekstVolger volger;
    volger.bijTekst = [&](const std::string& t) {
        // The text announces the first pass, so the stop arrives before anyone is placed. All six
        // students then count as unplaced, although each has two placements.
        if (t == Cat::EersteRondeIndelingen) b.stop.request_stop();
    };
    b.afd().AddObserver(&volger);
    EXPECT_FALSE(b.indeler().Indelen());
    b.afd().RemoveObserver(&volger);
    EXPECT_TRUE(b.indeler().GetStatistiek().gestopt);
    EXPECT_EQ(b.afd().m_aantalNietIngedeeld, 6);
    EXPECT_TRUE(TabellenKloppen(b.afd()));
    // The stop stays asked for: the next run ends at once too.
    EXPECT_FALSE(b.indeler().IndelenTurbo());
}

TEST(Indelen, StopDuringTheCountTakesEffectWithinAHundredPlacements) {
    // Built without IndeelBouwer, which has a manual clock of its own, because this test needs the
    // clock with the callback.
    CAfdeling afd(10, 20, 2);
    Random random(1);
    TikKlok klok;
    std::stop_source stop;
    CIndeler indeler(afd, CRunContext(random, klok, stop.get_token()));
    std::initializer_list<int> tien = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CVak* a = afd.AddVakNaam("a");
    CVak* c = afd.AddVakNaam("c");
    CVak* d = afd.AddVakNaam("d");
    for (CVak* v : {a, c, d})
        for (int l : tien) v->Place(l);
    // Hours in different periods let a and c share a line, so these two alone give 10 * 10
    // placements and the count is sure to reach its hundredth.
    a->SetUren(0, 2);
    c->SetUren(1, 2);
    CLeerling* ll = afd.AddLeerling("L", "", 1, "", 100);
    for (CVak* v : {a, c, d}) ll->AddVak(v);
    indeler.SortPakketten();
    // The first reading sets the deadline; the second comes at the 100th
    // placement.
    klok.bijLezen = [&](int n) {
        if (n == 2) stop.request_stop();
    };
    EXPECT_FALSE(indeler.Indelen());
    // The count keeps the value it had when it was cut off. The student has placements, but none
    // was given, so it is counted as unplaced.
    EXPECT_EQ(ll->m_aantalIndelingen, 100);
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 1);
    EXPECT_TRUE(TabellenKloppen(afd));
}

TEST(Indelen, StopDuringALongFruitlessSearchTakesEffect) {
    // The walk of the student's first placement runs through some 1e10
    // placements of the others (the reckoning sees at once that there is
    // none, so the walk is asked for).
    IndeelBouwer b(20, 13);
    const auto [ll, z, vastgezet] = BouwVruchteloos(b);
    // Without the pin z would find a free line and the search would end at its first placement.
    ASSERT_TRUE(vastgezet);
    b.Sorteer();
    // z has to come last. The walk then finds out only after placing the other thirteen that z
    // does not fit, and goes back through their 6^13 combinations, about 1.3e10.
    ASSERT_EQ(ll->m_laatsteVak, z);
    b.indeler().ZetAlleenWandelen(true);

    const std::int64_t ms = MsMetStopNa50Ms(b.stop, [&] { EXPECT_FALSE(b.indeler().Indelen()); });
    // The stop comes after 50 ms. The wide margin allows for a slow machine and is still far below
    // the time a full walk would need.
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(ll->GetCluster(z), 0);
    EXPECT_TRUE(TabellenKloppen(b.afd()));
}
