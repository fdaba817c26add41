/*
 * Builds small departments with the fixture, sorts the student packages and checks what the sort
 * leaves behind. Students with equal packages are represented by one of them, which carries their
 * count and is linked into a list of packages and into a list per subject slot. The later cases
 * cover the totals rebuilt in the same pass, the removal of clashing placements and the skipped
 * repeat of a sort.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/IndeelFixture.h"
#include "model/Catalogus.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Both kinds of list end at the department's sentinel, not at null. A negative positie follows the
// package links; otherwise it must be the slot whose head was passed, since each slot has its own
// chain.
std::vector<CLeerling*> Lijst(const CAfdeling& afd, CLeerling* kop, int positie = -1) {
    std::vector<CLeerling*> r;
    for (CLeerling* ll = kop; ll != afd.GetSentinel();
         ll = positie < 0 ? ll->m_volgendePakket : ll->m_volgendeInVak[positie])
        r.push_back(ll);
    return r;
}

}  // namespace

TEST(PakketAnalyse, EqualPackagesShareOneRepresentativeUntilAPinSplitsThem) {
    IndeelBouwer b(4);
    CVak* x = b.Vak("x", {1, 2});
    CLeerling* a = b.Leerling("A", {x});
    CLeerling* c = b.Leerling("C", {x});
    CLeerling* d = b.Leerling("D", {x});
    b.Sorteer();
    ASSERT_EQ(Lijst(b.afd(), b.afd().m_pakketKop), std::vector<CLeerling*>{a});
    EXPECT_EQ(a->m_pakketAantal, 3);

    // The subjects stay equal, so only the pin sets C apart; A goes on representing itself and D,
    // hence the count of 2.
    c->SetVastLijn(x, 2);
    b.Sorteer();
    // The pinned package is the greater one.
    ASSERT_EQ(Lijst(b.afd(), b.afd().m_pakketKop), (std::vector<CLeerling*>{c, a}));
    EXPECT_EQ(c->m_pakketAantal, 1);
    EXPECT_EQ(a->m_pakketAantal, 2);
    EXPECT_EQ(b.afd().m_vastAantal(x->m_nummer, 2), 1);
    EXPECT_EQ(Lijst(b.afd(), b.afd().m_vakLijstKop[x->m_positie], x->m_positie),
              (std::vector<CLeerling*>{c, a}));
    (void)d;
}

TEST(PakketAnalyse, PackageListRunsFromTheGreatestMaskDown) {
    IndeelBouwer b(4);
    CVak* x = b.Vak("x", {1});     // one combination in four: slot 2
    CVak* y = b.Vak("y", {1, 2});  // six: slot 3
    CLeerling* s1 = b.Leerling("1", {y});
    CLeerling* s2 = b.Leerling("2", {x});
    CLeerling* s3 = b.Leerling("3", {x, y});
    b.Leerling("4", {y});
    b.Sorteer();
    ASSERT_EQ(x->m_positie, 2);
    CAfdeling& afd = b.afd();
    // A lower slot weighs more: {x} in slot 2 comes before {y} in slot 3, and {x, y} before both.
    // Student 4 is missing because s1 stands for it.
    EXPECT_EQ(Lijst(afd, afd.m_pakketKop), (std::vector<CLeerling*>{s3, s2, s1}));
    EXPECT_EQ(s1->m_pakketAantal, 2);
    EXPECT_EQ(Lijst(afd, afd.m_vakLijstKop[y->m_positie], y->m_positie),
              (std::vector<CLeerling*>{s3, s1}));
    EXPECT_EQ(Lijst(afd, afd.m_vakLijstKop[x->m_positie], x->m_positie),
              (std::vector<CLeerling*>{s3, s2}));
    EXPECT_EQ(Lijst(afd, afd.m_vakLijstKop[1], 1), (std::vector<CLeerling*>{s3, s2, s1}));
}

TEST(PakketAnalyse, EmptyDepartmentStillRebuildsCountsAndCosts) {
    IndeelBouwer b(4);
    b.Vak("x", {1, 2}, 3);
    // Stale values, so that a sort returning early on an empty department would be noticed.
    b.afd().m_aantalNietIngedeeld = 5;
    b.afd().m_kosten = -1;
    b.Sorteer();
    CAfdeling& afd = b.afd();
    EXPECT_EQ(afd.m_pakketKop, afd.GetSentinel());
    EXPECT_EQ(afd.m_vakLijstKop[2], afd.GetSentinel());
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
    EXPECT_EQ(afd.m_gewichtNietIngedeeld, 0);
    // Two lines of 3 hours: net width 6 x 50, gross 6 x 500.
    EXPECT_DOUBLE_EQ(afd.m_roosterbreedteKosten, 6 * 50 + 6 * 500);
    EXPECT_DOUBLE_EQ(afd.m_kosten, BerekenKostenTermen(afd).Som());
}

TEST(PakketAnalyse, MostHoursIgnoreTheStudentsAllowedUnplacedThenAddClassWideHours) {
    IndeelBouwer b(6);
    CVak* a = b.Vak("a", {1}, 10);
    CVak* c = b.Vak("c", {2}, 10);
    CVak* d = b.Vak("d", {3}, 10);
    CVak* e = b.Vak("e", {4}, 8);
    CVak* klas = b.Vak("klas", {}, 3);
    klas->ClearPlacement();
    // The hours are 10 + 10 + 10 = 30 against 10 + 10 + 8 = 28. With one student allowed unplaced
    // the 30 drops out and 28 remains; with none allowed it counts again. The 3 hours of klas are
    // added either way.
    b.Leerling("30", {a, c, d});
    b.Leerling("28", {a, c, e});
    b.Leerling("28b", {a, c, e});
    b.afd().m_maxNietIndeelbaar = 1;
    b.Sorteer();
    EXPECT_EQ(b.afd().m_maxLeerlingUren.At(0), 28 + 3);
    EXPECT_EQ(b.afd().m_maxVakkenPerLeerling, 3);

    b.afd().m_maxNietIndeelbaar = 0;
    b.Sorteer();
    EXPECT_EQ(b.afd().m_maxLeerlingUren.At(0), 30 + 3);
}

TEST(PakketAnalyse, ClashingPlacementsAreClearedAndReportedCutAt2000Characters) {
    ScopedScriptedUi ui;
    IndeelBouwer b(4);
    CVak* a = b.Vak("a", {1});
    CVak* c = b.Vak("c", {1});
    const std::string naam(40, 'n');
    std::vector<CLeerling*> leerlingen;
    for (int i = 0; i < 32; ++i) {
        CLeerling* ll = b.Leerling(naam, {a, c});
        ll->SetCluster(a, 1);
        ll->SetCluster(c, 1);
        leerlingen.push_back(ll);
    }
    b.Sorteer();
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    const std::string bericht = ui.ui.Messages()[0];
    const std::string kop = Cat::UrenWijzigingIndelingVerwijderd;
    EXPECT_EQ(bericht.substr(0, kop.size()), kop);
    // The limit of 2000 applies to the text after the heading, and the closing words come on top
    // of it.
    EXPECT_EQ(bericht.size(), kop.size() + 2000 + std::string(" ... enzovoort").size());
    EXPECT_EQ(bericht.substr(bericht.size() - 14), " ... enzovoort");
    // Slot order decides which of two clashing subjects keeps its cluster.
    EXPECT_EQ(IndeelBouwer::Clusters(*leerlingen[0], {a, c}), (std::vector<int>{1, 0}));
}

TEST(PakketAnalyse, SecondCallWithoutChangeDoesNothing) {
    IndeelBouwer b(4);
    CVak* x = b.Vak("x", {1, 2});
    b.Leerling("A", {x});
    b.Sorteer();
    // An impossible cost as a marker: a repeated calculation would overwrite it.
    b.afd().m_kosten = -1;
    b.indeler().SortPakketten();
    EXPECT_EQ(b.afd().m_kosten, -1);
}
