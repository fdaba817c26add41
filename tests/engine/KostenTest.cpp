#include <gtest/gtest.h>

#include "engine/IndeelFixture.h"
#include "engine/Kosten.h"

namespace {

// Three lines, one period; x on lines 1 and 2 with 3 hours. Two students
// (kans 100 and 50) in x on line 1, one in x on line 2, one unplaced; all four
// in home class 0 (line 1, no hours).
struct KostenAfdeling {
    KostenAfdeling() {
        x = b.Vak("x", {1, 2}, 3);
        een = b.Leerling("1", {x});
        twee = b.Leerling("2", {x}, 50);
        drie = b.Leerling("3", {x});
        vier = b.Leerling("4", {x});
        b.Sorteer();
        CAfdeling& afd = b.afd();
        een->SetCluster(x, 1);
        twee->SetCluster(x, 1);
        drie->SetCluster(x, 2);
        afd.m_optima(x->m_nummer, 1) = 1;
        afd.m_optima(x->m_nummer, 2) = 2;
        afd.m_maxima(x->m_nummer, 1) = 1;
        afd.m_klassenclusterMaken = true;
        afd.m_klassenclusterLijn = 2;
        afd.m_klassenclusterGewicht = 200;
        afd.SetLijnGemarkeerd(1, true);
        afd.m_strafGemarkeerdeLeegloop = 10;
        afd.m_gesorteerd = true;
        TelGroepen(afd);
        TelNietIngedeelden(afd);
        ComputeKosten(afd);
    }
    IndeelBouwer b{3};
    CVak* x;
    CLeerling* een;
    CLeerling* twee;
    CLeerling* drie;
    CLeerling* vier;
};

}  // namespace

TEST(Kosten, TermsOfASmallDepartmentByHand) {
    KostenAfdeling k;
    CAfdeling& afd = k.b.afd();
    const KostenTermen t = BerekenKostenTermen(afd);
    // x on 1: e 1.5, opt 1, max 1; x on 2: e 1, opt 2; home class: e 3.5, opt 0.
    EXPECT_DOUBLE_EQ(t.optimum, 0.25 + 1.0 + 12.25);
    EXPECT_DOUBLE_EQ(t.maximum, 0.25 * 100);
    // The group on the class-cluster line against the class size 2.
    EXPECT_DOUBLE_EQ(t.klassencluster, 1.0 * 2);
    EXPECT_DOUBLE_EQ(t.nietIngedeeld, 100 * 1000 * 0.01);
    // Net width 6 x 50, gross 6 x 500.
    EXPECT_DOUBLE_EQ(t.roosterbreedte, 300 + 3000);
    EXPECT_DOUBLE_EQ(t.geenKlassencluster, 0.0);
    // Kans 350 of which 100 on the class-cluster line; two of four idle on
    // the marked line.
    EXPECT_DOUBLE_EQ(t.leegloopKlassencluster, 20 * 250 * 0.01);
    EXPECT_DOUBLE_EQ(t.gemarkeerdeLeegloop, 2 * 10);
    EXPECT_DOUBLE_EQ(afd.m_kosten, t.Som());
    EXPECT_DOUBLE_EQ(afd.m_kosten, 4410.5);

    afd.m_klassenclusterLijn = 0;
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(afd).geenKlassencluster, 100000);
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(afd).klassencluster, 0.0);
}

TEST(Kosten, MarginalCostOfAStudent) {
    KostenAfdeling k;
    CAfdeling& afd = k.b.afd();
    // x on 1 (e 1.5): optimum 2 x 0.5 + 1, maximum (2 x 0.5 + 1) x 100; home
    // class (e 3.5): 2 x 3.5 + 1; the marked line: + 10 idle, - 10 for the
    // lesson of x on it.
    EXPECT_DOUBLE_EQ(ComputeLeerlingKosten(afd, *k.een), 2 + 200 + 8 + 10 - 10);
    // Nothing on the class-cluster line in its one period.
    EXPECT_DOUBLE_EQ(ComputeKandidaatKosten(afd, *k.een), 210 + 20);
    // Penalty products never overflow.
    afd.m_strafNietIngedeeld = 2147483647;
    afd.m_gewichtNietIngedeeld = 100000;
    EXPECT_DOUBLE_EQ(BerekenKostenTermen(afd).nietIngedeeld, 100000.0 * 2147483647 * 0.01);
}

TEST(Kosten, LineWidthIsTheLargestSubjectAndNetWidthTheSumOverLines) {
    IndeelBouwer b(3);
    CVak* p = b.Vak("p", {1}, 10);
    CVak* q = b.Vak("q", {1}, 10);
    b.Sorteer();
    CAfdeling& afd = b.afd();
    EXPECT_EQ(afd.m_nettoBreedte.At(0), 10);
    EXPECT_EQ(afd.m_brutoBreedte, 10);

    q->Unplace(1);
    q->Place(2);
    afd.m_maxBreedte.At(0) = 15;
    b.Sorteer();
    EXPECT_EQ(afd.m_nettoBreedte.At(0), 20);
    const RoosterbreedteTermen r = BerekenRoosterbreedteTermen(afd);
    EXPECT_DOUBLE_EQ(r.netto, 20 * 50);
    EXPECT_DOUBLE_EQ(r.bruto, 20 * 500);
    EXPECT_DOUBLE_EQ(r.overschrijding, 5 * 5000);
    EXPECT_DOUBLE_EQ(afd.m_roosterbreedteKosten, r.Som());
    (void)p;
}

TEST(Kosten, GroupSizeBoundOnlyForUniformLimitsAndNoUnplacedAllowed) {
    IndeelBouwer b(3);
    CVak* x = b.Vak("x", {1, 2});
    CVak* y = b.Vak("y", {1, 2});
    for (int i = 0; i < 5; ++i) b.Leerling("L", {x, y});
    CAfdeling& afd = b.afd();
    for (int l = 1; l <= 3; ++l) {
        afd.m_optima(x->m_nummer, l) = 2;
        afd.m_maxima(x->m_nummer, l) = 2;
    }
    afd.m_optima(y->m_nummer, 1) = 12;
    afd.m_optima(y->m_nummer, 2) = 13;
    b.Sorteer();
    ComputeVakKosten(afd);
    // x: 2.5 per group, (0.5)^2 x 2 x 1 and (0.5)^2 x 2 x 100; the home
    // class: 5 students in one group, optimum 0. y differs per line.
    EXPECT_DOUBLE_EQ(afd.m_vakKosten, 0.5 + 50 + 25);

    afd.m_maxNietIndeelbaar = 1;
    ComputeVakKosten(afd);
    EXPECT_DOUBLE_EQ(afd.m_vakKosten, 0.0);
}
