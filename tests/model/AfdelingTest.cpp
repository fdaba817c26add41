/*
 * Exercises the bookkeeping of a CAfdeling: subjects, students, home classes, cluster lines, links
 * and pins are changed, and the counts, mark matrices and messages are compared with what should
 * follow. Most tests build a small department with AfdelingBouwer, and several end with
 * InvariantenKloppen, which recounts from the students. Where a refusal is expected, a
 * ScopedScriptedUi is created first so that its message can be read back. Home classes count from
 * 0 and cluster lines from 1, so home class k is the group of the home class subject on line k +
 * 1.
 */
#include <gtest/gtest.h>

#include "model/Afdeling.h"
#include "model/AfdelingFixture.h"
#include "model/LeerlingGrid.h"
#include "platform/Random.h"
#include "support/ScriptedUserInterface.h"

TEST(AfdelingTest, NewDepartmentHasOneHomeClassAndASentinel) {
    CAfdeling afd;
    EXPECT_EQ(afd.GetAantalClusterlijnen(), 20);
    EXPECT_EQ(afd.GetAantalPerioden(), 1);
    ASSERT_NE(afd.m_stamVak, nullptr);
    EXPECT_EQ(afd.GetAantalStamklassen(), 1);
    EXPECT_TRUE(afd.m_stamVak->IsPlacedAt(1));
    const int s = afd.m_stamVak->m_nummer;
    EXPECT_EQ(afd.m_vastMerk[s][1], 1);
    EXPECT_EQ(afd.m_vastMerk[s][2], 0);
    EXPECT_TRUE(afd.m_stamVak->IsVast(1));

    CLeerling* sentinel = afd.GetSentinel();
    ASSERT_NE(sentinel, nullptr);
    // The sentinel takes index 0, so real students start at 1 and the grid has one row more than
    // there are students.
    EXPECT_EQ(sentinel->GetVolgnummer(), 0);
    EXPECT_EQ(afd.m_huidigeLeerling, sentinel);
    EXPECT_EQ(afd.GetAantalLeerlingen(), 0);
    // The sentinel takes no part in the counts.
    EXPECT_EQ(afd.m_vakLeerlingen[s], 0);
    EXPECT_EQ(afd.m_vakGewicht[s], 0);
    EXPECT_EQ(afd.GetLeerlingGrid().m_rows, 1);
    EXPECT_EQ(afd.GetLeerlingGrid().m_headerColumns, 8);
    EXPECT_EQ(afd.GetLeerlingGrid().m_headerRows, 2);

    EXPECT_EQ(afd.m_maxima(s, 5), 30);
    EXPECT_EQ(afd.m_optima(s, 5), 0);
    EXPECT_EQ(afd.m_maxBreedte.At(0), 40);
    EXPECT_EQ(afd.m_faktorBreedte.At(19), 50);
    EXPECT_EQ(afd.m_faktorOverschrijdingBreedte.At(0), 5000);
    EXPECT_EQ(afd.m_leegloopGewicht.size(), 62u);
    EXPECT_EQ(afd.m_leegloopGewicht[61].size(), 20u);
    EXPECT_EQ(afd.m_klassenclusterGewicht, 100);
    EXPECT_EQ(afd.m_gewichtNietIngedeeld, 100);
    EXPECT_FALSE(afd.IsMakingSchema());
    EXPECT_FALSE(afd.IsGesorteerd());
    EXPECT_TRUE(InvariantenKloppen(afd));
}

// Zero lines is the edge case for the averages: the row mean and both per-class figures must
// return 0 and not divide by zero.
TEST(AfdelingTest, DepartmentWithoutLinesHasNoHomeClassAndSaysNothing) {
    ScopedScriptedUi ui;
    CAfdeling afd(0, 20, 1);
    EXPECT_EQ(afd.GetAantalStamklassen(), 0);
    afd.AddLeerling("A", "", 1, "", 100);
    // A home class is the cluster line minus one, so a student without a line reports -1.
    EXPECT_EQ(afd.GetLeerling(1)->GetStamklas(), -1);
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_EQ(afd.m_vastAantal.GetRijGemiddelde(1, afd.GetAantalClusterlijnen()), 0);
    EXPECT_EQ(afd.LeerlingenPerStamklas(), 0);
    EXPECT_EQ(afd.GewichtPerStamklas(), 0);
}

TEST(AfdelingTest, TheThousandAndFirstStudentIsRefusedWithAMessage) {
    ScopedScriptedUi ui;
    CAfdeling afd;
    for (int i = 0; i < CAfdeling::kMaxLeerlingen; ++i)
        ASSERT_NE(afd.AddLeerling("L", "", 1, "", 100), nullptr);
    EXPECT_TRUE(ui.ui.Messages().empty());
    // The refusal returns null and must leave the counts untouched: still 1000 students, and 1001
    // grid rows with the sentinel.
    EXPECT_EQ(afd.AddLeerling("Te veel", "", 1, "", 100), nullptr);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0], "Teveel leerlingen in afdeling. ");
    EXPECT_EQ(afd.GetAantalLeerlingen(), 1000);
    // A new student takes the home class subject automatically, so its count keeps pace with the
    // number of students.
    EXPECT_EQ(afd.m_vakLeerlingen[afd.m_stamVak->m_nummer], 1000);
    EXPECT_EQ(afd.GetLeerlingGrid().m_rows, 1001);
    EXPECT_EQ(afd.GetLeerling(1001), nullptr);
}

TEST(AfdelingTest, RemovingAStudentRenumbersTheOnesBehindIt) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    for (const char* naam : {"A", "B", "C", "D", "E"}) b.Leerling(naam, {wi}, 50);
    // C gets a cluster, a pin and the selection, so that its removal has to clean up all three.
    b.Plaats(b->GetLeerling(3), wi, 2);
    b->GetLeerling(3)->ToggleVast(wi);
    b->SelectLeerling(3);

    b->RemoveLeerling(3);
    EXPECT_EQ(b->GetAantalLeerlingen(), 4);
    const char* namen[] = {"A", "B", "D", "E"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(b->GetLeerling(i)->GetVolgnummer(), i);
        EXPECT_EQ(b->GetLeerling(i)->GetAchternaam(), namen[i - 1]);
    }
    EXPECT_EQ(b->m_leerlingen[5], nullptr);
    EXPECT_EQ(b->GetLeerlingGrid().m_rows, 5);
    EXPECT_EQ(b->m_huidigeLeerling, b->GetSentinel());
    EXPECT_EQ(b->m_vakLeerlingen[wi->m_nummer], 4);
    EXPECT_EQ(b->m_vakGewicht[wi->m_nummer], 200);
    EXPECT_EQ(b->m_vastAantal(wi->m_nummer, 2), 0);
    EXPECT_EQ(b->m_leerlingVastMerk[wi->m_nummer][2], 0);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));

    // There is no student 9. The department stays as it was, and the message shows 65535 and not
    // the number passed in.
    b->RemoveLeerling(9);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0], "fout bij leerling weghalen llnum 65535");
    EXPECT_EQ(b->GetAantalLeerlingen(), 4);

    b->RemoveAllLeerlingen();
    EXPECT_EQ(b->GetAantalLeerlingen(), 0);
    EXPECT_EQ(b->m_vakLeerlingen[wi->m_nummer], 0);
    EXPECT_EQ(b->m_vakLeerlingen[b->m_stamVak->m_nummer], 0);
}

TEST(AfdelingTest, SelectingAStudentOutsideTheCountSelectsTheSentinel) {
    AfdelingBouwer b(6);
    b.Leerling("A", {});
    b->SelectLeerling(1);
    EXPECT_EQ(b->m_huidigeLeerling, b->GetLeerling(1));
    // 0 is the sentinel itself, 2 lies just past the only student and -1 is below the range.
    for (int i : {0, 2, -1}) {
        b->SelectLeerling(i);
        EXPECT_EQ(b->m_huidigeLeerling, b->GetSentinel()) << i;
    }
}

TEST(AfdelingTest, SubjectsBeyondTheLimitAreRefusedWithAMessage) {
    ScopedScriptedUi ui;
    CAfdeling afd(6, 20, 1);
    // Set before AddVak, because a new subject takes its maxima from this value when it is added.
    afd.m_standaardMaximum = 25;
    CVak* eerste = afd.AddVak();
    ASSERT_NE(eerste, nullptr);
    EXPECT_EQ(eerste->GetNaam(), "Nieuw");
    // Position 1 belongs to the home class subject, so the first added subject comes second.
    EXPECT_EQ(eerste->m_positie, 2);
    EXPECT_EQ(eerste->GetAantalGroepen(), 0);
    EXPECT_EQ(afd.m_maxima(eerste->m_nummer, 6), 25);
    while (afd.m_aantalVakken < CAfdeling::kMaxNieuweVakken) ASSERT_NE(afd.AddVak(), nullptr);
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_EQ(afd.AddVakNaam("nog een"), nullptr);
    EXPECT_EQ(afd.AddVak(), nullptr);
    EXPECT_EQ(ui.ui.Messages().size(), 2u);
    EXPECT_EQ(afd.m_aantalVakken, 120);
    // The slot behind the last subject still holds an entry named "**", even when the department
    // is full.
    EXPECT_EQ(afd.m_vakken[121]->GetNaam(), "**");
}

TEST(AfdelingTest, NewSubjectTakesAFreeNumberWhenItsSlotsNumberIsInUse) {
    CAfdeling afd(6, 20, 1);
    CVak* a = afd.AddVakNaam("a");  // slot 2, number 2
    a->m_nummer = 3;                // as a loaded scheme may have it
    CVak* b = afd.AddVakNaam("b");  // slot 3, whose number 3 is taken
    // The slot number would normally become the subject number. With 3 taken by the subject in
    // slot 2, another free number must be chosen, since two subjects with one number would share
    // their rows in the matrices.
    EXPECT_NE(b->m_nummer, 3);
    EXPECT_NE(b->m_nummer, 1);
    EXPECT_EQ(afd.VindVakNummer(b->m_nummer), b);
    // The lookup goes by number and not by slot: number 3 is found in slot 2.
    EXPECT_EQ(afd.VindVakNummer(3), a);
    EXPECT_EQ(afd.VindVakNummer(99), nullptr);
}

TEST(AfdelingTest, NormsAreTheRoundedGroupWeight) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ak = b.Vak("ak", {});
    for (int kans : {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                     100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 50})
        b.Leerling("L", {wi, ak}, kans);
    // 25 students of 100 and one of 50 weigh 2550. Over two groups that is 1275, or 12.75 full
    // students, which rounds to 13. The norm is set on all six lines, also on those without a
    // group.
    ASSERT_EQ(b->m_vakGewicht[wi->m_nummer], 2550);
    b->InitVakNormen(wi);
    for (int l = 1; l <= 6; ++l) EXPECT_EQ(b->m_optima(wi->m_nummer, l), 13) << l;
    b->InitVakNormen(ak);  // no groups
    // Without groups there is nothing to divide by, and the norm is 0.
    EXPECT_EQ(b->m_optima(ak->m_nummer, 3), 0);
    b->m_gesorteerd = true;
    b->InitVakMaxima(wi);
    // New maxima make an earlier sort out of date, so the flag has to drop.
    EXPECT_FALSE(b->m_gesorteerd);
}

TEST(AfdelingTest, HoursOfClassWideAndClassClusterSubjects) {
    AfdelingBouwer b(6, 20, 3);
    CVak* lo = b.Vak("lo", {}, 0);
    // Clearing the placement turns a subject into a class-wide one, whose hours then count for the
    // whole class.
    lo->ClearPlacement();
    b->SetVakPeriodeWaarde(lo, 2, 0);
    b->SetVakPeriodeWaarde(lo, 3, 1);
    CVak* ckv = b.Vak("ckv", {}, 1);
    ckv->ClearPlacement();
    CVak* wi = b.Vak("wi", {2, 3}, 4);
    CVak* ak = b.Vak("ak", {3}, 0);
    b->SetVakPeriodeWaarde(ak, 5, 2);
    // SetVakWaarde writes to the current period only, so this must be set first. Periods count
    // from 0, and wi becomes 4/7/4.
    b->m_huidigePeriode = 1;
    b->SetVakWaarde(wi, 7);
    EXPECT_EQ(wi->GetUren(1), 7);
    EXPECT_EQ(b->GetKlassikaleUren(), 3 + 1);
    CPeriodeSet set;
    b->GetKlassikaalSet(set);
    // Class-wide hours are added per period: lo has 2/3/0 and ckv has 1/1/1.
    EXPECT_EQ(set.ToString(), "3/4/1");
    b->GetStamklasvakSet(set);
    EXPECT_EQ(set.ToString(), "0");
    b->m_klassenclusterLijn = 3;
    b->GetStamklasvakSet(set);
    // Subjects on the class cluster line run at the same time, so the largest value per period
    // counts, not the sum: 4/7/4 for wi and 0/0/5 for ak give 4/7/5, where adding would give 9 in
    // the last period.
    EXPECT_EQ(set.ToString(), "4/7/5");
}

TEST(AfdelingTest, HomeClassesAreClampedToTheLines) {
    ScopedScriptedUi ui;
    CAfdeling afd;
    // Each home class needs a line of its own, so 25 is cut to the 20 available lines. The message
    // is given, but the change still goes through.
    afd.SetAantalStamklassen(25);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0],
              "Het aantal stamklassen kan niet groter zijn dan het aantal clusterlijnen.");
    EXPECT_EQ(afd.GetAantalStamklassen(), 20);
    const int s = afd.m_stamVak->m_nummer;
    for (int l = 1; l <= 20; ++l) {
        EXPECT_TRUE(afd.m_stamVak->IsPlacedAt(l));
        EXPECT_EQ(afd.m_vastMerk[s][l], 1);
    }
}

TEST(AfdelingTest, LoweringHomeClassesMovesStudentsAndReleasesTheirPins) {
    AfdelingBouwer b(8);
    b.Stamklassen(4);
    CVak* stam = b->m_stamVak;
    CLeerling* a = b.Leerling("A", {});
    CLeerling* c = b.Leerling("C", {});
    CLeerling* d = b.Leerling("D", {});
    a->SetStamklas(1);
    c->SetStamklas(2);
    d->SetStamklas(3);
    d->ToggleVast(stam);  // pinned to home class 3 (line 4)
    ASSERT_TRUE(stam->IsVast(4));

    b.Stamklassen(2);
    EXPECT_EQ(b->GetAantalStamklassen(), 2);
    EXPECT_EQ(a->GetStamklas(), 1);
    EXPECT_EQ(c->GetStamklas(), 0);
    EXPECT_EQ(d->GetStamklas(), 0);
    EXPECT_FALSE(d->IsVast(stam));
    EXPECT_FALSE(stam->IsPlacedAt(3));
    EXPECT_FALSE(stam->IsPlacedAt(4));
    const int s = stam->m_nummer;
    EXPECT_EQ(b->m_vastMerk[s][2], 1);
    EXPECT_EQ(b->m_vastMerk[s][3], 0);
    EXPECT_FALSE(stam->HasMark(4));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));

    b.Stamklassen(3);  // raising again: line 3 placed and fixed
    // A line that was given up can be used again: it gets its group and its fixed mark back.
    EXPECT_TRUE(stam->IsPlacedAt(3));
    EXPECT_TRUE(stam->IsVast(3));
}

TEST(AfdelingTest, HomeClassesWithLinkRequirementsAreNotLowered) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(8);
    b.Stamklassen(4);
    CVak* wi = b.Vak("wi", {1, 2});
    ASSERT_TRUE(b.Doorsnede(b->m_stamVak, 3, wi, 1));
    b->m_gesorteerd = true;
    b.Stamklassen(2);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0],
              "Het aantal stamklassen kan niet verlaagd worden van 4 naar 2, omdat er eisen "
              "gesteld zijn aan de stamklassen (lege doorsneden of identieke groepen).");
    EXPECT_EQ(b->GetAantalStamklassen(), 4);
    EXPECT_TRUE(b->m_gesorteerd);
    b.Stamklassen(3);  // line 4 has no requirement
    EXPECT_EQ(b->GetAantalStamklassen(), 3);
}

TEST(AfdelingTest, HomeClassCountsBySexAndPins) {
    AfdelingBouwer b(6);
    b.Stamklassen(2);
    b.Leerling("A", {}, 100, 1);
    b.Leerling("B", {}, 100, 0)->SetStamklas(1);
    b.Leerling("C", {}, 100, 0);
    // The first argument is the home class and the second the sex: A and C are in class 0, B is in
    // class 1.
    EXPECT_EQ(b->TelStamklasGeslacht(0, 1), 1);
    EXPECT_EQ(b->TelStamklasGeslacht(0, 0), 1);
    EXPECT_EQ(b->TelStamklasGeslacht(1, 0), 1);
    EXPECT_EQ(b->TelStamklasGeslacht(1, 1), 0);
    // Both averages use whole numbers: 3 students over 2 classes give 1, and a weight of 300 gives
    // 150.
    EXPECT_EQ(b->LeerlingenPerStamklas(), 1);
    EXPECT_EQ(b->GewichtPerStamklas(), 150);
    EXPECT_FALSE(b->HeeftStamklasvak());
    b->GetLeerling(2)->ToggleVast(b->m_stamVak);
    EXPECT_TRUE(b->HeeftStamklasvak());
    // Group sizes are read only from a sorted department.
    b->m_groepAantal(b->m_stamVak->m_positie, 2) = 7;
    EXPECT_EQ(b->GetStamklasAantal(1), 0);
    b->m_gesorteerd = true;
    EXPECT_EQ(b->GetStamklasAantal(1), 7);
    EXPECT_EQ(b->GetStamklasAantal(-1), 0);
}

TEST(AfdelingTest, LinksMarkTheirGroupsAndGoWithTheirSubject) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ak = b.Vak("ak", {2, 3});
    CVak* du = b.Vak("du", {4});
    CVak* fa = b.Vak("fa", {5});
    ASSERT_TRUE(b.Doorsnede(wi, 1, ak, 3));  // no student in common
    ASSERT_TRUE(b.Identiek(wi, 2, du, 4));   // the same students
    ASSERT_TRUE(b.Identiek(du, 4, fa, 5));
    ASSERT_TRUE(b.Identiek(fa, 5, ak, 6));   // ak has no group on 6: a flagged line
    EXPECT_FALSE(b.Identiek(wi, 1, wi, 2));  // one subject: refused

    EXPECT_EQ(b->m_doorsnedeMerk[wi->m_nummer][1], 1);
    EXPECT_EQ(b->m_doorsnedeMerk[ak->m_nummer][3], 1);
    EXPECT_TRUE(wi->IsVast(1));
    EXPECT_TRUE(ak->IsVast(3));
    EXPECT_TRUE(ak->IsGevlagd(6));
    EXPECT_EQ(b->m_identiekMerk[du->m_nummer][4], 1);

    // Closure over the identiek links from (wi, 2): du 4, fa 5, ak 6.
    b->ClearMarks();
    b->SluitKoppelingen(wi, 2);
    for (int l : {2, 4, 5, 6}) EXPECT_EQ(b->m_lijnMerk[l], 1) << l;
    for (int l : {1, 3}) EXPECT_EQ(b->m_lijnMerk[l], 0) << l;
    for (CVak* v : {wi, du, fa, ak}) EXPECT_EQ(b->m_vakMerk[v->m_nummer], 1);
    b->ClearMarks();
    b->SluitKoppelingen(wi, 1);  // no identiek link: only itself
    EXPECT_EQ(b->m_lijnMerk[1], 1);
    EXPECT_EQ(b->m_lijnMerk[2], 0);

    b->RemoveVakKoppelingen(ak);
    EXPECT_EQ(b->m_doorsnedeKoppelingen.GetAantal(), 0);
    EXPECT_EQ(b->m_identiekKoppelingen->GetAantal(), 2);
    EXPECT_FALSE(wi->IsVast(1));
    EXPECT_FALSE(ak->HasMark(3));
    EXPECT_FALSE(ak->HasMark(6));
    EXPECT_TRUE(du->IsVast(4));
}

TEST(AfdelingTest, MoreLinesAreFixedForClusterSubjectsFewerLinesEmptyTheRest) {
    AfdelingBouwer b(4);
    b.Stamklassen(2);
    CVak* wi = b.Vak("wi", {1, 4}, 2);
    CVak* lo = b.Vak("lo", {});
    lo->ClearPlacement();
    CLeerling* an = b.Leerling("An", {wi});
    an->SetStamklas(1);
    b.Plaats(an, wi, 4);

    // New lines start out fixed for a subject that is divided over clusters, so that no group
    // appears there unasked. The home class subject and the class-wide lo get no such mark.
    b->SetAantalClusterlijnen(6);
    EXPECT_EQ(b->GetAantalClusterlijnen(), 6);
    EXPECT_EQ(b->m_rows, 6);
    EXPECT_EQ(wi->GetAantalLijnen(), 6);
    EXPECT_EQ(b->m_vastMerk[wi->m_nummer][5], 1);
    EXPECT_TRUE(wi->IsGevlagd(6));
    EXPECT_FALSE(b->m_stamVak->HasMark(5));
    EXPECT_FALSE(lo->HasMark(5));
    EXPECT_EQ(wi->NextPlace(4), 0);

    // Fewer lines: the groups, links, clusters and pins on them go.
    ASSERT_TRUE(b.Doorsnede(wi, 4, b->m_stamVak, 2));
    an->ToggleVast(wi);
    b->SetAantalClusterlijnen(3);
    EXPECT_EQ(b->GetAantalClusterlijnen(), 3);
    EXPECT_FALSE(wi->IsPlacedAt(4));
    EXPECT_TRUE(wi->IsPlacedAt(1));
    EXPECT_EQ(wi->NextPlace(1), 0);
    EXPECT_EQ(an->GetCluster(wi), 0);
    EXPECT_FALSE(an->IsVast(wi));
    EXPECT_EQ(b->m_doorsnedeKoppelingen.GetAantal(), 0);
    EXPECT_EQ(an->GetStamklas(), 1);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(AfdelingTest, ClassClusterLineSelectionTogglesMatrixOne) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {2});
    CVak* ak = b.Vak("ak", {3});
    b->m_klassenclusterLijn = 2;
    // The toggle works on the whole line for both subjects: wi has a group there and becomes
    // fixed, ak has none and is only flagged. The second call takes both marks away again.
    b->ToggleLijnSelectie();
    EXPECT_TRUE(b->m_klassenclusterLijnVast);
    EXPECT_TRUE(wi->IsVast(2));
    EXPECT_TRUE(ak->IsGevlagd(2));
    b->ToggleLijnSelectie();
    EXPECT_FALSE(b->m_klassenclusterLijnVast);
    EXPECT_FALSE(wi->HasMark(2));
    EXPECT_FALSE(ak->HasMark(2));
}

TEST(AfdelingTest, MarkedLines) {
    CAfdeling afd(6, 20, 1);
    EXPECT_FALSE(afd.IsLijnGemarkeerd(0));
    afd.SetLijnGemarkeerd(3, true);
    EXPECT_TRUE(afd.IsLijnGemarkeerd(3));
    EXPECT_EQ(afd.m_gemarkeerdeLijnen.size(), 10u);
    EXPECT_FALSE(afd.IsLijnGemarkeerd(-1));
    EXPECT_FALSE(afd.IsLijnGemarkeerd(10));
    afd.SetLijnGemarkeerd(12, true);
    EXPECT_EQ(afd.m_gemarkeerdeLijnen.size(), 20u);
    afd.SetLijnGemarkeerd(3, false);
    EXPECT_FALSE(afd.IsLijnGemarkeerd(3));
    afd.SetLijnGemarkeerd(100000, true);  // no such line
    EXPECT_EQ(afd.m_gemarkeerdeLijnen.size(), 20u);
}

TEST(AfdelingTest, InvalidateSortFreesThePlacementBlock) {
    CAfdeling afd(6, 20, 1);
    afd.m_gesorteerd = true;
    afd.m_indeelblok.assign(20, 1);
    afd.m_indeelblokStamklas.assign(5, 0);
    // The placement block belongs to one sort result, so it is dropped together with the flag and
    // cannot be used with changed data.
    afd.InvalidateSort();
    EXPECT_FALSE(afd.IsGesorteerd());
    EXPECT_TRUE(afd.m_indeelblok.empty());
    EXPECT_TRUE(afd.m_indeelblokStamklas.empty());
}

TEST(AfdelingTest, BusyFlags) {
    CAfdeling afd(6, 20, 1);
    afd.SetMakingSchema(true);
    afd.SetMakingRestclusters(true);
    EXPECT_TRUE(afd.IsMakingSchema());
    EXPECT_TRUE(afd.IsMakingRestclusters());
    // The two flags are independent: ending one task leaves the other marked as busy.
    afd.SetMakingSchema(false);
    EXPECT_FALSE(afd.IsMakingSchema());
    EXPECT_TRUE(afd.IsMakingRestclusters());
}

TEST(AfdelingTest, MatrixRowMean) {
    CTelMatrix m;
    m(3, 1) = 4;
    m(3, 2) = 5;
    m(3, 3) = 7;
    // The mean covers columns 1 up to the given one and is cut to a whole number: 16 / 3 gives 5
    // and 9 / 2 gives 4. Zero columns give 0.
    EXPECT_EQ(m.GetRijGemiddelde(3, 3), 5);
    EXPECT_EQ(m.GetRijGemiddelde(3, 2), 4);
    EXPECT_EQ(m.GetRijGemiddelde(3, 0), 0);
    m.Clear();
    EXPECT_EQ(m(3, 3), 0);
}

TEST(AfdelingTest, StudentGridSelectionPinsThroughTheDepartment) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ak = b.Vak("ak", {3});
    CLeerling* an = b.Leerling("An", {wi, ak});
    CLeerling* bo = b.Leerling("Bo", {wi});
    b.Plaats(an, wi, 1);
    b.Plaats(an, ak, 3);
    b.Plaats(bo, wi, 2);
    CLeerlingGrid& grid = b->GetLeerlingGrid();
    grid.m_columns = b->m_aantalVakken;
    // The lock mode decides what a selection does with its cells: true pins the students there,
    // false releases them.
    grid.m_lockMode = true;
    grid.StartSelectie(nullptr, 0, 0);  // header row, header column: everything
    EXPECT_TRUE(an->IsVast(wi));
    EXPECT_TRUE(an->IsVast(ak));
    EXPECT_TRUE(bo->IsVast(wi));
    EXPECT_EQ(b->m_vastAantal(wi->m_nummer, 2), 1);
    grid.m_lockMode = false;
    // The column is the subject and the row the student's sequence number, so An's other pin and
    // Bo's pin must survive.
    grid.StartSelectie(nullptr, wi->m_nummer, 1);  // one cell: An in wi
    EXPECT_FALSE(an->IsVast(wi));
    EXPECT_TRUE(an->IsVast(ak));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

// A random walk over the operations that change packages, placements, pins,
// weights and students, with the bookkeeping checked after every step.
TEST(AfdelingTest, BookkeepingHoldsOverARandomWalk) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(6);
    b.Stamklassen(3);
    std::vector<CVak*> vakken = {b.Vak("wi", {1, 2}, 2), b.Vak("ak", {2, 3}, 1),
                                 b.Vak("du", {4}, 3), b.Vak("fa", {1, 5}, 0)};
    vakken.push_back(b->m_stamVak);
    for (int i = 0; i < 8; ++i) b.Leerling("L", {}, 100);
    // A fixed seed makes every run take the same steps, so the step number in a failure message
    // can be reproduced.
    Random rnd(12345);
    for (int stap = 0; stap < 2000; ++stap) {
        const int n = b->GetAantalLeerlingen();
        // Removals can empty the department, and the modulo below would then divide by zero.
        if (n == 0) {
            b.Leerling("L", {});
            continue;
        }
        // Starting from 1 keeps the sentinel out of the walk.
        CLeerling* ll = b->GetLeerling(1 + rnd.Next() % n);
        CVak* v = vakken[static_cast<std::size_t>(rnd.Next()) % vakken.size()];
        switch (rnd.Next() % 9) {
            case 0:
                ll->AddVak(v);
                break;
            case 1:
                ll->RemoveVak(v);
                break;
            case 2:
                // The values run from 0, meaning no cluster, to 6, so lines without a group of
                // this subject are tried as well.
                ll->SetCluster(v, rnd.Next() % 7);
                break;
            case 3:
                ll->ToggleVast(v);
                break;
            case 4:
                ll->SetKans(rnd.Next() % 150);
                break;
            case 5:
                ll->SetStamklas(rnd.Next() % 3);
                break;
            case 6:
                // Keep the department small so every step's full recount stays cheap.
                if (rnd.Next() % 4 == 0 || n >= 24)
                    b->RemoveLeerling(ll->GetVolgnummer());
                else
                    b.Leerling("L", {vakken[0]}, 60);
                break;
            case 7:
                ll->ClearClusters();
                break;
            case 8:
                ll->CheckIndeling();
                break;
        }
        ASSERT_TRUE(InvariantenKloppen(b.afd())) << "step " << stap;
    }
    // A full recalculation of the weights must end at the same figures as the step-by-step
    // updates.
    b->BerekenVakGewichten();
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

// A pin stays when the clusters are cleared; lowering the home classes must
// still release it, or the fixed group keeps the home class alive.
TEST(AfdelingTest, LoweringHomeClassesReleasesPinsOfStudentsWithoutCluster) {
    AfdelingBouwer b(8);
    b.Stamklassen(3);
    CVak* stam = b->m_stamVak;
    CLeerling* a = b.Leerling("A", {});
    a->SetStamklas(2);
    a->ToggleVast(stam);  // pinned to line 3
    a->ClearClusters();
    ASSERT_EQ(a->GetCluster(stam), 0);
    ASSERT_TRUE(a->IsVast(stam));

    b.Stamklassen(2);
    EXPECT_EQ(b->GetAantalStamklassen(), 2);
    EXPECT_FALSE(stam->IsPlacedAt(3));
    EXPECT_FALSE(a->IsVast(stam));
    EXPECT_EQ(b->m_vastAantal(stam->m_nummer, 3), 0);
    EXPECT_FALSE(stam->HasMark(3));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}
