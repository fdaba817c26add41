/*
 * Exercises a student within a department: the package of subjects, the group line chosen for
 * each, the pins that hold a choice, and the home class. Changes to a student also update totals
 * kept by the department, such as students and weight per subject and pins per line, so many tests
 * end with a check of those totals against the students. Further tests cover the ordered subject
 * list and its bit mask, which MaakVakLijst builds before they are used, and saving and restoring
 * placements. The last ones cover the stored record in two formats, damaged input, and the drawn
 * row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/AfdelingFixture.h"
#include "model/Leerling.h"
#include "model/RecordContext.h"
#include "platform/Archive.h"
#include "platform/Random.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Writes one student to memory and returns the bytes. The context decides the format and supplies
// the generator for the filler.
std::vector<std::uint8_t> Bewaar(const CLeerling& ll, const RecordContext& ctx) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    ll.Serialize(ar, ctx);
    return sink.bytes();
}

// Also checks that reading stops exactly at the end, so a reader that leaves bytes of the record
// behind fails here.
void Lees(CLeerling& ll, const std::vector<std::uint8_t>& bytes, const RecordContext& ctx) {
    ArchiveReader ar(bytes);
    ll.Serialize(ar, ctx);
    EXPECT_TRUE(ar.AtEnd());
}

// Little-endian fields of a hand-made record.
void U16(std::vector<std::uint8_t>& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Str(std::vector<std::uint8_t>& b, const std::string& s) {
    // The length takes a single byte, so this helper suits short texts; from 256 characters on the
    // cast would drop the high bits.
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
void Vulling(std::vector<std::uint8_t>& b) {
    // The newer format has 200 bytes of filler after each subject, the size of 50 values of 32
    // bits.
    b.insert(b.end(), 200, 0xAB);
}

}  // namespace

TEST(LeerlingTest, NewStudentTakesTheHomeClassSubjectInHomeClassZero) {
    AfdelingBouwer b(6);
    CLeerling* ll = b.Leerling("An", {});
    CVak* stam = b->m_stamVak;
    ASSERT_NE(stam, nullptr);
    EXPECT_TRUE(ll->HasVak(stam));
    // Clusters count from 1 and home classes from 0, so cluster 1 of the home-class subject is
    // home class 0.
    EXPECT_EQ(ll->GetCluster(stam), 1);
    EXPECT_EQ(ll->GetStamklas(), 0);
    EXPECT_EQ(ll->GetVolgnummer(), 1);
    EXPECT_EQ(b->m_vakLeerlingen[stam->m_nummer], 1);
    // The weight of a subject is the sum of the chances of the students who take it, here one
    // student at 100.
    EXPECT_EQ(b->m_vakGewicht[stam->m_nummer], 100);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, PackageChangesKeepCountsKansSumsAndLineSets) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2}, 3);
    CVak* ak = b.Vak("ak", {2, 3}, 1);
    CLeerling* an = b.Leerling("An", {wi, ak}, 80);
    CLeerling* bo = b.Leerling("Bo", {wi}, 100);
    b.Plaats(an, wi, 2);
    b.Plaats(an, ak, 3);
    b.Plaats(bo, wi, 1);
    EXPECT_EQ(an->m_lijnUren[2].At(0), 3);
    EXPECT_EQ(an->m_lijnUren[3].At(0), 1);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));

    an->AddVak(wi);  // taken already: counts once
    // An and Bo are the two students, and their weight is 80 + 100 = 180. Adding wi again must
    // change neither total.
    EXPECT_EQ(b->m_vakLeerlingen[wi->m_nummer], 2);
    EXPECT_EQ(b->m_vakGewicht[wi->m_nummer], 180);

    // Moving a group takes its hours along.
    b.Plaats(an, ak, 2);
    EXPECT_EQ(an->m_lijnUren[2].At(0), 4);
    EXPECT_EQ(an->m_lijnUren[3].At(0), 0);

    an->SetKans(50);
    // An's share drops from 80 to 50, so wi becomes 50 + 100 = 150 and ak, taken by An alone,
    // becomes 50.
    EXPECT_EQ(b->m_vakGewicht[wi->m_nummer], 150);
    EXPECT_EQ(b->m_vakGewicht[ak->m_nummer], 50);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));

    an->RemoveVak(wi);
    EXPECT_FALSE(an->HasVak(wi));
    EXPECT_EQ(an->GetCluster(wi), 0);
    EXPECT_EQ(an->m_lijnUren[2].At(0), 1);
    EXPECT_EQ(b->m_vakLeerlingen[wi->m_nummer], 1);
    EXPECT_EQ(b->m_vakGewicht[wi->m_nummer], 100);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));

    an->ClearClusters();
    // Index 0 is included, so clearing may not leave hours behind under "no line" either.
    for (int l = 0; l <= 6; ++l) EXPECT_FALSE(an->m_lijnUren[l].Any());
    EXPECT_EQ(an->GetCluster(ak), 0);
}

TEST(LeerlingTest, SettingTheKansClearsTheSortedFlag) {
    AfdelingBouwer b(6);
    CLeerling* an = b.Leerling("An", {});
    // Set by hand, so that the change of chance has something to clear.
    b->m_gesorteerd = true;
    an->SetKans(70);
    EXPECT_FALSE(b->m_gesorteerd);
    EXPECT_EQ(b->GetTotaalGewicht(), 70);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, HomeClassBeyondTheLinesIsReportedAndLowered) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(20);
    b.Stamklassen(20);
    CLeerling* ll = b.Leerling("An", {});
    // Drops whatever was reported while setting up, so the count below covers the SetStamklas call
    // alone.
    ui.ui.Clear();
    // Home class 20 counts from zero and is the 21st, one more than the 20 lines. It is lowered to
    // 19, which is cluster 20, and the message gives both numbers counted from 1.
    ll->SetStamklas(20);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ui.ui.Messages()[0],
              "Plaatsing van M  An, Voornaam in stamklas nummer 21 is niet mogelijk omdat \n"
              "het aantal stamklassen niet groter mag zijn dan het aantal clusterlijnen. \n"
              "Deze wordt nu geplaatst in stamklas nummer 20.");
    EXPECT_EQ(ll->GetStamklas(), 19);
    EXPECT_EQ(ll->GetCluster(b->m_stamVak), 20);
}

TEST(LeerlingTest, HomeClassWithoutAGroupGoesToTheLastHomeClassAndSaysSo) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(10);
    b.Stamklassen(3);
    CLeerling* ll = b.Leerling("An", {});
    ui.ui.Clear();
    // Three home classes exist, numbered 0 to 2. Number 5 is reported as 6 and the student lands
    // in 2, the last one.
    ll->SetStamklas(5);
    ASSERT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_NE(ui.ui.Messages()[0].find("stamklas nummer 6"), std::string::npos);
    EXPECT_EQ(ll->GetStamklas(), 2);

    ll->SetStamklas(1);  // a home class that exists: silent
    EXPECT_EQ(ui.ui.Messages().size(), 1u);
    EXPECT_EQ(ll->GetStamklas(), 1);
}

TEST(LeerlingTest, HomeClassIsMinusOneWithoutClusterAndZeroWithoutHomeClassSubject) {
    AfdelingBouwer b(6);
    CLeerling* ll = b.Leerling("An", {});
    // Cluster 0 means no group, and the shift by one turns it into home class -1.
    ll->SetCluster(b->m_stamVak, 0);
    EXPECT_EQ(ll->GetStamklas(), -1);

    // A department whose scheme has no "stam" subject.
    b->m_stamVak = nullptr;
    // Without a home-class subject the answer is 0 and not -1, so a caller cannot tell this case
    // from the first home class by the value alone.
    EXPECT_EQ(ll->GetStamklas(), 0);
    EXPECT_EQ(b->GetAantalStamklassen(), 0);
}

TEST(LeerlingTest, PinningTwiceReleasesAndKeepsTheGroupCountAndMark) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CLeerling* an = b.Leerling("An", {wi});
    CLeerling* bo = b.Leerling("Bo", {wi});
    b.Plaats(an, wi, 2);
    b.Plaats(bo, wi, 2);
    const int n = wi->m_nummer;

    an->ToggleVast(wi);
    EXPECT_TRUE(an->IsVast(wi));
    // Two records are kept per group: a count of the students pinned to it, and a mark that stays
    // 1 while the count is above zero. With both students pinned the count is 2 and the mark still
    // 1.
    EXPECT_EQ(b->m_vastAantal(n, 2), 1);
    EXPECT_EQ(b->m_leerlingVastMerk[n][2], 1);
    EXPECT_TRUE(wi->IsVast(2));  // the group is fixed through matrix 3
    EXPECT_TRUE(an->IsVerboden(wi, 1));
    EXPECT_FALSE(an->IsVerboden(wi, 2));
    EXPECT_FALSE(an->IsVerboden(wi, 0));

    bo->ToggleVast(wi);
    EXPECT_EQ(b->m_vastAantal(n, 2), 2);
    an->ToggleVast(wi);  // released; Bo still holds the mark
    EXPECT_FALSE(an->IsVast(wi));
    EXPECT_EQ(b->m_vastAantal(n, 2), 1);
    EXPECT_EQ(b->m_leerlingVastMerk[n][2], 1);
    bo->ToggleVast(wi);
    EXPECT_EQ(b->m_vastAantal(n, 2), 0);
    EXPECT_EQ(b->m_leerlingVastMerk[n][2], 0);
    EXPECT_FALSE(wi->IsVast(2));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, RemovingASubjectReleasesOnlyARealPin) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ak = b.Vak("ak", {3});
    CLeerling* an = b.Leerling("An", {wi, ak});
    b.Plaats(an, wi, 2);
    b.Plaats(an, ak, 3);
    an->ToggleVast(wi);

    an->RemoveVak(ak);  // not pinned: must not pin on the way out
    EXPECT_EQ(b->m_vastAantal(ak->m_nummer, 3), 0);
    EXPECT_EQ(b->m_leerlingVastMerk[ak->m_nummer][3], 0);
    an->RemoveVak(wi);
    EXPECT_EQ(b->m_vastAantal(wi->m_nummer, 2), 0);
    EXPECT_EQ(b->m_leerlingVastMerk[wi->m_nummer][2], 0);
    EXPECT_FALSE(an->IsVast(wi));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, HomeClassPinsFollowTheClassClusterOptionsAndClassWideSubjects) {
    AfdelingBouwer b(6);
    b.Stamklassen(2);
    CVak* stam = b->m_stamVak;
    CVak* lo = b.Vak("lo", {});
    lo->ClearPlacement();  // class-wide
    CLeerling* an = b.Leerling("An", {});

    // A class-wide subject is pinned through the home class.
    an->ToggleVast(lo);
    EXPECT_TRUE(an->IsVast(stam));
    EXPECT_TRUE(an->IsVast(lo));
    EXPECT_EQ(b->m_vastAantal(stam->m_nummer, 1), 1);
    an->ToggleVast(lo);
    EXPECT_FALSE(an->IsVast(stam));

    // While the engines make the home classes, the home class is not pinned.
    b->m_klassenclusterMaken = true;
    an->ToggleVast(stam);
    EXPECT_FALSE(an->IsVast(stam));
    b->m_klassenclusterMaken = false;
    // A subject number here blocks pinning the home class just as the flag above does; setting it
    // back to 0 lifts the block.
    b->m_stamklasKoppelVak = lo->m_nummer;
    an->ToggleVast(stam);
    EXPECT_FALSE(an->IsVast(stam));
    b->m_stamklasKoppelVak = 0;
    an->ToggleVast(stam);
    EXPECT_TRUE(an->IsVast(stam));
    // ... but an existing pin can always be released.
    b->m_klassenclusterMaken = true;
    an->ToggleVast(stam);
    EXPECT_FALSE(an->IsVast(stam));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, FixAllAndReleaseAllPinEveryTakenClusterSubject) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ak = b.Vak("ak", {3});
    CVak* du = b.Vak("du", {4});
    CLeerling* an = b.Leerling("An", {wi, ak});
    b.Plaats(an, wi, 1);
    b.Plaats(an, ak, 3);
    // Pins each taken subject to the line it is on now, the home class included. du is not in the
    // package and stays free.
    an->FixAll();
    EXPECT_EQ(an->GetVastLijn(wi), 1);
    EXPECT_EQ(an->GetVastLijn(ak), 3);
    EXPECT_EQ(an->GetVastLijn(b->m_stamVak), 1);
    EXPECT_FALSE(an->IsVast(du));
    an->ReleaseAll();
    EXPECT_FALSE(an->IsVast(wi));
    EXPECT_FALSE(an->IsVast(ak));
    EXPECT_FALSE(an->IsVast(b->m_stamVak));
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, StoredPinsKeepTheBookkeeping) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2});
    CVak* ak = b.Vak("ak", {3});
    CLeerling* an = b.Leerling("An", {wi});
    // A pin can be set on a line directly, without placing the student there first. The result
    // tells whether it was accepted.
    EXPECT_TRUE(an->SetVastLijn(wi, 2));
    EXPECT_EQ(b->m_vastAantal(wi->m_nummer, 2), 1);
    EXPECT_TRUE(an->SetVastLijn(wi, 1));  // moves the pin
    EXPECT_EQ(b->m_vastAantal(wi->m_nummer, 2), 0);
    EXPECT_EQ(b->m_vastAantal(wi->m_nummer, 1), 1);
    EXPECT_FALSE(an->SetVastLijn(ak, 3));  // not taken
    EXPECT_FALSE(an->SetVastLijn(wi, 7));  // beyond the lines
    EXPECT_EQ(an->GetVastLijn(wi), 1);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, DisplayNameFollowsTheDepartmentsFlags) {
    AfdelingBouwer b(6);
    CLeerling* ll = b->AddLeerling("Jansen", "Piet", 0, "3B", 80);
    ll->m_nummer = "1234";
    // The six switches come in the order in which the loop copies them to the department, followed
    // by the expected text.
    struct Geval {
        int geslacht, nummer, achternaam, voornaam, vorigeKlas, kans;
        const char* naam;
    };
    // Punctuation follows fixed rules: the comma belongs to the first name and stays when the
    // surname is hidden, the number carries a trailing space, and previous class and chance share
    // one pair of brackets.
    const Geval gevallen[] = {
        {1, 1, 1, 1, 0, 0, "V 1234 Jansen, Piet"},
        {0, 0, 1, 1, 0, 0, "Jansen, Piet"},
        {0, 0, 0, 1, 0, 0, ", Piet"},
        {0, 0, 1, 0, 0, 1, "Jansen (80%)"},
        {0, 0, 1, 0, 1, 0, "Jansen (3B)"},
        {0, 0, 1, 0, 1, 1, "Jansen (3B, 80%)"},
        {0, 1, 0, 0, 0, 0, "1234 "},
    };
    for (const Geval& g : gevallen) {
        b->m_toonGeslacht = g.geslacht;
        b->m_toonNummer = g.nummer;
        b->m_toonAchternaam = g.achternaam;
        b->m_toonVoornaam = g.voornaam;
        b->m_toonVorigeKlas = g.vorigeKlas;
        b->m_toonKans = g.kans;
        EXPECT_EQ(ll->FormatNaam(), g.naam);
    }
}

TEST(LeerlingTest, SubjectListAndMaskFollowTheSchemeOrder) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1});  // slot 2
    CVak* ak = b.Vak("ak", {2});  // slot 3
    CVak* du = b.Vak("du", {3});  // slot 4
    CLeerling* an = b.Leerling("An", {du, wi});
    CLeerling* bo = b.Leerling("Bo", {ak});
    an->MaakVakLijst();
    bo->MaakVakLijst();

    // Slots 1 (stam), 2 and 4 of 4: bits 3, 2 and 0.
    EXPECT_EQ(an->m_pakketMasker[0], 0b1101u);
    EXPECT_EQ(an->m_eersteVak, b->m_stamVak);
    EXPECT_EQ(an->GetVolgendVak(b->m_stamVak), wi);
    EXPECT_EQ(an->GetVolgendVak(wi), du);
    // Both ends of the list are marked by entry 0 of the subject table and not by a null pointer,
    // so a loop over the package has to compare with that entry.
    EXPECT_EQ(an->GetVolgendVak(du), b->m_vakken[0]);
    EXPECT_EQ(an->GetVorigVak(wi), b->m_stamVak);
    EXPECT_EQ(an->GetVorigVak(b->m_stamVak), b->m_vakken[0]);
    EXPECT_EQ(an->m_laatsteVak, du);
    // This array is indexed by position in the scheme, so position 3 leads to the entry for ak
    // even though An does not take it.
    EXPECT_EQ(an->m_vakkenOpPositie[3], &an->GetEntry(ak->m_nummer));

    // Slot s of 4 uses bit 4 - s, so An has 1101 and Bo, with slots 1 and 3, has 1010. An compares
    // as the greater, in line with 13 against 10.
    EXPECT_EQ(an->Compare(*bo), 1);
    EXPECT_EQ(bo->Compare(*an), -1);
    CLeerling* co = b.Leerling("Co", {wi, du});
    co->MaakVakLijst();
    EXPECT_EQ(an->Compare(*co), 0);
    // Same package: the pins decide, the smaller line being the lesser.
    an->SetVastLijn(wi, 1);
    EXPECT_EQ(co->Compare(*an), -1);
    EXPECT_EQ(an->Compare(*co), 1);

    b->m_gesorteerd = true;
    // Counts stam, wi and du; the count with hours below leaves stam out.
    EXPECT_EQ(an->CountVakken(), 3);
    EXPECT_EQ(an->CountVakkenMetUren(), 2);  // stam has no hours
}

TEST(LeerlingTest, MaskUsesTheHighWordsWhenTheSchemeIsLarge) {
    AfdelingBouwer b(6);
    std::vector<CVak*> vakken;
    for (int i = 0; i < 100; ++i) vakken.push_back(b.Vak("v" + std::to_string(i), {1}, 0));
    CLeerling* an = b.Leerling("An", {});
    an->AddVak(vakken[0]);  // slot 2 of 101: bit 99; stam in slot 1: bit 100
    an->MaakVakLijst();
    // There are 101 subjects, so slot s uses bit 101 - s. Bits 100 and 99 are 3 * 32 + 4 and 3 *
    // 32 + 3, both in word 3, while the lower words stay empty.
    EXPECT_EQ(an->m_pakketMasker[3], (1u << 4) | (1u << 3));
    EXPECT_EQ(an->m_pakketMasker[2], 0u);
    EXPECT_EQ(an->m_pakketMasker[0], 0u);
}

TEST(LeerlingTest, SnapshotHoldsEveryTakenSubjectOfALargePackage) {
    AfdelingBouwer b(6);
    std::vector<CVak*> vakken;
    // With the home class this makes 111 taken subjects, which the snapshot must hold without
    // losing any. They have no hours, so they add nothing to the lines they share.
    for (int i = 0; i < 110; ++i) vakken.push_back(b.Vak("v" + std::to_string(i), {1, 2, 3}, 0));
    CLeerling* an = b.Leerling("An", {});
    for (CVak* v : vakken) an->AddVak(v);
    an->MaakVakLijst();
    for (std::size_t i = 0; i < vakken.size(); ++i)
        b.Plaats(an, vakken[i], static_cast<int>(i % 3) + 1);
    // The snapshot runs up to the subject passed in, so passing the last one in the scheme covers
    // the whole package.
    CVak* laatste = b->m_vakken[b->m_aantalVakken];
    an->SaveIndeling(laatste);
    an->ClearClusters();
    an->RestoreIndeling(laatste);
    for (std::size_t i = 0; i < vakken.size(); ++i)
        EXPECT_EQ(an->GetCluster(vakken[i]), static_cast<int>(i % 3) + 1) << i;
    EXPECT_EQ(an->GetCluster(b->m_stamVak), 1);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
}

TEST(LeerlingTest, PartialSnapshotRestoresTheSubjectsUpToItsOwn) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2}, 3);
    CVak* ak = b.Vak("ak", {2, 3}, 1);
    CLeerling* an = b.Leerling("An", {wi, ak});
    an->MaakVakLijst();
    b.Plaats(an, wi, 2);
    b.Plaats(an, ak, 3);
    // Covers the subjects up to and including wi. ak comes later in the list and is left out.
    an->SaveIndeling(wi);
    b.Plaats(an, wi, 1);
    b.Plaats(an, ak, 2);
    an->RestoreIndeling(wi);
    EXPECT_EQ(an->GetCluster(wi), 2);
    EXPECT_EQ(an->m_lijnUren[2].At(0), 3);
    // ak is not in wi's snapshot; its hours are no longer on a line.
    EXPECT_EQ(an->GetCluster(ak), 2);
    EXPECT_EQ(an->m_lijnUren[3].At(0), 0);
}

TEST(LeerlingTest, CheckIndelingDropsClashingPlacements) {
    AfdelingBouwer b(6);
    CVak* wi = b.Vak("wi", {1, 2}, 3);
    CVak* ak = b.Vak("ak", {2}, 1);
    CVak* du = b.Vak("du", {4}, 1);
    CLeerling* an = b.Leerling("An", {wi, ak, du});
    b.Plaats(an, wi, 2);
    b.Plaats(an, ak, 2);  // clashes with wi on line 2
    b.Plaats(an, du, 4);
    b->m_toonNummer = 0;
    b->m_toonGeslacht = 0;
    const std::string tekst = an->CheckIndeling();
    EXPECT_EQ(tekst, "Bij An, Voornaam vak: ak cluster 2 wordt 0\n");
    EXPECT_EQ(an->GetCluster(wi), 2);
    EXPECT_EQ(an->GetCluster(ak), 0);
    EXPECT_EQ(an->GetCluster(du), 4);
    EXPECT_TRUE(InvariantenKloppen(b.afd()));
    EXPECT_EQ(an->CheckIndeling(), "");
}

TEST(LeerlingRecordTest, StoresSlotClusterAndFillerPerTakenSubject) {
    AfdelingBouwer b(8);
    for (int i = 0; i < 6; ++i) b.Vak("v" + std::to_string(i), {1, 2, 3, 4, 5});
    // Must happen before the student is added, since a new student would otherwise take the
    // home-class subject and the record would hold a third entry.
    b->m_stamVak = nullptr;  // only the two subjects below are taken
    CLeerling* an = b->AddLeerling("Jansen", "Piet", 1, "", 100);
    an->m_kqcRecords = "KQC";
    an->AddVak(b->m_vakken[3]);
    an->AddVak(b->m_vakken[7]);
    b.Plaats(an, b->m_vakken[3], 2);
    b.Plaats(an, b->m_vakken[7], 5);

    Random vul(7);
    RecordContext ctx;
    ctx.filler = &vul;
    const std::vector<std::uint8_t> bytes = Bewaar(*an, ctx);

    std::vector<std::uint8_t> verwacht;
    Str(verwacht, "Jansen");
    Str(verwacht, "KQC");
    // After the two texts come, for each of the two subjects, a slot and a cluster of 2 bytes each
    // and 200 bytes of filler. Two zero bytes close the record.
    ASSERT_EQ(bytes.size(), verwacht.size() + 2 * (4 + 200) + 2);
    EXPECT_TRUE(std::equal(verwacht.begin(), verwacht.end(), bytes.begin()));
    ArchiveReader ar(bytes.data() + verwacht.size(), bytes.size() - verwacht.size());
    // Started with the same seed as the writer's generator, so it yields the same values and the
    // filler can be checked number by number.
    Random controle(7);
    for (int slot : {3, 7}) {
        EXPECT_EQ(ar.ReadU16(), slot);
        EXPECT_EQ(ar.ReadU16(), slot == 3 ? 2 : 5);
        for (int w = 0; w < 50; ++w) EXPECT_EQ(ar.ReadI32(), controle.Next());
    }
    // Slot 0 marks the end of the list, which works because subjects are numbered from 1.
    EXPECT_EQ(ar.ReadU16(), 0);
    EXPECT_TRUE(ar.AtEnd());

    // The former format carries no filler.
    ctx.oldFormat = true;
    EXPECT_EQ(Bewaar(*an, ctx).size(), verwacht.size() + 2 * 4 + 2);
}

TEST(LeerlingRecordTest, RoundTripRestoresPackageClustersAndLineSets) {
    for (bool oud : {false, true}) {
        AfdelingBouwer b(6);
        CVak* wi = b.Vak("wi", {1, 2}, 3);
        CVak* ak = b.Vak("ak", {2, 3}, 1);
        CLeerling* an = b.Leerling("Jansen", {wi, ak});
        an->m_kqcRecords = std::string(90, 'x');
        b.Plaats(an, wi, 2);
        b.Plaats(an, ak, 3);
        an->SetStamklas(0);
        Random vul(1);
        RecordContext ctx;
        ctx.oldFormat = oud;
        ctx.filler = &vul;
        const std::vector<std::uint8_t> bytes = Bewaar(*an, ctx);

        // An empty student in the same department, so that slots and lines in the record refer to
        // the same subjects.
        CLeerling* terug = b->AddLeerling("", "", 1, "", 100);
        Lees(*terug, bytes, ctx);
        EXPECT_EQ(terug->GetAchternaam(), "Jansen");
        EXPECT_EQ(terug->m_kqcRecords, an->m_kqcRecords);
        EXPECT_TRUE(terug->HasVak(wi));
        EXPECT_TRUE(terug->HasVak(ak));
        EXPECT_EQ(terug->GetCluster(wi), 2);
        EXPECT_EQ(terug->GetCluster(ak), 3);
        EXPECT_EQ(terug->GetStamklas(), 0);
        EXPECT_EQ(terug->m_lijnUren[2].At(0), 3);
        // Here the filler generator is null. The newer format must still write its 200 bytes per
        // subject, or the sizes would differ.
        EXPECT_EQ(Bewaar(*terug, RecordContext{oud, nullptr}).size(), bytes.size());
        EXPECT_TRUE(InvariantenKloppen(b.afd()));
    }
}

TEST(LeerlingRecordTest, DamagedRecordsRaiseArchiveErrorAndLeaveTheStudentAlone) {
    // Department: 6 lines, stam and two subjects (3 slots).
    struct Geval {
        const char* naam;
        std::vector<std::uint8_t> bytes;
        bool oud;
    };
    // A sound start with surname X and an empty second text, so the fault lies in what follows. If
    // the surname were stored before the rest was checked, X would show up in the student.
    auto kop = [] {
        std::vector<std::uint8_t> b;
        Str(b, "X");
        Str(b, "");
        return b;
    };
    std::vector<Geval> gevallen;
    {
        auto b = kop();
        U16(b, 4);  // slot past the subjects
        U16(b, 1);
        Vulling(b);
        U16(b, 0);
        gevallen.push_back({"slot past the count", b, false});
    }
    {
        auto b = kop();
        U16(b, 500);
        U16(b, 1);
        // Carries no filler because it is read in the former format, as the flag says.
        gevallen.push_back({"slot past the table", b, true});
    }
    {
        auto b = kop();
        U16(b, 2);
        U16(b, 7);  // line past the lines
        Vulling(b);
        U16(b, 0);
        gevallen.push_back({"cluster past the lines", b, false});
    }
    {
        auto b = kop();
        U16(b, 2);
        U16(b, 62);
        U16(b, 0);
        gevallen.push_back({"cluster past the table", b, true});
    }
    {
        auto b = kop();
        U16(b, 2);
        U16(b, 1);
        b.insert(b.end(), 150, 0);  // filler cut short
        gevallen.push_back({"truncated filler", b, false});
    }
    {
        auto b = kop();
        U16(b, 2);
        U16(b, 1);
        Vulling(b);
        // All subject data is complete, but the closing zero is missing, so the reader runs out of
        // bytes while looking for the next slot.
        gevallen.push_back({"no end mark", b, false});
    }
    {
        std::vector<std::uint8_t> b;
        Str(b, "Jansen");
        b.push_back(40);  // a KQC text longer than the record
        b.insert(b.end(), 10, 'k');
        gevallen.push_back({"truncated string", b, false});
    }
    gevallen.push_back({"empty record", {}, false});

    for (const Geval& g : gevallen) {
        // Built anew for each case, so one failed read cannot influence the next.
        AfdelingBouwer b(6);
        CVak* wi = b.Vak("wi", {1, 2});
        b.Vak("ak", {3});
        CLeerling* ll = b.Leerling("Oud", {wi});
        b.Plaats(ll, wi, 2);
        RecordContext ctx;
        ctx.oldFormat = g.oud;
        ArchiveReader ar(g.bytes);
        EXPECT_THROW(ll->Serialize(ar, ctx), ArchiveError) << g.naam;
        // The student must be as before the call: the reader may change name, package and
        // department totals only after the whole record has proved valid.
        EXPECT_EQ(ll->GetAchternaam(), "Oud") << g.naam;
        EXPECT_EQ(ll->GetCluster(wi), 2) << g.naam;
        EXPECT_EQ(b->m_vakLeerlingen[wi->m_nummer], 1) << g.naam;
        EXPECT_TRUE(InvariantenKloppen(b.afd())) << g.naam;
    }
}

TEST(LeerlingDrawTest, RowShowsNameCountClustersAndHomeClassLetters) {
    AfdelingBouwer b(6);
    b.Stamklassen(2);
    CVak* wi = b.Vak("wi", {1, 2});  // number 2
    CVak* ak = b.Vak("ak", {3});     // number 3
    CVak* lo = b.Vak("lo", {});      // number 4, class-wide
    lo->ClearPlacement();
    b.Vak("du", {4});  // number 5, not taken
    CLeerling* an = b.Leerling("An", {wi, ak});
    an->SetStamklas(1);
    b.Plaats(an, wi, 2);
    b.Plaats(an, ak, 3);
    an->ToggleVast(ak);
    an->m_aantalIndelingen = 4;
    b->m_gesorteerd = true;
    b->m_toonNummer = 0;
    b->m_toonGeslacht = 0;

    RecordingCanvas dc;
    // Set by the caller before drawing; the name has to appear in this colour.
    dc.SetTextColor(Rgb(240, 100, 100));
    const Color wit = kWhite;
    // Draws row 1 with a white background for subject columns 1 to 5. Starting at column 1 also
    // brings in the count and the name to the left.
    an->DrawRij(dc, 1, wit, 1, 5);
    const CLeerlingGrid& grid = b->GetLeerlingGrid();
    // Looks a text up by the top left corner of its cell and gives null when nothing was written
    // there, which differs from an empty text.
    auto tekstIn = [&](int kolom) -> const RecordingCanvas::Op* {
        const Rect r = grid.GetCellRect(kolom, 1);
        return dc.TextAt(r.left, r.top);
    };
    auto vulling = [&](int kolom) {
        const Rect r = grid.GetCellRect(kolom, 1);
        // A cell may be filled more than once, so the last fill at its corner is the one that
        // stays visible.
        Color laatste{};
        for (const auto& op : dc.OpsOf(RecordingCanvas::OpKind::Fill))
            if (op.rect.left == r.left && op.rect.top == r.top) laatste = op.color;
        return laatste;
    };
    ASSERT_NE(tekstIn(0), nullptr);
    EXPECT_EQ(tekstIn(0)->text, "4");
    EXPECT_EQ(vulling(0), Rgb(35, 207, 79));
    ASSERT_NE(tekstIn(-6), nullptr);
    EXPECT_EQ(tekstIn(-6)->text, "An, Voornaam");
    EXPECT_EQ(tekstIn(-6)->color, Rgb(240, 100, 100));  // the caller's letters

    // Home class 1 counts from zero and is shown as the second letter.
    EXPECT_EQ(tekstIn(1)->text, "B");  // the home-class subject
    EXPECT_EQ(vulling(1), Rgb(255, 255, 217));
    EXPECT_EQ(tekstIn(2)->text, "2");
    EXPECT_EQ(vulling(2), wit);
    EXPECT_EQ(tekstIn(3)->text, "3");
    EXPECT_EQ(vulling(3), Rgb(35, 207, 79));  // pinned
    EXPECT_EQ(tekstIn(4)->text, "B");         // class-wide, not taken
    EXPECT_EQ(tekstIn(5)->text, "");
    EXPECT_EQ(vulling(5), wit);

    // Pinned home class; wi on the class-cluster line shows the letter.
    an->ToggleVast(b->m_stamVak);
    b->m_klassenclusterLijn = 2;
    dc.Clear();
    an->DrawRij(dc, 1, wit, 2, 5);
    EXPECT_EQ(tekstIn(0), nullptr);  // not from column 1: no name, no count
    EXPECT_EQ(tekstIn(2)->text, "B");
    EXPECT_EQ(vulling(2), Rgb(35, 207, 79));  // busy on the class cluster, pinned home class
}
