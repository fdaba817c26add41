// KQC files: fixtures built from the column layouts, the readers' edge
// cases, the merge into a template and round trips through the writers.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "exchange/KqcBestand.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ScriptedUserInterface.h"

namespace {

// A 30-column record: the tag, the given fields at their columns, ';' last.
std::string Rec(const std::string& tag,
                std::initializer_list<std::pair<std::size_t, std::string>> velden = {}) {
    // Columns count from 0, so the tag fills 0 to 28 and ';' sits at 29. Each field overwrites as
    // many characters as it has, which keeps the record at 30 as long as the field ends before
    // column 29.
    std::string r = Gepad(tag, 29) + ";";
    for (const auto& [kolom, tekst] : velden) r.replace(kolom, tekst.size(), tekst);
    return r;
}

std::string Regels(std::initializer_list<std::string> regels) {
    std::string uit;
    for (const auto& r : regels) uit += r + "\r\n";
    return uit;
}

std::vector<std::string> Splits(const std::string& tekst) {
    std::vector<std::string> uit;
    std::size_t begin = 0;
    while (begin < tekst.size()) {
        const auto eind = tekst.find("\r\n", begin);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the break below ends the loop; an unterminated tail is left out of the result.
        EXPECT_NE(eind, std::string::npos) << "every line ends in CR LF";
        if (eind == std::string::npos) break;
        uit.push_back(tekst.substr(begin, eind - begin));
        begin = eind + 2;
    }
    return uit;
}

int StamIndex(const std::string& naam) {
    // The last letter gives the index: "4HB" is 'B' - 'A' = 1. A name that is empty, has one
    // character or does not end in a capital gives 0; the size test comes first because back()
    // needs a non-empty string.
    return naam.size() >= 2 && naam.back() >= 'A' && naam.back() <= 'Z' ? naam.back() - 'A' : 0;
}

std::string StamNaam(int k) {
    // The inverse of StamIndex for 0 to 25: 1 gives "4HB", which reads back as 1. The round trip
    // of the home classes depends on the two agreeing.
    return std::string("4H") + static_cast<char>('A' + k);
}

struct Afdeling {
    // Six lines and two periods; the tests rely on both, with line loops up to 6 and hours set for
    // period 1.
    Afdeling() : afd(6, 20, 2) {}
    ScopedScriptedUi ui;
    CAfdeling afd;
};

TEST(KqcLezen, SubjectRecords) {
    Afdeling a;
    const std::string inhoud = Regels({
        Rec("A0"),
        Rec("K0", {{2, "NE1"}}),
        Rec("K1", {{3, "4"}, {8, "28"}}),
        Rec("K2", {{22, "0"}}),
        Rec("K0", {{2, "NE2"}}),
        Rec("K0", {{2, "NE2"}}),  // the same group again: placed once
        Rec("K0", {{2, "X"}}),    // one character: ignored
        Rec("K2", {{22, "1"}}),   // belongs to nothing
        Rec("K0", {{2, "EN3"}}),
        Rec("K2", {{22, "1"}}),
        Rec("K0", {{2, "GS*"}}),
        Rec("K1", {{3, "2"}}),
    });
    // K1 and K2 apply to the subject of the K0 before them. The ignored "X" breaks that link, so
    // the K2 after it must not turn NE into a class-wide subject.
    LeesKqcVakken(inhoud, a.afd);
    CVak* ne = VindVakNaam(a.afd, "NE");
    CVak* en = VindVakNaam(a.afd, "EN");
    CVak* gs = VindVakNaam(a.afd, "GS");
    ASSERT_TRUE(ne && en && gs);
    // NE, EN and GS are three; the count is one higher because it already includes an entry before
    // the first subject is read.
    EXPECT_EQ(a.afd.m_aantalVakken, 4);
    EXPECT_EQ(ne->GetUren(0), 4);
    // NextPlace gives the first line after its argument, so starting at 0 walks 1, 2 and then 0
    // for no more.
    EXPECT_EQ(ne->NextPlace(0), 1);
    EXPECT_EQ(ne->NextPlace(1), 2);
    EXPECT_EQ(ne->NextPlace(2), 0);
    EXPECT_FALSE(ne->IsKlassikaal());
    // The maximum of 28 stood under NE1 only, yet it holds for the subject on all six lines.
    for (int l = 1; l <= 6; ++l) EXPECT_EQ(a.afd.m_maxima(ne->m_nummer, l), 28);
    EXPECT_TRUE(en->IsKlassikaal());
    // A class-wide subject has no line, so the 3 of "EN3" leaves no placement behind.
    EXPECT_EQ(en->NextPlace(0), 0);
    EXPECT_EQ(gs->GetUren(0), 2);
    EXPECT_EQ(gs->NextPlace(0), 0);
    // The K1 of GS has hours but an empty maximum, which leaves the default in force.
    EXPECT_EQ(a.afd.m_maxima(gs->m_nummer, 1), a.afd.m_standaardMaximum);
    EXPECT_TRUE(a.ui.ui.Messages().empty());
}

TEST(KqcLezen, SubjectLimit) {
    Afdeling a;
    std::string inhoud;
    // The last digit is the group, so "V1191" is group 1 of V119. These records end in a bare LF,
    // which the reader has to take as well as CR LF.
    for (int i = 0; i < 125; ++i) inhoud += Rec("K0", {{2, "V" + std::to_string(i) + "1"}}) + "\n";
    LeesKqcVakken(inhoud, a.afd);
    EXPECT_EQ(a.afd.m_aantalVakken, CAfdeling::kMaxNieuweVakken);
    // With one entry counted beforehand, V0 to V118 fill the 120 places; V119 to V124 are refused
    // with one message each.
    ASSERT_EQ(a.ui.ui.Messages().size(), 6u);
    EXPECT_EQ(a.ui.ui.Messages()[0],
              "Het aantal vakken is maximaal 120. Het vak V119 wordt genegeerd.");
}

TEST(KqcLezen, StudentRecords) {
    Afdeling a;
    // The subjects have to be in the department first, because the S51 records of the students
    // refer to them by name.
    LeesKqcVakken(Regels({Rec("K0", {{2, "NE1"}}), Rec("K0", {{2, "WI2"}}), Rec("K0", {{2, "EN1"}}),
                          Rec("K2", {{22, "1"}})}),
                  a.afd);
    const std::string inhoud = Regels({
        Rec("A0"),
        "S0Jansen            1234  M",  // short records are padded
        "S1        4HB  00001234",
        "S2Piet",
        Rec("S51", {{3, "NE1"}, {9, "NE*"}}),
        Rec("S51", {{3, "WI*"}, {9, "WI*"}}),  // no group
        Rec("S51", {{3, "EN*"}, {9, "EN*"}}),  // class-wide: not taken
        Rec("S0", {{2, "Pietersen"}, {26, "W"}}),
        Rec("S2", {{2, "Anna"}}),
        Rec("K0", {{2, "NE1"}}),
    });
    LeesKqcLeerlingen(inhoud, a.afd, StamIndex);
    ASSERT_EQ(a.afd.GetAantalLeerlingen(), 2);
    const CLeerling* jan = a.afd.GetLeerling(1);
    EXPECT_EQ(jan->m_achternaam, "Jansen");
    EXPECT_EQ(jan->m_voornaam, "Piet");
    EXPECT_EQ(jan->m_geslacht, 1);
    // The number comes from column 15 of the S1 record with its leading zeros, not from the 1234
    // in the S0 record.
    EXPECT_EQ(jan->m_nummer, "00001234");
    EXPECT_EQ(jan->GetStamklas(), 1);
    // Class 4HB has index 1, so the department must grow to two home classes to hold it.
    EXPECT_EQ(a.afd.GetAantalStamklassen(), 2);
    CVak* ne = VindVakNaam(a.afd, "NE");
    CVak* wi = VindVakNaam(a.afd, "WI");
    EXPECT_EQ(jan->GetCluster(ne), 1);
    // A '*' in place of the group digit still gives the student the subject, with cluster 0 for
    // not placed.
    EXPECT_TRUE(jan->HasVak(wi));
    EXPECT_EQ(jan->GetCluster(wi), 0);
    EXPECT_FALSE(jan->HasVak(VindVakNaam(a.afd, "EN")));
    // S0, S1 and S2 are kept as three padded records of 30 characters; the S51 records are not
    // part of it.
    ASSERT_EQ(jan->m_kqcRecords.size(), 90u);
    EXPECT_EQ(jan->m_kqcRecords, Gepad("S0Jansen            1234  M", 29) + ";" +
                                     Gepad("S1        4HB  00001234", 29) + ";" +
                                     Gepad("S2Piet", 29) + ";");

    const CLeerling* anna = a.afd.GetLeerling(2);
    EXPECT_EQ(anna->m_geslacht, 0);
    EXPECT_EQ(anna->GetStamklas(), 0);
    EXPECT_EQ(anna->m_nummer, "");
    // Anna has no S1 record, so an empty one is put in at position 30. That keeps each record at a
    // fixed offset, with S2 at 60.
    EXPECT_EQ(anna->m_kqcRecords.substr(30, 2), "S1");
    EXPECT_EQ(anna->m_kqcRecords[59], ';');
    EXPECT_EQ(anna->m_voornaam, "Anna");
}

TEST(KqcLezen, APlacementProblemClearsEveryGroup) {
    struct Geval {
        const char* naam;
        // The record that causes the problem: either its group is of another subject than the one
        // in column 9, or its group field is blank.
        std::string s51;
    } gevallen[] = {
        {"another subject", Rec("S51", {{3, "WI2"}, {9, "NE*"}})},
        {"empty group", Rec("S51", {{9, "NE*"}})},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Afdeling a;
        LeesKqcVakken(Regels({Rec("K0", {{2, "NE1"}}), Rec("K0", {{2, "WI2"}})}), a.afd);
        LeesKqcLeerlingen(
            Regels({Rec("S0", {{2, "A"}}), Rec("S51", {{3, "WI2"}, {9, "WI*"}}),
                    Rec("S0", {{2, "B"}}), g.s51, Rec("S51", {{3, "WI2"}, {9, "WI*"}})}),
            a.afd, StamIndex);
        ASSERT_EQ(a.afd.GetAantalLeerlingen(), 2);
        CVak* wi = VindVakNaam(a.afd, "WI");
        CVak* ne = VindVakNaam(a.afd, "NE");
        EXPECT_TRUE(a.afd.GetLeerling(1)->HasVak(wi));
        // Student A was read before the faulty record and had a valid WI2, but the problem with B
        // takes that group away too. The subjects themselves stay.
        EXPECT_EQ(a.afd.GetLeerling(1)->GetCluster(wi), 0);
        EXPECT_TRUE(a.afd.GetLeerling(2)->HasVak(ne));
        EXPECT_TRUE(a.afd.GetLeerling(2)->HasVak(wi));
    }
}

TEST(KqcLezen, ClassClusterLine) {
    // Line 4 holds one subject per home class (A for class 0, B for class
    // 1); a third subject on the line, or a student whose subject there is
    // not its home class's, keeps the line from qualifying.
    struct Geval {
        const char* naam;
        bool derdeVak;
        int bStamklas;
        // The expected line, with 0 for none.
        int lijn;
    } gevallen[] = {
        {"matches", false, 1, 4},
        {"one subject more", true, 1, 0},
        {"a student in the other class", false, 0, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Afdeling a;
        a.afd.SetAantalStamklassen(2);
        CVak* va = a.afd.AddVakNaam("A");
        CVak* vb = a.afd.AddVakNaam("B");
        va->Place(4);
        vb->Place(4);
        if (g.derdeVak) a.afd.AddVakNaam("C")->Place(4);
        // One student per subject: A's is in class 0, B's in the class of the case. With bStamklas
        // 0 both subjects have students from class 0.
        for (auto [vak, stam] : {std::pair{va, 0}, std::pair{vb, g.bStamklas}}) {
            CLeerling* ll = a.afd.AddLeerling("L", "", 1, "", 100);
            ll->SetStamklas(stam);
            ll->AddVak(vak);
            ll->SetCluster(vak, 4);
            ll->MaakVakLijst();
        }
        ZoekKqcKlassenclusterLijn(a.afd);
        EXPECT_EQ(a.afd.m_klassenclusterLijn, g.lijn);
        // The flag has to follow the line, so it is false whenever the search ends with 0.
        EXPECT_EQ(a.afd.m_klassenclusterMaken, g.lijn != 0);
    }
}

// Three students, NE on lines 1 and 2, WI on 3, EN class-wide, two home
// classes.
struct Gevuld : Afdeling {
    Gevuld() {
        ne = a().AddVakNaam("NE");
        wi = a().AddVakNaam("WI");
        en = a().AddVakNaam("EN");
        ne->Place(1);
        ne->Place(2);
        wi->Place(3);
        // Without lines EN counts as class-wide, which the writer handles differently from NE and
        // WI.
        en->ClearPlacement();
        a().SetVakWaarde(ne, 3);
        a().SetVakWaarde(wi, 4);
        a().SetVakWaarde(en, 2);
        // Period 1 gets 5 hours against 3 in period 0, so a file written for the wrong period
        // shows up in the hours.
        a().SetVakPeriodeWaarde(ne, 5, 1);
        a().SetAantalStamklassen(2);
        Voeg("Jansen", "Piet", 1, 0, 1, 3);
        Voeg("Pietersen", "Anna", 0, 1, 2, 0);
        Voeg("Smit", "Kees", 1, 1, 1, 3);
    }
    CAfdeling& a() { return afd; }
    void Voeg(const std::string& achter, const std::string& voor, int geslacht, int stam,
              int neLijn, int wiLijn) {
        CLeerling* ll = afd.AddLeerling(achter, voor, geslacht, "", 100);
        // The count already includes the new student, so the numbers are 101, 102 and 103.
        ll->m_nummer = std::to_string(100 + afd.GetAantalLeerlingen());
        ll->SetStamklas(stam);
        ll->AddVak(ne);
        ll->SetCluster(ne, neLijn);
        // A wiLijn of 0 means the student does not take WI at all, not that it is unplaced in it.
        if (wiLijn) {
            ll->AddVak(wi);
            ll->SetCluster(wi, wiLijn);
        }
        ll->AddVak(en);
    }
    // The source refers to this department, so it must not outlive the fixture. A test that writes
    // couplings sets rest itself.
    CKqcSchrijfBron Bron() { return {afd, nullptr, nullptr, nullptr, StamNaam}; }
    // Owned by afd and valid for that department only; after a round trip the subjects have to be
    // looked up again in the new one.
    CVak* ne;
    CVak* wi;
    CVak* en;
};

TEST(KqcSchrijven, PerPeriodFileReadsBack) {
    Gevuld g;
    // Building the skeleton also fills m_kqcRecords of students that have none, as the next check
    // shows for Jansen.
    const std::string skelet = MaakKqcSkelet(g.Bron());
    EXPECT_EQ(g.afd.GetLeerling(1)->m_kqcRecords,
              "S0Jansen            101   M  ;S1        4HA  101           ;S2Piet"
              "                       ;");
    const std::string bestand = MergeKqc(skelet, g.Bron(), 1);
    // Writing period 1 must leave the current period of the department as it was.
    EXPECT_EQ(g.afd.m_huidigePeriode, 0);
    const auto regels = Splits(bestand);
    for (const auto& r : regels) {
        EXPECT_EQ(r.size(), 30u) << r;
        EXPECT_EQ(r.back(), ';') << r;
    }
    ASSERT_GE(regels.size(), 10u);
    EXPECT_EQ(regels[0], Rec("A0"));
    EXPECT_EQ(regels[10], Rec("B1", {{14, "6"}}));

    Afdeling terug;
    LeesKqcVakken(bestand, terug.afd);
    LeesKqcLeerlingen(bestand, terug.afd, StamIndex);
    CVak* ne = VindVakNaam(terug.afd, "NE");
    CVak* wi = VindVakNaam(terug.afd, "WI");
    CVak* en = VindVakNaam(terug.afd, "EN");
    ASSERT_TRUE(ne && wi && en);
    EXPECT_EQ(ne->GetUren(0), 5);  // the hours of the period written
    EXPECT_EQ(ne->NextPlace(0), 1);
    EXPECT_EQ(ne->NextPlace(1), 2);
    EXPECT_EQ(wi->NextPlace(0), 3);
    EXPECT_TRUE(en->IsKlassikaal());
    ASSERT_EQ(terug.afd.GetAantalLeerlingen(), 3);
    for (int i = 1; i <= 3; ++i) {
        const CLeerling* oud = g.afd.GetLeerling(i);
        const CLeerling* nieuw = terug.afd.GetLeerling(i);
        SCOPED_TRACE(oud->m_achternaam);
        EXPECT_EQ(nieuw->m_achternaam, oud->m_achternaam);
        EXPECT_EQ(nieuw->m_voornaam, oud->m_voornaam);
        EXPECT_EQ(nieuw->m_geslacht, oud->m_geslacht);
        // The number comes back with the padding of its column, so it is trimmed before the
        // comparison.
        EXPECT_EQ(Getrimd(nieuw->m_nummer), oud->m_nummer);
        EXPECT_EQ(nieuw->GetStamklas(), oud->GetStamklas());
        // Each side uses the subject pointers of its own department.
        EXPECT_EQ(nieuw->GetCluster(ne), oud->GetCluster(g.ne));
        EXPECT_EQ(nieuw->HasVak(wi), oud->HasVak(g.wi));
        EXPECT_EQ(nieuw->GetCluster(wi), oud->GetCluster(g.wi));
        EXPECT_EQ(nieuw->m_kqcRecords, oud->m_kqcRecords);
    }
}

TEST(KqcSchrijven, MergeIntoATemplate) {
    Gevuld g;
    // Group sizes come from the last recalculation.
    g.afd.m_groepAantal(g.ne->m_positie, 1) = 2;
    g.afd.m_groepAantal(g.ne->m_positie, 2) = 1;
    g.afd.m_groepAantal(g.wi->m_positie, 3) = 2;
    const std::string sjabloon = Regels({
        Rec("A0", {{5, "kop"}}),
        Rec("K1", {{3, "9"}}),  // before the first block: dropped
        Rec("B1", {{2, "B1 blijft"}, {14, "20"}, {20, "x"}}),
        Rec("S0", {{2, "Oud"}}),
        Rec("S51", {{3, "NE1"}}),
        Rec("K0", {{2, "NE1"}}),
        Rec("K1", {{8, "oud"}}),
        Rec("K0", {{2, "ZZ1"}}),  // no such subject: never written
        Rec("K1"),
        Rec("K0", {{2, "NE2"}}),  // replaces the first NE block
        Rec("K1", {{8, "30"}}),
        Rec("K2", {{12, "extra"}}),
        Rec("K0", {{2, "WI3"}}),
        Rec("K1"),
        Rec("K2"),
        Rec("K3"),
        Rec("K4"),
        Rec("K5"),
        Rec("K6"),
        Rec("K7"),
        Rec("K8"),
        Rec("K9"),
        Rec("KA"),
        Rec("KB"),  // twelve lines: the first ten stay
        Rec("D1"),
    });
    const auto regels = Splits(MergeKqc(sjabloon, g.Bron(), 0));
    // The old student and its S51 give way to the real ones at the same spot. In B1 only the field
    // at column 14 changes: "20" becomes "6" padded to three, so no old digit is left, and the
    // texts around it stay.
    std::vector<std::string> verwacht = {
        Rec("A0", {{5, "kop"}}),
        Rec("B1", {{2, "B1 blijft"}, {14, "6  "}, {20, "x"}}),
        Rec("S0", {{2, "Jansen"}, {20, "101"}, {26, "M"}}),
        Rec("S1", {{10, "4HA"}, {15, "101"}}),
        Rec("S2", {{2, "Piet"}}),
        Rec("S51", {{3, "NE1"}, {9, "NE*"}}),
        Rec("S51", {{3, "WI3"}, {9, "WI*"}}),
        Rec("S51", {{3, "EN1"}, {9, "EN*"}}),
    };
    ASSERT_GE(regels.size(), verwacht.size());
    for (std::size_t i = 0; i < verwacht.size(); ++i) EXPECT_EQ(regels[i], verwacht[i]) << i;
    // The students, then D1, then the couplings (the template has none), then the blocks.
    const auto d1 = std::find(regels.begin(), regels.end(), Rec("D1"));
    // Has to stop the test here, because d1 + 1 is not valid when D1 is absent.
    ASSERT_NE(d1, regels.end());
    const std::vector<std::string> staart(d1 + 1, regels.end());
    // Both NE groups are written from the last NE block of the template, so each has the 30 and
    // "extra". Column 25 has the group size and column 3 of K1 the hours, 3 for NE and 4 for WI.
    // Of the twelve WI lines K0 to K9 remain.
    const std::vector<std::string> verwachtStaart = {
        // EN class-wide: one block per home class, the hours in place of 1.
        Rec("N01", {{9, "2"}, {11, "0"}}),
        Rec("N1"),
        Rec("N2"),
        Rec("N5", {{2, "EN1"}}),
        Rec("N02", {{9, "2"}, {11, "0"}}),
        Rec("N1"),
        Rec("N2"),
        Rec("N5", {{2, "EN2"}}),
        Rec("K0", {{2, "NE1"}, {25, "2"}}),
        Rec("K1", {{3, "3"}, {8, "30"}}),
        Rec("K2", {{12, "extra"}, {22, "0"}}),
        Rec("K0", {{2, "NE2"}, {25, "1"}}),
        Rec("K1", {{3, "3"}, {8, "30"}}),
        Rec("K2", {{12, "extra"}, {22, "0"}}),
        Rec("K0", {{2, "WI3"}, {25, "2"}}),
        Rec("K1", {{3, "4"}}),
        Rec("K2", {{22, "0"}}),
        Rec("K3"),
        Rec("K4"),
        Rec("K5"),
        Rec("K6"),
        Rec("K7"),
        Rec("K8"),
        Rec("K9"),
    };
    // Comparing the whole tail also proves that nothing is written for ZZ1.
    EXPECT_EQ(staart, verwachtStaart);
}

// The first hour of the cluster holding the group of (subject, line).
int UurVan(const RestCSOP& rest, const CVak* vak, int lijn) {
    // Clusters list their groups by number, so the pair of subject and line is translated first.
    // Hours count from 1, which leaves 0 free to mean not found.
    const int g = rest.GetGroepNummer(vak->m_nummer, lijn);
    for (int u = 1; u <= rest.GetAantalUren(); ++u) {
        const RestCluster* c = rest.GetProbleem().GetUurCluster(u);
        const auto& groepen = c->GetGroepen(0);
        if (std::find(groepen.begin(), groepen.end(), g) != groepen.end()) return u;
    }
    return 0;
}

TEST(KqcKoppelingen, WrittenPlanReadsBack) {
    struct Geval {
        const char* naam;
        int neLijn;  // NE's line coupled with WI 3
        bool gelukt;
    } gevallen[] = {
        {"no student in both", 2, true},
        {"Jansen in both", 1, false},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        Gevuld g;
        Random random(7);
        RestCSOP rest(g.afd);
        std::string melding;
        ASSERT_TRUE(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding))
            << melding;
        rest.ResetState();
        const int uren = rest.GetAantalUren();
        const int a = UurVan(rest, g.ne, geval.neLijn);
        const int b = UurVan(rest, g.wi, 3);
        ASSERT_TRUE(a && b);
        // Gives WI's first hour the value of NE's first hour, which couples the two. In the first
        // case they share no student; in the second Jansen and Smit would be in both groups.
        rest.GetBestState()->SetValue(b, a);
        rest.SetComputed(true);
        // A copy, taken before the state is reset below, to compare with the plan that is read
        // back.
        const RestPlan oud = rest.GetPlan();

        CKqcSchrijfBron bron = g.Bron();
        bron.rest = &rest;
        const std::string bestand = MergeKqc(Regels({Rec("N0")}), bron, 0);
        const auto regels = Splits(bestand);
        EXPECT_EQ(regels.front(), Rec("N01", {{9, "1"}, {11, "0"}}));

        // Wipes the coupling made above, so that what the reader leaves can only come from the
        // file.
        rest.ClearRestclusterFlags();
        rest.Setup();
        EXPECT_EQ(LeesKqcKoppelingen(bestand, g.afd, rest), geval.gelukt);
        EXPECT_EQ(rest.IsComputed(), geval.gelukt);
        EXPECT_EQ(g.ui.ui.Messages().size(), geval.gelukt ? 0u : 1u);
        if (!geval.gelukt) {
            // A clash is reported with the groups of the block by name; the other refusals, in
            // BlocksThatDoNotFit, give no message.
            EXPECT_NE(g.ui.ui.Messages()[0].find("groepen: WI3 NE1 ."), std::string::npos)
                << g.ui.ui.Messages()[0];
            continue;
        }
        const RestPlan plan = rest.GetPlan();
        // Quarp numbers may differ after reading, so only the grouping is compared: two hours
        // share a quarp in the new plan exactly when they did in the old one.
        for (int u = 1; u <= uren; ++u)
            for (int v = 1; v <= uren; ++v)
                EXPECT_EQ(plan.GetQuarp(u) == plan.GetQuarp(v), oud.GetQuarp(u) == oud.GetQuarp(v))
                    << u << " " << v;
    }
}

TEST(KqcKoppelingen, BlocksThatDoNotFit) {
    Gevuld g;
    // One hour makes the last case below possible: its first block uses up the hour and its second
    // has none left.
    g.afd.SetVakWaarde(g.wi, 1);  // WI 3: a cluster of one hour
    Random random(7);
    RestCSOP rest(g.afd);
    std::string melding;
    ASSERT_TRUE(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding));
    const std::string gevallen[] = {
        Regels({Rec("N01", {{9, "1"}}), Rec("N5", {{2, "NE6"}})}),  // a group the scheme lacks
        Regels({Rec("N01", {{9, "1"}}), Rec("N5", {{2, "XX1"}})}),  // a subject it lacks
        Regels({Rec("N01", {{9, "2"}}), Rec("N5", {{2, "NE1"}})}),  // two hours
        Regels({Rec("N01", {{9, "1"}}), Rec("N5", {{2, "NE1"}})}),  // hours left without quarp
        // Two blocks for the one hour of WI 3: the second finds no free hour.
        Regels({Rec("N01", {{9, "1"}}), Rec("N5", {{2, "WI3"}}), Rec("N02", {{9, "1"}}),
                Rec("N5", {{2, "WI3"}})}),
    };
    for (const std::string& inhoud : gevallen) {
        // Each case starts from a fresh state, or hours taken by the previous one would decide the
        // outcome.
        rest.ClearRestclusterFlags();
        rest.Setup();
        EXPECT_FALSE(LeesKqcKoppelingen(inhoud, g.afd, rest)) << inhoud;
        EXPECT_FALSE(rest.IsComputed());
    }
    EXPECT_TRUE(g.ui.ui.Messages().empty());
}

TEST(KqcSchrijven, FourItemsFillAnN5Record) {
    Gevuld g;
    for (const char* naam : {"A", "B", "C", "D"}) {
        CVak* v = g.afd.AddVakNaam(naam);
        v->ClearPlacement();
    }
    // With one home class each of the five class-wide subjects gives a single block of four lines,
    // hence 5 * 4 = 20.
    g.afd.SetAantalStamklassen(1);
    const auto regels = Splits(MergeKqc("", g.Bron(), 0));
    // One block per class-wide subject and home class: EN, A, B, C, D.
    ASSERT_EQ(regels.size(), 20u);
    // N5 is the fourth line of a block, after N0, N1 and N2.
    EXPECT_EQ(regels[3], Rec("N5", {{2, "EN1"}}));
    // Items start at columns 2, 9, 16 and 23. The last one has six columns before the ';' at 29,
    // so ABCDEFG loses its G.
    EXPECT_EQ(KqcN5Records({"NE1", "WI3", "EN1", "ABCDEFG"}),
              std::vector<std::string>{"N5NE1    WI3    EN1    ABCDEF;"});
    // A fifth item does not fit and opens a new N5 record at column 2.
    EXPECT_EQ(
        KqcN5Records({"NE1", "WI3", "EN1", "AB", "GS2"}),
        (std::vector<std::string>{"N5NE1    WI3    EN1    AB    ;", Rec("N5", {{2, "GS2"}})}));
}

TEST(KqcSchrijven, StudentWithoutKqcRecordsIsRebuilt) {
    Gevuld g;
    // Neither 6 nor 100 characters is the 90 that three records take, so both students must be
    // written from their own fields.
    g.afd.GetLeerling(1)->m_kqcRecords = "S0kort";
    g.afd.GetLeerling(2)->m_kqcRecords = std::string(100, 'x');
    const auto regels = Splits(MergeKqc(Regels({Rec("S0")}), g.Bron(), 0));
    ASSERT_GE(regels.size(), 3u);
    EXPECT_EQ(regels[0], Rec("S0", {{2, "Jansen"}, {20, "101"}, {26, "M"}}));
    // Counted over the whole file because her position depends on how many lines Jansen takes;
    // exactly one match also rules out a duplicate.
    EXPECT_EQ(std::count(regels.begin(), regels.end(),
                         Rec("S0", {{2, "Pietersen"}, {20, "102"}, {26, "W"}})),
              1);
}

TEST(KqcSchrijven, HomeClassNamesThatCollideAfterTheCut) {
    Gevuld g;
    g.afd.SetAantalStamklassen(2);
    CKqcSchrijfBron bron = g.Bron();
    EXPECT_FALSE(KqcStamklasBotsing(bron));
    // Havo4A and Havo4B differ only in their sixth character, while the class field has five
    // columns, 10 to 14, before the number. Both would be written as "Havo4".
    bron.stamklasNaam = [](int k) { return std::string("Havo4") + static_cast<char>('A' + k); };
    const auto melding = KqcStamklasBotsing(bron);
    ASSERT_TRUE(melding);
    // The message shows the full names, not the cut ones.
    EXPECT_NE(melding->find("Uw stamklassen zijn: Havo4A Havo4B ."), std::string::npos);
}

TEST(KqcSchrijven, PeriodNames) {
    struct Geval {
        std::string pad;
        int periode;
        // Empty when no usable name can be formed.
        std::optional<std::string> naam;
    } gevallen[] = {
        {"/d/H41.KQC", 0, "/d/H41.KQC"}, {"/d/H41.KQC", 2, "/d/H43.KQC"},
        {"/d/H4..KQC", 1, std::nullopt},  // '.' + 1 is '/'
        {"/d/H4~.KQC", 1, std::nullopt}, {".KQC", 0, std::nullopt},
    };
    // The period is added to the character before the extension: '1' + 2 is '3', so H41 becomes
    // H43. A result that is '/' or the control character after '~' is refused, and so is a name
    // with nothing before the extension, even for period 0.
    for (const Geval& g : gevallen) EXPECT_EQ(KqcPeriodeNaam(g.pad, g.periode), g.naam) << g.pad;
}

}  // namespace
