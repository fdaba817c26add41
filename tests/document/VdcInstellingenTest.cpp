// The settings block after the trailer of a VDC file: every setting it holds
// survives a save and reopen, the file before it is what it was without the
// block, and a block that is damaged, cut short or of a later version leaves
// the defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/DocumentHulp.h"
#include "document/TempHome.h"
#include "document/VdcBestand.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/VdcControle.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Checks the saving and loading of the settings block through one table that pairs a reader and a
// change for each setting. A test fills a document, applies every change in the table, saves it to
// a byte vector and then reads those bytes, or an altered copy of them, into a fresh document. The
// same table then compares the fresh document with either the saved one or a new one, so a setting
// added to the table takes part in every test. The tests that alter bytes find their places from
// the start of the block, so they depend on its layout as well as on the values the table writes.
constexpr char kBeschadigd[] =
    "De instellingen die met dit document zijn opgeslagen (opties, weergave en de gewichten "
    "van Maximaal Klassikaal) zijn beschadigd en worden niet gebruikt. De standaardwaarden "
    "gelden.";

// Reads four bytes, lowest first. The top byte is widened to unsigned before its shift, so a set
// high bit does not overflow a signed int: FF FF FF FF gives -1. The caller must make sure that p
// + 3 lies inside b.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t p) {
    return static_cast<std::int32_t>(b[p] | b[p + 1] << 8 | b[p + 2] << 16 |
                                     static_cast<std::uint32_t>(b[p + 3]) << 24);
}

// Overwrites four bytes in place, lowest first, and does not grow the vector. Shifting the
// unsigned value makes negative numbers come out in two's complement: 258 becomes 02 01 00 00 and
// -1 becomes FF FF FF FF.
void ZetI32(std::vector<std::uint8_t>& b, std::size_t p, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[p + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// A position at or past the end counts as no block. The check does not stop the test, because a
// fatal assertion cannot be used in a function that returns a value; the caller then goes on with
// that position.
std::size_t BlokBegin(const std::vector<std::uint8_t>& b) {
    const std::size_t p = InstellingenBlok(b);
    EXPECT_LT(p, b.size()) << "no settings block";
    return p;
}

// Gives the numbers of the marked lines as text, so the table's change reads as "0 2 61 " and a
// department without marks as an empty string.
std::string Marks(const CAfdeling& afd) {
    std::string s;
    for (int l = 0; l < kMatrixLijnen; ++l)
        if (afd.IsLijnGemarkeerd(l)) s += std::to_string(l) + " ";
    return s;
}

// Joins names and weights in the order of the list, so comparing two of these texts also compares
// the order and the number of entries.
std::string Gewichten(const CNaamLijst& lijst) {
    std::string s;
    for (int i = 0; i < lijst.GetCount(); ++i)
        s += lijst[i].m_naam + "=" + std::to_string(lijst[i].m_waarde) + " ";
    return s;
}

// Each setting of the block: how it is read, and a change away from its
// default.
struct TInstelling {
    const char* naam;
    // Every value is returned as text, so that numbers, flags, widths and lists fit in one table
    // and can be compared with the same check.
    std::function<std::string(const CDruv98Doc&)> lees;
    std::function<void(CDruv98Doc&)> wijzig;
};

// Makes a table reader out of a function that takes one value from the department. std::to_string
// turns a flag into "0" or "1", so the same wrapper serves both bool and integer fields.
template <class F>
std::function<std::string(const CDruv98Doc&)> Afd(F veld) {
    return [veld](const CDruv98Doc& d) { return std::to_string(veld(d.GetAfdeling())); };
}

// The table is built on the first call and stays alive until the program ends, so the returned
// reference remains valid. Several changes use large values, such as 2147483647 and 65535, which
// would come back different if they were stored in too small a field. The change of
// stamklasKoppelVak reads the number of subjects, so the document must be filled before the
// changes run.
const std::vector<TInstelling>& Instellingen() {
    using D = CDruv98Doc;
    using A = CAfdeling;
    static const std::vector<TInstelling> tabel = {
        {"faktorMaximum", Afd([](const A& a) { return a.m_faktorMaximum; }),
         [](D& d) { d.GetAfdeling().m_faktorMaximum = 2147483647; }},
        {"faktorOptimum", Afd([](const A& a) { return a.m_faktorOptimum; }),
         [](D& d) { d.GetAfdeling().m_faktorOptimum = 3; }},
        {"maxNietIndeelbaar", Afd([](const A& a) { return a.m_maxNietIndeelbaar; }),
         [](D& d) { d.GetAfdeling().m_maxNietIndeelbaar = 65535; }},
        {"strafNietIngedeeld", Afd([](const A& a) { return a.m_strafNietIngedeeld; }),
         [](D& d) { d.GetAfdeling().m_strafNietIngedeeld = 0; }},
        {"nietIndeelbaarAanpassen", Afd([](const A& a) { return a.m_nietIndeelbaarAanpassen; }),
         [](D& d) { d.GetAfdeling().m_nietIndeelbaarAanpassen = false; }},
        {"maxBreedte", [](const D& d) { return d.GetAfdeling().m_maxBreedte.ToString(); },
         [](D& d) { d.GetAfdeling().m_maxBreedte.Parse("33/34/35"); }},
        {"faktorBreedte", [](const D& d) { return d.GetAfdeling().m_faktorBreedte.ToString(); },
         [](D& d) { d.GetAfdeling().m_faktorBreedte.Parse("0/65535"); }},
        {"faktorOverschrijdingBreedte",
         [](const D& d) { return d.GetAfdeling().m_faktorOverschrijdingBreedte.ToString(); },
         [](D& d) { d.GetAfdeling().m_faktorOverschrijdingBreedte.Parse("7"); }},
        {"faktorNettoBruto", Afd([](const A& a) { return a.m_faktorNettoBruto; }),
         [](D& d) { d.GetAfdeling().m_faktorNettoBruto = 600; }},
        {"zoektijd", Afd([](const A& a) { return a.m_zoektijd; }),
         [](D& d) { d.GetAfdeling().m_zoektijd = 100000000; }},
        {"zoektijdAangeslagen", Afd([](const A& a) { return a.m_zoektijdAangeslagen; }),
         [](D& d) { d.GetAfdeling().m_zoektijdAangeslagen = 0; }},
        {"stamklasKoppelVak", Afd([](const A& a) { return a.m_stamklasKoppelVak; }),
         [](D& d) { d.GetAfdeling().m_stamklasKoppelVak = d.GetAfdeling().m_aantalVakken; }},
        {"faktorKlassencluster", Afd([](const A& a) { return a.m_faktorKlassencluster; }),
         [](D& d) { d.GetAfdeling().m_faktorKlassencluster = 4; }},
        {"gebruikTurbo", Afd([](const A& a) { return a.m_gebruikTurbo; }),
         [](D& d) { d.GetAfdeling().m_gebruikTurbo = true; }},
        {"turboWachttijd", Afd([](const A& a) { return a.m_turboWachttijd; }),
         [](D& d) { d.GetAfdeling().m_turboWachttijd = 100000; }},
        {"turboGrondigheid", Afd([](const A& a) { return a.m_turboGrondigheid; }),
         [](D& d) { d.GetAfdeling().m_turboGrondigheid = 100; }},
        {"absoluutMaximum", Afd([](const A& a) { return a.m_absoluutMaximum; }),
         [](D& d) { d.GetAfdeling().m_absoluutMaximum = true; }},
        {"strafGemarkeerdeLeegloop", Afd([](const A& a) { return a.m_strafGemarkeerdeLeegloop; }),
         [](D& d) { d.GetAfdeling().m_strafGemarkeerdeLeegloop = 15; }},
        {"gemarkeerde lijnen", [](const D& d) { return Marks(d.GetAfdeling()); },
         [](D& d) {
             for (int l : {0, 2, 61}) d.GetAfdeling().SetLijnGemarkeerd(l, true);
         }},
        {"toonGeslacht", Afd([](const A& a) { return a.m_toonGeslacht; }),
         [](D& d) { d.GetAfdeling().m_toonGeslacht = 0; }},
        {"toonNummer", Afd([](const A& a) { return a.m_toonNummer; }),
         [](D& d) { d.GetAfdeling().m_toonNummer = 0; }},
        {"toonAchternaam", Afd([](const A& a) { return a.m_toonAchternaam; }),
         [](D& d) { d.GetAfdeling().m_toonAchternaam = 0; }},
        {"toonVoornaam", Afd([](const A& a) { return a.m_toonVoornaam; }),
         [](D& d) { d.GetAfdeling().m_toonVoornaam = 0; }},
        {"toonVorigeKlas", Afd([](const A& a) { return a.m_toonVorigeKlas; }),
         [](D& d) { d.GetAfdeling().m_toonVorigeKlas = 1; }},
        {"toonKans", Afd([](const A& a) { return a.m_toonKans; }),
         [](D& d) { d.GetAfdeling().m_toonKans = 1; }},
        {"schema linkermarge", Afd([](const A& a) { return a.m_leftMargin; }),
         [](D& d) { d.GetAfdeling().m_leftMargin = 250; }},
        {"schema bovenmarge", Afd([](const A& a) { return a.m_topMargin; }),
         [](D& d) { d.GetAfdeling().m_topMargin = 300; }},
        {"leerlingen linkermarge", Afd([](const A& a) { return a.GetLeerlingGrid().m_leftMargin; }),
         [](D& d) { d.GetAfdeling().GetLeerlingGrid().m_leftMargin = 12; }},
        {"leerlingen bovenmarge", Afd([](const A& a) { return a.GetLeerlingGrid().m_topMargin; }),
         [](D& d) { d.GetAfdeling().GetLeerlingGrid().m_topMargin = 40; }},
        {"randomStart", [](const D& d) { return std::to_string(d.m_rekenOpties.randomStart); },
         [](D& d) { d.m_rekenOpties.randomStart = 1; }},
        {"metDocenten", [](const D& d) { return std::to_string(d.m_rekenOpties.metDocenten); },
         [](D& d) { d.m_rekenOpties.metDocenten = 0; }},
        {"metLokalen", [](const D& d) { return std::to_string(d.m_rekenOpties.metLokalen); },
         [](D& d) { d.m_rekenOpties.metLokalen = 0; }},
        {"slechterIsGeen", [](const D& d) { return std::to_string(d.m_rekenOpties.slechterIsGeen); },
         [](D& d) { d.m_rekenOpties.slechterIsGeen = 0; }},
        {"printOndermarge", [](const D& d) { return std::to_string(d.m_weergave.printOndermarge); },
         [](D& d) { d.m_weergave.printOndermarge = 300; }},
        {"parallelAfstand", [](const D& d) { return std::to_string(d.m_weergave.parallelAfstand); },
         [](D& d) { d.m_weergave.parallelAfstand = 5; }},
        {"groepenPerBlok", [](const D& d) { return std::to_string(d.m_weergave.groepenPerBlok); },
         [](D& d) { d.m_weergave.groepenPerBlok = 20; }},
        {"grondigheid restkoppelingen",
         [](const D& d) { return std::to_string(d.GetRestclusters().GetGrondigheid()); },
         [](D& d) { d.GetRestclusters().SetGrondigheid(100); }},
        {"groepgewichten", [](const D& d) { return Gewichten(d.m_mkLijst1); },
         [](D& d) {
             // The names go in unsorted and wi1 goes in twice, with 500 and then 7. Whatever order
             // and entries the list makes of this must come back the same after a reopen. The
             // negative and zero weights must survive too.
             d.m_mkLijst1.Insert("wi2", -3);
             d.m_mkLijst1.Insert("wi1", 500);
             d.m_mkLijst1.Insert("du5", 0);
             d.m_mkLijst1.Insert("wi1", 7);
         }},
        {"vakgewichten", [](const D& d) { return Gewichten(d.m_mkLijst2); },
         [](D& d) {
             // The damage test relies on "wi" being the last item of the saved file, with its
             // first letter six bytes from the end: two characters and a four-byte weight. Another
             // last name here means changing that test as well.
             d.m_mkLijst2.Insert("wi", 248);
             d.m_mkLijst2.Insert("M\xFC", 2147483647);
         }},
    };
    return tabel;
}

// Reads from memory, so a test can pass bytes it has altered without writing a file first.
CVdcLeesUitkomst Lees(CDruv98Doc& doc, const std::vector<std::uint8_t>& bytes) {
    return doc.LeesDocument(bytes.data(), bytes.size(), false);
}

// Each test gets its own fixture, and so a fresh clock and temporary home. The documents keep a
// pointer to the clock; they are locals of the test body, so they are gone before the fixture is
// destroyed.
class VdcInstellingen : public ::testing::Test {
  protected:
    // The rich department with every setting changed.
    void VulAlles(CDruv98Doc& doc) {
        doc.SetClock(&klok);
        VulRijk(doc, 25, 3);
        for (const TInstelling& i : Instellingen()) i.wijzig(doc);
    }
    // Every setting of doc has a new document's value.
    void ExpectStandaard(const CDruv98Doc& doc) {
        // The expected values come from a newly made document and are not written out here, so a
        // changed default needs no change in this check.
        CDruv98Doc nieuw;
        for (const TInstelling& i : Instellingen()) EXPECT_EQ(i.lees(doc), i.lees(nieuw)) << i.naam;
    }

    TempHome home;
    ScopedScriptedUi ui;
    ManualClock klok{1700000000};
};

}  // namespace

TEST_F(VdcInstellingen, EverySettingSurvivesASaveAndReopen) {
    CDruv98Doc nieuw;
    CDruv98Doc doc;
    VulAlles(doc);
    // Guards the rest of the test: a change equal to the default would let a setting that is never
    // saved pass the comparison after reopening.
    for (const TInstelling& i : Instellingen())
        ASSERT_NE(i.lees(doc), i.lees(nieuw)) << i.naam << " is not changed by the table";

    const std::vector<std::uint8_t> bytes = Bewaar(doc);
    CDruv98Doc terug;
    // Both documents use the same clock, so the time cannot make the second save differ from the
    // first.
    terug.SetClock(&klok);
    const CVdcLeesUitkomst u = Lees(terug, bytes);
    ASSERT_TRUE(u.Gelukt()) << u.detail << " at " << u.positie;
    // The reader must have gone through the block to the last byte, not stopped at the trailer.
    EXPECT_EQ(u.positie, bytes.size());
    EXPECT_TRUE(u.opmerkingen.empty());
    for (const TInstelling& i : Instellingen()) EXPECT_EQ(i.lees(terug), i.lees(doc)) << i.naam;
    ExpectGelijk(doc, terug);
    // Saving the reopened document must give identical bytes, which also catches differences that
    // the table and ExpectGelijk do not look at.
    EXPECT_EQ(Bewaar(terug), bytes);
}

// What comes before the block is the file the program wrote before there was
// one (a save of the same document then, kept in the test data), and that
// file, without a block, still opens with the defaults.
TEST_F(VdcInstellingen, TheFileUpToTheTrailerIsTheFileWithoutTheBlock) {
    // The stored file must match what VulRijk builds with the arguments in VulAlles; a change to
    // that filling makes this comparison fail even when the format is unchanged.
    std::string zonder;
    ASSERT_TRUE(ReadWholeFile(VORN2_TEST_DATA "/document/rijk.vdc", zonder));
    const std::vector<std::uint8_t> oud(zonder.begin(), zonder.end());

    CDruv98Doc doc;
    VulAlles(doc);
    const std::vector<std::uint8_t> met = Bewaar(doc);
    const std::size_t begin = BlokBegin(met);
    // This has to stop the test on failure, because std::equal below reads oud.size() bytes from
    // met without checking its length.
    ASSERT_EQ(begin, oud.size());
    // The document was saved with every setting changed, so equality here also shows that none of
    // those changes reaches the part before the block.
    EXPECT_TRUE(std::equal(oud.begin(), oud.end(), met.begin()));
    // The trailer is the four bytes just before the block, and its value follows from the integer
    // at offset 24 of the same file.
    EXPECT_EQ(I32At(met, begin - 4), VdcAfsluiter(I32At(met, 24)));
    EXPECT_EQ(I32At(met, begin + 4), kInstellingenVersie);

    CDruv98Doc terug;
    const CVdcLeesUitkomst u = Lees(terug, oud);
    ASSERT_TRUE(u.Gelukt()) << u.detail;
    EXPECT_TRUE(u.opmerkingen.empty());
    // This holds although the settings of the two documents differ: ExpectGelijk covers the rest
    // of the document, and the settings are checked separately.
    ExpectGelijk(doc, terug);
    ExpectStandaard(terug);
}

TEST_F(VdcInstellingen, ADamagedOrShortBlockLeavesTheDefaultsWithOneMessage) {
    CDruv98Doc doc;
    VulAlles(doc);
    const std::vector<std::uint8_t> goed = Bewaar(doc);
    const std::size_t blok = BlokBegin(goed);
    // The header takes 12 bytes: the tag, the version at offset 4 and the length of the body at
    // offset 8.
    const std::size_t inhoud = blok + 12;
    // Start of the marked lines, 199 bytes into the body: 15 bytes before the period capacity, 2
    // for the capacity, 3 runs of 25 two-byte values (150), and 32 for the items after them. An
    // item added or resized before the marked lines must be reflected in this sum.
    const std::size_t lijnen = inhoud + 15 + 2 + 3 * 25 * 2 + 4 + 4 + 4 + 2 + 4 + 1 + 4 + 4 + 1 + 4;
    struct Geval {
        const char* naam;
        std::function<void(std::vector<std::uint8_t>&)> beschadig;
    };
    // The cuts cover the tag, the header and the body. Two bytes of the tag already count as a
    // damaged block, whereas a file that ends exactly at the trailer simply has none. The other
    // cases keep the block readable up to one wrong value.
    const std::vector<Geval> gevallen = {
        {"cut inside the tag", [&](auto& b) { b.resize(blok + 2); }},
        {"cut after the tag", [&](auto& b) { b.resize(blok + 4); }},
        {"cut inside the length", [&](auto& b) { b.resize(blok + 10); }},
        {"cut after the header", [&](auto& b) { b.resize(inhoud); }},
        {"cut inside the body", [&](auto& b) { b.resize(lijnen); }},
        {"last byte missing", [&](auto& b) { b.pop_back(); }},
        {"version 0", [&](auto& b) { ZetI32(b, blok + 4, 0); }},
        {"length beyond the file", [&](auto& b) { ZetI32(b, blok + 8, I32At(b, blok + 8) + 1); }},
        {"body longer than its items",
         [&](auto& b) {
             // The extra byte and the raised length agree, so the block fits the file exactly and
             // only the byte left over after the last item gives it away. The case above raises
             // the length without adding a byte.
             b.push_back(0);
             ZetI32(b, blok + 8, I32At(b, blok + 8) + 1);
         }},
        {"negative factor", [&](auto& b) { ZetI32(b, inhoud, -1); }},
        {"flag of 2", [&](auto& b) { b[inhoud + 14] = 2; }},
        {"other period capacity", [&](auto& b) { b[inhoud + 15] = 24; }},
        {"marked line of 2", [&](auto& b) { b[lijnen + 5] = 2; }},
        {"weights out of order",
         [&](auto& b) {
             // The subject weights end with "wi" (its length byte, two
             // characters, the weight), after "M\xFC": make it "Ai".
             b[b.size() - 6] = 'A';
         }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Every case starts from an undamaged copy, so the damage does not add up.
        std::vector<std::uint8_t> bytes = goed;
        g.beschadig(bytes);
        CDruv98Doc terug;
        const CVdcLeesUitkomst u = Lees(terug, bytes);
        ASSERT_TRUE(u.Gelukt()) << u.detail;
        // Comparing the whole list requires exactly one message with exactly this text.
        EXPECT_EQ(u.opmerkingen, (std::vector<std::string>{kBeschadigd}));
        ExpectGelijk(doc, terug);
        // The settings are taken all or none. With the wrong order in the last weight, everything
        // before it has been read without trouble, yet those settings must keep their defaults
        // too.
        ExpectStandaard(terug);
    }
}

TEST_F(VdcInstellingen, ALaterVersionAndOtherTrailingBytesAreIgnored) {
    CDruv98Doc doc;
    VulAlles(doc);
    const std::vector<std::uint8_t> goed = Bewaar(doc);
    const std::size_t blok = BlokBegin(goed);

    std::vector<std::uint8_t> later = goed;
    // Unlike version 0, which counts as damage, a higher version is passed over without a message.
    ZetI32(later, blok + 4, kInstellingenVersie + 1);
    later.resize(later.size() - 20);  // its body need not be ours
    // The length is set after the shortening, to what remains behind the 12-byte header. With the
    // old length the block would run 20 bytes past the end of the file.
    ZetI32(later, blok + 8, static_cast<std::int32_t>(later.size() - blok - 12));
    // Keeps everything up to and including the trailer and drops the block, so the text added next
    // stands where the tag would be.
    std::vector<std::uint8_t> vreemd(goed.begin(),
                                     goed.begin() + static_cast<std::ptrdiff_t>(blok));
    // Going through a std::string adds the 11 characters only; looping over the literal itself
    // would add its closing zero as well.
    for (char c : std::string("VORN2 extra")) vreemd.push_back(static_cast<std::uint8_t>(c));

    for (const auto& bytes : {later, vreemd}) {
        CDruv98Doc terug;
        const CVdcLeesUitkomst u = Lees(terug, bytes);
        ASSERT_TRUE(u.Gelukt()) << u.detail;
        EXPECT_TRUE(u.opmerkingen.empty());
        ExpectStandaard(terug);
    }
}

TEST_F(VdcInstellingen, ScratchSavesHoldTheSettings) {
    CDruv98Doc doc;
    VulAlles(doc);
    // The path has to be set before the scratch save, since the scratch file gets its name from
    // it: havo4.vdc leads to havo4001.VDC in the same temporary home.
    doc.SetPathName(home.File("havo4.vdc"));
    doc.m_scratchSave = 1;
    doc.LeegScratchLijst();
    doc.SaveScratch();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(home.File("havo4001.VDC"), bytes));
    CDruv98Doc terug;
    ASSERT_TRUE(Lees(terug, std::vector<std::uint8_t>(bytes.begin(), bytes.end())).Gelukt());
    // The scratch save takes another route than Bewaar, so the whole table is compared again here.
    for (const TInstelling& i : Instellingen()) EXPECT_EQ(i.lees(terug), i.lees(doc)) << i.naam;
}
