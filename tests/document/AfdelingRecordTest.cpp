// The department's own record and the department report.

#include <gtest/gtest.h>

#include "model/AfdelingFixture.h"
#include "model/AfdelingRecord.h"
#include "model/RecordContext.h"
#include "model/VdcControle.h"
#include "platform/Archive.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Stores the department in memory. vulling supplies the filler words, so two calls with equally
// seeded generators can be compared byte for byte.
std::vector<std::uint8_t> Bewaar(const CAfdeling& afd, bool oud, Random* vulling = nullptr) {
    MemorySink sink;
    ArchiveWriter ar(sink);
    RecordContext ctx;
    ctx.oldFormat = oud;
    ctx.filler = vulling;
    SerializeAfdeling(afd, ar, ctx);
    return sink.bytes();
}

void Laad(CAfdeling& afd, const std::vector<std::uint8_t>& bytes, bool oud) {
    ArchiveReader ar(bytes);
    RecordContext ctx;
    ctx.oldFormat = oud;
    SerializeAfdeling(afd, ar, ctx);
    // Bytes left over would mean that reading and writing disagree on the layout.
    EXPECT_TRUE(ar.AtEnd());
}

// Puts together four bytes, lowest first: 01 02 00 00 gives 513. The top byte is made unsigned
// before the shift, because a value of 128 or more would not fit a signed int.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t p) {
    return static_cast<std::int32_t>(b[p] | b[p + 1] << 8 | b[p + 2] << 16 |
                                     static_cast<std::uint32_t>(b[p + 3]) << 24);
}

// The offset just behind the scheme part of a stored record.
std::size_t NaSchema(const CAfdeling& afd, bool oud) {
    // Writes just the base class part and takes its length. The department's own fields begin
    // there, so the tests can reach them without a fixed offset.
    MemorySink sink;
    ArchiveWriter ar(sink);
    RecordContext ctx;
    ctx.oldFormat = oud;
    afd.CClusterSchema::Serialize(ar, ctx);
    return sink.bytes().size();
}

}  // namespace

TEST(AfdelingRecord, StudentsLimitsAndTheDefaultMaximumComeBack) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(5);
    b.Stamklassen(2);
    CVak* wi = b.Vak("wi", {1, 2, 4}, 3);
    CVak* ak = b.Vak("ak", {3}, 2);
    CLeerling* an = b.Leerling("Jansen", {wi, ak});
    b.Plaats(an, wi, 4);
    b.Plaats(an, ak, 3);
    an->SetStamklas(1);
    an->m_kqcRecords = "K1 record";
    b.Leerling("Bakker", {wi});
    // Each of these values differs from what a fresh department has, so a field that isn't stored
    // shows up as a mismatch.
    b->m_maxima(wi->m_nummer, 4) = 17;
    b->m_optima(ak->m_nummer, 3) = 9;
    b->m_standaardMaximum = 33;

    for (bool oud : {false, true}) {
        SCOPED_TRACE(oud ? "former format" : "VDC");
        Random vulling(5);
        const std::vector<std::uint8_t> bytes = Bewaar(b.afd(), oud, &vulling);
        CAfdeling terug;
        Laad(terug, bytes, oud);
        ASSERT_EQ(terug.GetAantalLeerlingen(), 2);
        ASSERT_EQ(terug.m_aantalVakken, b->m_aantalVakken);
        EXPECT_EQ(terug.m_aantalLijnen, 5);
        EXPECT_EQ(terug.m_rows, 5);
        const CLeerling& t = *terug.GetLeerling(1);
        EXPECT_EQ(t.GetAchternaam(), "Jansen");
        EXPECT_EQ(t.m_kqcRecords, "K1 record");
        EXPECT_EQ(t.GetCluster(terug.GetVak(wi->m_nummer)), 4);
        EXPECT_EQ(t.GetCluster(terug.GetVak(ak->m_nummer)), 3);
        EXPECT_EQ(t.GetStamklas(), 1);
        // Bakker takes wi alone; the subjects of one student may not spill over to the next.
        EXPECT_FALSE(terug.GetLeerling(2)->HasVak(terug.GetVak(ak->m_nummer)));
        EXPECT_EQ(terug.m_maxima(wi->m_nummer, 4), 17);
        // Still the usual 30: the default maximum of 33 was set after the subjects were made and
        // doesn't change limits that already exist.
        EXPECT_EQ(terug.m_maxima(wi->m_nummer, 1), 30);
        EXPECT_EQ(terug.m_optima(ak->m_nummer, 3), 9);
        EXPECT_EQ(terug.m_standaardMaximum, 33);
        EXPECT_TRUE(InvariantenKloppen(terug));
        // Stored again, the record is the same.
        Random vulling2(5);
        // A new generator with seed 5 gives the same filler words as the first, so any difference
        // comes from the department that was read.
        EXPECT_EQ(Bewaar(terug, oud, &vulling2), bytes);
    }
}

TEST(AfdelingRecord, FormatAndCheckWordOnlyInVdcFiles) {
    AfdelingBouwer b(0);
    CVak* wi = b.Vak("wi", {});
    b.Leerling("a", {wi});
    b.Leerling("b", {wi});
    // Three students take the home-class subject and two take wi, five taken subjects in all. The
    // size difference checked below is therefore 8 + 4 * 2 + 200 * 5 = 1016 bytes.
    b.Leerling("c", {});

    const std::vector<std::uint8_t> vdc = Bewaar(b.afd(), false);
    const std::size_t p = NaSchema(b.afd(), false);
    // The layout behind the scheme: two bytes with the number of students, four with the format
    // word at p + 2 and four with the check word at p + 6, which depends on that number.
    EXPECT_EQ(vdc[p] | vdc[p + 1] << 8, 3);
    EXPECT_EQ(I32At(vdc, p + 2), kAfdelingFormaatWoord);
    EXPECT_EQ(I32At(vdc, p + 6), AfdelingControleWoord(3));

    // Without lines no limit pairs: after the students only the default
    // maximum follows; the former format has neither word.
    const std::vector<std::uint8_t> qdv = Bewaar(b.afd(), true);
    // Two words, a filler count per subject, 50 filler words per taken
    // subject (every student takes the home-class subject).
    EXPECT_EQ(vdc.size() - qdv.size(), 8u + 4u * 2 + 200u * 5);
    // The last two bytes are the default maximum, here the usual 30.
    EXPECT_EQ(qdv[qdv.size() - 2] | qdv[qdv.size() - 1] << 8, 30);
}

TEST(AfdelingRecord, EmptyDepartmentStoresTheCheckWordForZero) {
    AfdelingBouwer b(4);
    const std::vector<std::uint8_t> bytes = Bewaar(b.afd(), false);
    const std::size_t p = NaSchema(b.afd(), false);
    EXPECT_EQ(bytes[p] | bytes[p + 1] << 8, 0);
    EXPECT_EQ(I32At(bytes, p + 6), AfdelingControleWoord(0));
    CAfdeling terug;
    // A student who is already there has to disappear: reading replaces the contents and doesn't
    // add to them.
    terug.AddLeerling("weg", "", 1, "", 100);
    Laad(terug, bytes, false);
    EXPECT_EQ(terug.GetAantalLeerlingen(), 0);
}

TEST(AfdelingRecord, DamagedRecordsAreRefused) {
    ScopedScriptedUi ui;
    AfdelingBouwer b(3);
    CVak* wi = b.Vak("wi", {1, 2});
    b.Plaats(b.Leerling("a", {wi}), wi, 2);
    const std::vector<std::uint8_t> goed = Bewaar(b.afd(), false);
    const std::size_t p = NaSchema(b.afd(), false);

    // Takes a copy of the bytes and a new department each time, so a failed read can't influence
    // the next case.
    auto lees = [](std::vector<std::uint8_t> bytes) {
        CAfdeling afd;
        ArchiveReader ar(bytes);
        RecordContext ctx;
        SerializeAfdeling(afd, ar, ctx);
    };
    // A wrong check word carries its code.
    std::vector<std::uint8_t> controle = goed;
    // Flips the lowest bit of the check word, which always makes it differ from the right one.
    controle[p + 6] ^= 1;
    try {
        lees(controle);
        FAIL() << "a wrong check word was accepted";
    } catch (const VdcControleFout& e) {
        EXPECT_STREQ(e.code(), kCodeAfdelingControle);
    }
    // 1001 students, with a matching check word: beyond the department.
    std::vector<std::uint8_t> teVeel = goed;
    // 1001 is 0x03E9, stored as E9 and then 03.
    teVeel[p] = 1001 & 0xFF;
    teVeel[p + 1] = 1001 >> 8;
    // With the check word right for 1001, the refusal has to come from the number of students
    // itself.
    const std::int32_t w = AfdelingControleWoord(1001);
    for (int i = 0; i < 4; ++i) teVeel[p + 6 + i] = static_cast<std::uint8_t>(w >> (8 * i));
    EXPECT_THROW(lees(teVeel), ArchiveError);
    // Cut anywhere: an archive error, never a crash. Every byte of the
    // scheme and the students, then a sample of the filler words.
    for (std::size_t n = 0; n < goed.size(); n += n < p + 80 || n + 80 > goed.size() ? 1 : 7)
        EXPECT_THROW(lees(std::vector<std::uint8_t>(goed.begin(), goed.begin() + n)), ArchiveError)
            << "cut at " << n;
}

TEST(AfdelingRapport, ReportsColumnsInNumberOrder) {
    AfdelingBouwer b(3, 20, 2);
    b.Stamklassen(2);
    CVak* wi = b.Vak("wi", {1, 3}, 4);
    // A subject without a line. The report counts both students for it and prints their class
    // letter in its column, as it does for the home-class subject.
    CVak* gs = b.Vak("gs", {}, 2);
    gs->ClearPlacement();
    CLeerling* an = b.Leerling("Jansen", {wi}, 100, 0);
    an->SetVoornaam("An");
    an->m_nummer = "101";
    an->m_aantalIndelingen = 2;
    b.Plaats(an, wi, 3);
    an->SetStamklas(1);
    CLeerling* bo = b.Leerling("Bakker", {}, 100, 1);
    bo->SetVoornaam("Bo");
    bo->m_nummer = "102";
    // Sorted by hand: group sizes and idle sets as the analysis leaves them.
    std::swap(b->m_vakken[2], b->m_vakken[3]);
    b->m_vakken[2]->m_positie = 2;
    b->m_vakken[3]->m_positie = 3;
    b->m_groepAantal(wi->m_positie, 3) = 1;
    b->m_groepAantal(b->m_stamVak->m_positie, 1) = 1;
    b->m_groepAantal(b->m_stamVak->m_positie, 2) = 1;
    b->m_leegloop[1].At(0) = 2;
    b->m_leegloop[1].At(1) = 1;
    b->m_gesorteerd = true;

    // Text that is already there has to stay in front, since the report is added to the string.
    std::string rapport = "voor\n";
    MaakRapport(b.afd(), rapport);
    // Jansen was given home class 1, so B, and Bakker stays in 0, so A. That is why class A counts
    // one boy and class B one girl.
    EXPECT_EQ(rapport,
              "voor\n"
              "Vakken\t \tstam\twi\tgs\t\n"
              "Leerlingen\t \t2\t1\t2\t\n"
              "Periode\ttijdvak1\t0\t4\t2\t\n"
              "Periode\ttijdvak2\t0\t4\t2\t\n"
              "Clusterlijn\tLeegloop\n"
              "1\t2/1\t1\t0\t \t\n"
              "2\t0\t1\t \t \t\n"
              "3\t0\t \t1\t \t\n"
              "\nStamklassen\tLeerlingen\tJongens\tMeisjes\t\n"
              "A\t1\t1\t0\n"
              "B\t1\t0\t1\n"
              "\nNummer\tVoornaam\tAchternaam\tGeslacht\tIndelingen\tstam\twi\tgs\t\n"
              "101\tAn\tJansen\tV\t2\tB\t3\tB\t\n"
              "102\tBo\tBakker\tM\t0\tA\t \tA\t\n");
}

TEST(AfdelingRapport, WithoutHomeClassesOnlyTheHeading) {
    AfdelingBouwer b(2);
    // With no classes the heading is followed at once by the empty line and the student table.
    b.Stamklassen(0);
    std::string rapport;
    MaakRapport(b.afd(), rapport);
    EXPECT_NE(rapport.find("\nStamklassen\tLeerlingen\tJongens\tMeisjes\t\n\nNummer"),
              std::string::npos);
}
