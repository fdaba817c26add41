/*
 * Tests the database of teachers' time wishes from its smallest parts up: hour frames of a day,
 * the 25 characters of a day's wishes, the record of one teacher, and then the whole file with its
 * messages. A frame holds the first and last hour of morning and afternoon; a day text holds '0'
 * for free, '1' for a wish and 'X' for outside the day, with hour h at index h - 1. Reading fills
 * settings, frames and records, and any error empties them again. Most file tests start from one
 * good text and change a single line, so each failure has one cause.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/DocentTijdwens.h"
#include "model/FileErrorText.h"
#include "model/TijdwensDatabase.h"
#include "platform/Archive.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "support/FailingSink.h"
#include "support/ScriptedUserInterface.h"
#include "support/SpecialFiles.h"

namespace {

namespace fs = std::filesystem;

const std::string kMaandag = "0000000000000000XXXXXXXXX";  // frame 8,12,13,16: 'X' from hour 17

// A complete file: every day the same, five days of 8,12,13,16, two teachers.
std::string GoedBestand(const std::string& actief = "1") {
    std::string s = actief + "\r\n1\r\n/kqu/tijdwensen.txt\r\n/kqn/school.kqn\r\n1130\r\n5\r\n";
    s += "8,12,13,16\r\n";
    for (int f = 1; f <= 7; ++f) s += "0,0,0,0\r\n";
    s += "2\r\n";
    const std::string weekend = "," + std::string(25, 'X') + "," + std::string(25, 'X');
    // ABC has wishes at indexes 7 to 9 of Monday, which are the hours 8 to 10.
    s += "ABC," + std::string("0000000111000000XXXXXXXXX");
    for (int d = 1; d < 5; ++d) s += "," + kMaandag;
    s += weekend + "\r\nDEF";
    for (int d = 0; d < 5; ++d) s += "," + kMaandag;
    s += weekend + "\r\n";
    return s;
}

// Replaces line n (1-based) of a CR LF text.
std::string MetRegel(const std::string& text, int n, const std::string& regel) {
    std::vector<std::string> lines = TextFile::SplitLines(text);
    // A line number outside the text throws in at(), so a wrong number in a test does not pass
    // unseen. The new text may itself contain CR LF and so add lines.
    lines.at(static_cast<std::size_t>(n - 1)) = regel;
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

std::string ZonderRegelsVanaf(const std::string& text, int n) {
    std::vector<std::string> lines = TextFile::SplitLines(text);
    std::string s;
    for (int i = 0; i < n - 1; ++i) s += lines.at(static_cast<std::size_t>(i)) + "\r\n";
    return s;
}

// Gives each test its own folder, a database that points to a file in it, and a user interface
// that records messages instead of showing them. ReadText and Written go through memory;
// WriteBytes and ReadBytes use the real file.
class TijdwensDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("vorn2-tijdwens-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_db.SetPath(Path("vorn2.vdb"));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    void WriteBytes(const std::string& bytes) const {
        std::ofstream(m_db.GetPath(), std::ios::binary) << bytes;
    }
    std::string ReadBytes() const {
        std::ifstream in(m_db.GetPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Bypasses opening the file, yet messages still name the path set in SetUp.
    bool ReadText(const std::string& text) {
        TextFile file = TextFile::FromText(text);
        return m_db.ReadDatabase(file);
    }
    std::string Written() const {
        MemorySink sink;
        EXPECT_TRUE(m_db.WriteDatabase(sink));
        return std::string(sink.bytes().begin(), sink.bytes().end());
    }
    // The state after a failed read: settings and frames are gone too, which goes further than
    // Clear.
    void ExpectEmptiedDefaults() const {
        EXPECT_EQ(m_db.GetState(), 0);
        EXPECT_EQ(m_db.GetDocentCount(), 0);
        EXPECT_TRUE(m_db.GetNamen().empty());
        EXPECT_TRUE(m_db.IsIedereDagGelijk());
        EXPECT_EQ(m_db.GetNiveau(), CTijdwensDatabase::kDagNiveau);
        EXPECT_EQ(m_db.GetAantalDagen(), 0);
        EXPECT_EQ(m_db.GetDocentAantal(), 0);
        EXPECT_EQ(m_db.GetLaatsteKqu(), "");
        EXPECT_EQ(m_db.GetLaatsteKqn(), "");
        for (int f = 0; f < 8; ++f) EXPECT_EQ(m_db.GetFrame(f), (CTijdwensDatabase::Frame{}));
        for (int d = 0; d < 7; ++d) EXPECT_EQ(m_db.GetDagIndeling(d).GetUren(), 0);
    }

    // Declared before the database, so it is destroyed after it.
    ScopedScriptedUi m_ui;
    fs::path m_dir;
    CTijdwensDatabase m_db;
};

// A part counts last - first + 1 hours, and 0,0 counts nothing: 8,12 gives 5 and 13,16 gives 4,
// together 9. With 0,4,5,8 the morning alone gives 5, but GetUren adds only 4 for it because its
// start is 0, so the total is 8. Reversed hours give a negative number, 3 - 5 + 1 = -1. Extreme
// values stop at the largest int instead of overflowing.
TEST(DagIndelingTest, HoursFollowTheirOwnRules) {
    struct Case {
        int so, eo, sm, em, ochtend, middag, uren;
    } cases[] = {
        {8, 12, 13, 16, 5, 4, 9},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 13, 16, 0, 4, 4},
        {1, 6, 0, 0, 6, 0, 6},
        // Only GetUren needs both ends set before it adds the last hour.
        {0, 4, 5, 8, 5, 4, 8},
        {5, 3, 0, 0, -1, 0, -1},
        {-2147483647 - 1, 2147483647, 0, 0, 2147483647, 0, 2147483647},
    };
    for (const Case& c : cases) {
        CDagIndeling d;
        d.Set(c.so, c.eo, c.sm, c.em);
        EXPECT_EQ(d.GetOchtendUren(), c.ochtend)
            << c.so << "," << c.eo << "," << c.sm << "," << c.em;
        EXPECT_EQ(d.GetMiddagUren(), c.middag) << c.so << "," << c.eo << "," << c.sm << "," << c.em;
        EXPECT_EQ(d.GetUren(), c.uren) << c.so << "," << c.eo << "," << c.sm << "," << c.em;
    }
}

// The check gives two answers: whether the frame is allowed, and whether it holds any hours. Four
// zeros are allowed but empty, and a refused frame is reported as empty as well. A part is left
// out by making both its ends 0; 8,12,0,16 has only one of them 0 and is refused, as is hour 25.
TEST(DagIndelingTest, FileCheckOfOneFrame) {
    struct Case {
        CTijdwensDatabase::Frame frame;
        bool valid, nietLeeg;
    } cases[] = {
        {{8, 12, 13, 16}, true, true},
        {{8, 12, 11, 16}, false, false},  // the afternoon starts before the morning ends
        {{0, 0, 13, 16}, true, true},     // afternoon only
        {{0, 4, 5, 8}, false, false},
        {{0, 0, 0, 0}, true, false},
        {{8, 12, 12, 16}, true, true},  // the file accepts what the import dialog refuses
        {{8, 12, 0, 0}, true, true},
        {{8, 12, 0, 16}, false, false},
        {{12, 8, 0, 0}, false, false},
        {{8, 12, 13, 25}, false, false},
        {{-1, 12, 13, 16}, false, false},
        {{8, 12, 16, 13}, false, false},
    };
    for (const Case& c : cases) {
        // Starts at the opposite of the expected answer, so a call that does not set it fails.
        bool nietLeeg = !c.nietLeeg;
        EXPECT_EQ(CTijdwensDatabase::CheckDagIndeling(c.frame, nietLeeg), c.valid)
            << c.frame[0] << "," << c.frame[1] << "," << c.frame[2] << "," << c.frame[3];
        EXPECT_EQ(nietLeeg, c.nietLeeg)
            << c.frame[0] << "," << c.frame[1] << "," << c.frame[2] << "," << c.frame[3];
    }
}

TEST(DagWensenTest, KeepsTwentyFiveValidCharacters) {
    CDagWensen w;
    EXPECT_EQ(w.Get(), std::string(25, '0'));
    // Hours missing at the end become 'X', outside the day, not '0', which would count as free.
    w.Set("0110");
    EXPECT_EQ(w.Get(), "0110" + std::string(21, 'X'));
    w.Set(std::string(30, '1'));
    EXPECT_EQ(w.Get(), std::string(25, '1'));
    // Characters other than '0', '1' and 'X' become '0'. The small x is one of them, so capitals
    // matter here.
    w.Set("01Xx 2");
    EXPECT_EQ(w.Get().substr(0, 6), "01X000");
    w.Set("");
    EXPECT_EQ(w.Get(), std::string(25, 'X'));

    // Index 24 is the last. Writing to -1 or 25 does nothing, and reading there gives 'X', so
    // callers at the edge of a day see an hour outside it.
    w.SetUur(-1, '1');
    w.SetUur(25, '1');
    w.SetUur(24, '1');
    EXPECT_EQ(w.Get(), std::string(24, 'X') + "1");
    EXPECT_EQ(w.GetUur(-1), 'X');
    EXPECT_EQ(w.GetUur(25), 'X');
}

// A new record gets '0' up to the last hour of the day and 'X' after it. The end of the afternoon
// decides, or the end of the morning if there is no afternoon. Hours before a late start stay '0',
// as on day 2, where the day begins at hour 13.
TEST(DocentTijdwensTest, NewRecordMarksTheHoursAfterTheDayAsOutside) {
    CDagIndelingen frames{};
    frames[0].Set(8, 12, 13, 16);  // EM: 'X' from index 16
    frames[1].Set(1, 6, 0, 0);     // no afternoon: 'X' from EO
    frames[2].Set(0, 0, 13, 16);
    // frames[3..6] all zero: the whole day is outside
    const CDocentTijdwens d(&frames, "Jansen");
    EXPECT_EQ(d.GetDag(0).Get(), std::string(16, '0') + std::string(9, 'X'));
    EXPECT_EQ(d.GetDag(1).Get(), std::string(6, '0') + std::string(19, 'X'));
    EXPECT_EQ(d.GetDag(2).Get(), std::string(16, '0') + std::string(9, 'X'));
    for (int dag = 3; dag < 7; ++dag) EXPECT_EQ(d.GetDag(dag).Get(), std::string(25, 'X'));

    // Unchecked frames from a KQN file must not reach outside the day text.
    CDagIndelingen wild{};
    // An end of 99 is held to the 25 characters, and an end of -5 is taken as no hours at all.
    wild[0].Set(0, 0, 0, 99);
    wild[1].Set(0, -5, 0, 0);
    const CDocentTijdwens w(&wild, "W");
    EXPECT_EQ(w.GetDag(0).Get(), std::string(25, '0'));
    EXPECT_EQ(w.GetDag(1).Get(), std::string(25, 'X'));
}

TEST(DocentTijdwensTest, CountsWithoutFramesAreMinusOne) {
    // Without frames the end of the day is unknown, so all hours start as '0' and the counts
    // answer -1, which cannot be confused with a real count of 0.
    CDocentTijdwens d(nullptr, "X");
    EXPECT_EQ(d.GetDag(0).Get(), std::string(25, '0'));
    EXPECT_EQ(d.CountHalfDays(), -1);
    EXPECT_EQ(d.CountDays(), -1);
    EXPECT_EQ(d.CountHours(), -1);
}

// A half day or a day counts as free as long as one '0' is left in it. Half days look only inside
// the hours of the frame, while days and hours look at the whole day text.
TEST(DocentTijdwensTest, CountsFreeHalfDaysDaysAndHours) {
    CDagIndelingen frames{};
    frames[0].Set(8, 12, 13, 16);
    frames[1].Set(8, 12, 13, 16);
    frames[2].Set(0, 0, 13, 16);  // no morning
    frames[3].Set(1, 4, 0, 0);    // no afternoon
    CDocentTijdwens d(&frames, "A");
    // Monday: the morning hours 8..12 all wishes, the afternoon free.
    for (int i = 7; i < 12; ++i) d.GetDag(0).SetUur(i, '1');
    // Tuesday: every hour a wish.
    for (int i = 0; i < 25; ++i)
        if (d.GetDag(1).GetUur(i) == '0') d.GetDag(1).SetUur(i, '1');
    // Wednesday: the afternoon all wishes. Index 0 is free, but the empty
    // morning part must not look at it (nor at index -1).
    for (int i = 12; i < 16; ++i) d.GetDag(2).SetUur(i, '1');

    // Monday afternoon, Wednesday none, Thursday morning.
    EXPECT_EQ(d.CountHalfDays(), 2);
    // Monday, Wednesday (hours 1..12 are '0'), Thursday.
    EXPECT_EQ(d.CountDays(), 3);
    // Monday keeps 16 - 5 = 11 zeros and Tuesday none. Wednesday keeps the 12 before its afternoon
    // and Thursday has 4. The other days have zero frames and so only 'X'.
    EXPECT_EQ(d.CountHours(), 11 + 0 + 12 + 4);

    // The getters below give stored numbers, which are brought up to date by this call.
    d.ComputeCounts();
    EXPECT_EQ(d.GetVrijeHalveDagen(), 2);
    EXPECT_EQ(d.GetVrijeDagen(), 3);
    EXPECT_EQ(d.GetVrijeUren(), 27);
}

TEST(DocentTijdwensTest, EmptyOrBrokenPartsNeverCount) {
    CDagIndelingen frames{};
    frames[0].Set(0, 0, 0, 0);    // both parts empty, yet the text is all '0'
    frames[1].Set(5, 3, 9, 7);    // negative lengths
    frames[2].Set(30, 40, 0, 0);  // beyond the day text
    CDocentTijdwens d(&frames, "A");
    // The constructor filled these days while looking at their frames; the text is set to '0'
    // again so that only the frame can keep a part from counting.
    for (int dag = 0; dag < 3; ++dag) d.GetDag(dag).Set(std::string(25, '0'));
    EXPECT_EQ(d.CountHalfDays(), 0);
    // The record looks at the frames through its pointer when it counts, so this change after
    // construction takes effect. The frames must therefore live as long as the record.
    frames[3].Set(0, 4, 0, 0);  // an unchecked KQN frame: hours 1..4 still count
    d.GetDag(3).Set(std::string(25, '0'));
    EXPECT_EQ(d.CountHalfDays(), 1);
}

TEST(DocentTijdwensTest, MergeCopiesWishesAndFlagsConflicts) {
    CDagIndelingen frames{};
    CDocentTijdwens a(&frames, "A"), b(&frames, "B");
    // All frames are zero, so the constructor made these days 'X'; they are opened by hand to have
    // free hours to merge into.
    a.GetDag(0).Set(std::string(25, '0'));
    b.GetDag(0).Set(std::string(25, '0'));
    b.GetDag(0).SetUur(3, '1');
    b.GetDag(6).Set("1" + std::string(24, 'X'));
    // Only wishes travel: a '1' in b replaces a '0' as well as an 'X' in a, as day 6 shows.
    a.Merge(b);
    EXPECT_EQ(a.GetConflict(), 0);
    EXPECT_EQ(a.GetDag(0).GetUur(3), '1');
    EXPECT_EQ(a.GetDag(6).Get(), "1" + std::string(24, 'X'));
    // The same wishes are now present on both sides, and a '1' that meets a '1' is what raises the
    // conflict.
    a.Merge(b);
    EXPECT_EQ(a.GetConflict(), 1);
    // The source of the merge keeps its own text.
    EXPECT_EQ(b.GetDag(0).GetUur(2), '0');
}

// Looking only at the last record suits input in which the lines of one teacher follow each other.
// If a name returns after another one, it gets a second record.
TEST_F(TijdwensDatabaseTest, FindOrAddComparesOnlyTheLastRecord) {
    CDocentTijdwens& a = m_db.FindOrAddDocent("abc");
    EXPECT_EQ(&m_db.FindOrAddDocent("ABC"), &a);
    m_db.FindOrAddDocent("def");
    CDocentTijdwens& again = m_db.FindOrAddDocent("abc");
    EXPECT_NE(&again, &a);
    EXPECT_EQ(m_db.GetDocentCount(), 3);
    // The search takes the first of the two records for abc. The address is still the one handed
    // out before more records came, so adding does not move existing records.
    EXPECT_EQ(m_db.FindDocent("Abc"), &a);
    EXPECT_EQ(m_db.FindDocent("xyz"), nullptr);
    // Windows-1252 letters compare without case as well.
    CDocentTijdwens& e = m_db.FindOrAddDocent("\xC9mile");
    EXPECT_EQ(&m_db.FindOrAddDocent("\xE9MILE"), &e);

    m_db.AddNaam("abc");
    m_db.AddNaam("ABC");
    // The list of names compares exactly and looks at more than the last entry: abc is known
    // although ABC came after it.
    m_db.AddNaam("abc");
    EXPECT_EQ(m_db.GetNamen(), (std::vector<std::string>{"abc", "ABC"}));

    // Cleared, nothing is found or known any more.
    m_db.Clear();
    EXPECT_EQ(m_db.FindDocent("abc"), nullptr);
    // After Clear the last record is forgotten as well, so ABC gives a new record instead of a
    // match with an old one.
    CDocentTijdwens& nieuw = m_db.FindOrAddDocent("ABC");
    EXPECT_EQ(m_db.FindDocent("abc"), &nieuw);
    m_db.AddNaam("abc");
    EXPECT_EQ(m_db.GetNamen(), (std::vector<std::string>{"abc"}));
}

TEST_F(TijdwensDatabaseTest, NamesNeverCarryTheFileSeparators) {
    ASSERT_TRUE(ReadText(GoedBestand()));
    // A comma would split the name into two fields and a CR or LF would break its line. The comma
    // becomes a semicolon; CR, LF and byte 1A each become a space, hence the three at the end.
    CDocentTijdwens& d = m_db.FindOrAddDocent("de Vries, J.\x1A\r\n");
    EXPECT_EQ(d.GetNaam(), "de Vries; J.   ");
    m_db.AddNaam("a,b");
    EXPECT_EQ(m_db.GetNamen().back(), "a;b");
    // The search changes its text in the same way, so the name as first typed still finds the
    // record.
    EXPECT_EQ(m_db.FindDocent("de Vries, J.\x1A\r\n"), &d);

    // The whole database survives the next start-up.
    const std::string text = Written();
    CTijdwensDatabase again;
    TextFile file = TextFile::FromText(text);
    ASSERT_TRUE(again.ReadDatabase(file));
    ASSERT_EQ(again.GetDocentCount(), 3);
    // The spaces at the end come back as well, because the reader does not trim the name.
    EXPECT_EQ(again.GetDocent(2).GetNaam(), "de Vries; J.   ");
}

TEST_F(TijdwensDatabaseTest, CompleteFileGivesStateByItsFirstLine) {
    const struct {
        const char* line1;
        int state;
    } cases[] = {{"1", 2}, {"0", 1}, {"yes", 1}, {"1 \t", 2}};
    // Only "1", with or without white space after it, means active and gives state 2; any other
    // text gives state 1. The same object reads each time, so the two teachers counted below also
    // show that a read replaces the old records.
    for (const auto& c : cases) {
        WriteBytes(GoedBestand(c.line1));
        ASSERT_TRUE(m_db.ReadDatabase()) << c.line1;
        EXPECT_EQ(m_db.GetState(), c.state) << c.line1;
    }
    EXPECT_TRUE(m_db.IsNamenGewijzigd());
    EXPECT_TRUE(m_db.IsIedereDagGelijk());
    EXPECT_EQ(m_db.GetLaatsteKqu(), "/kqu/tijdwensen.txt");
    EXPECT_EQ(m_db.GetLaatsteKqn(), "/kqn/school.kqn");
    EXPECT_EQ(m_db.GetNiveau(), CTijdwensDatabase::kDagdeelNiveau);
    EXPECT_EQ(m_db.GetAantalDagen(), 5);
    EXPECT_EQ(m_db.GetFrame(0), (CTijdwensDatabase::Frame{8, 12, 13, 16}));
    EXPECT_EQ(m_db.GetDocentAantal(), 2);
    ASSERT_EQ(m_db.GetDocentCount(), 2);
    EXPECT_EQ(m_db.GetDocent(0).GetNaam(), "ABC");
    EXPECT_EQ(m_db.GetDocent(0).GetDag(0).Get(), "0000000111000000XXXXXXXXX");
    EXPECT_EQ(m_db.GetNamen(), (std::vector<std::string>{"ABC", "DEF"}));
    // Read without a message when the messages are off.
    EXPECT_TRUE(m_ui.ui.Messages().empty());
}

TEST_F(TijdwensDatabaseTest, EveryDayTheSameGivesTheWeekendZeroFrames) {
    ASSERT_TRUE(ReadText(GoedBestand()));
    for (int d = 0; d < 5; ++d) EXPECT_EQ(m_db.GetDagIndeling(d).GetUren(), 9) << d;
    EXPECT_EQ(m_db.GetDagIndeling(5).GetUren(), 0);
    EXPECT_EQ(m_db.GetDagIndeling(6).GetUren(), 0);
    const CDocentTijdwens& nieuw = m_db.FindOrAddDocent("NEW");
    // New records take their shape from the frames just read.
    EXPECT_EQ(nieuw.GetDag(4).Get(), kMaandag);
    EXPECT_EQ(nieuw.GetDag(5).Get(), std::string(25, 'X'));
    EXPECT_EQ(nieuw.GetDag(6).Get(), std::string(25, 'X'));
}

TEST_F(TijdwensDatabaseTest, DaysDifferentUseTheirOwnFramesAndIgnoreTheDayCount) {
    std::string text = MetRegel(GoedBestand(), 2, "0");
    text = MetRegel(text, 6, "9");
    text = MetRegel(text, 8, "1,6,7,10");
    text = MetRegel(text, 10, "0,0,13,16");
    ASSERT_TRUE(ReadText(text));
    EXPECT_FALSE(m_db.IsIedereDagGelijk());
    EXPECT_EQ(m_db.GetAantalDagen(), 0);
    // Hours 1 to 6 and 7 to 10 make 6 + 4 = 10.
    EXPECT_EQ(m_db.GetDagIndeling(0).GetUren(), 10);
    EXPECT_EQ(m_db.GetDagIndeling(1).GetUren(), 0);
    EXPECT_EQ(m_db.GetDagIndeling(2).GetUren(), 4);
}

TEST_F(TijdwensDatabaseTest, EveryBrokenFileEmptiesTheDatabaseWithItsMessage) {
    const std::string good = GoedBestand();
    const std::string kop = "Probleem lezen bestand " + m_db.GetPath() + "\n";
    // A name and six days make seven fields, one short of a teacher line.
    std::string zevenVelden = "XYZ";
    for (int d = 0; d < 6; ++d) zevenVelden += "," + kMaandag;
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", kop + "Tijdwensen aktief\n"},
        {ZonderRegelsVanaf(good, 2), kop + "Simpel/Complex\n"},
        {ZonderRegelsVanaf(good, 3), kop + "Laatste KQU\n"},
        {ZonderRegelsVanaf(good, 4), kop + "Laatste KQN\n"},
        {ZonderRegelsVanaf(good, 5), kop + "Niveau\n"},
        {ZonderRegelsVanaf(good, 6), kop + "Aantal dagen\n"},
        {MetRegel(good, 5, "1128"), kop + "Niveau\n"},
        {MetRegel(good, 5, "1132"), kop + "Niveau\n"},
        {MetRegel(good, 6, "0"), kop + "Aantal dagen\n"},
        {MetRegel(good, 6, "8"), kop + "Aantal dagen\n"},
        {MetRegel(good, 7, "8,12,13"), kop + "SoEoSmEm 0\n"},
        {MetRegel(good, 9, "0,0,0,0,0"), kop + "SoEoSmEm 2\n"},
        {ZonderRegelsVanaf(good, 14), kop + "SoEoSmEm 7\n"},
        {MetRegel(good, 7, "8,12,11,16"),
         "Er is een probleem met de ochtend / middag verdeling in bestand " + m_db.GetPath() +
             "\n"},
        {MetRegel(good, 7, "0,0,0,0"),
         "Er is een probleem met de ochtend / middag verdeling in bestand " + m_db.GetPath() +
             "\n"},
        {ZonderRegelsVanaf(good, 15), kop + "Aantal docenten\n"},
        {MetRegel(good, 16, zevenVelden), kop + "Regel 16\n"},
        {MetRegel(good, 17, zevenVelden), kop + "Regel 17\n"},
        {MetRegel(good, 15, "3"), kop + "Aantal docenten klopt niet\n"},
        {MetRegel(good, 15, "1"), kop + "Aantal docenten klopt niet\n"},
    };
    m_db.SetToonMeldingen(true);
    for (const Case& c : cases) {
        // A good read comes first, so the check on emptied data cannot pass merely because the
        // object was new.
        ASSERT_TRUE(ReadText(good));  // something to lose
        m_ui.ui.Clear();
        EXPECT_FALSE(ReadText(c.text)) << c.message;
        // Exactly one message: the reader stops at the first problem.
        EXPECT_EQ(m_ui.ui.Messages(), std::vector<std::string>{c.message});
        ExpectEmptiedDefaults();
    }

    // Without the messages a broken file says nothing.
    m_db.SetToonMeldingen(false);
    m_ui.ui.Clear();
    EXPECT_FALSE(ReadText(MetRegel(good, 15, "3")));
    EXPECT_TRUE(m_ui.ui.Messages().empty());
}

// Blank lines are not teachers, but they do count in the line number of a message, so that the
// number matches what an editor shows.
TEST_F(TijdwensDatabaseTest, EmptyLinesAmongTheTeachersAreSkippedAndStillNumbered) {
    std::string zevenVelden = "XYZ";
    for (int d = 0; d < 6; ++d) zevenVelden += "," + kMaandag;
    const std::string good = GoedBestand();
    ASSERT_TRUE(ReadText(good + "\r\n  \r\n\r\n"));
    EXPECT_EQ(m_db.GetDocentCount(), 2);
    ASSERT_TRUE(ReadText(MetRegel(good, 16, "\t\r\n" + TextFile::SplitLines(good)[15])));
    EXPECT_EQ(m_db.GetDocentCount(), 2);

    m_db.SetToonMeldingen(true);
    EXPECT_FALSE(ReadText(good + "\r\n" + zevenVelden + "\r\n"));
    EXPECT_EQ(m_ui.ui.Messages().back(),
              "Probleem lezen bestand " + m_db.GetPath() + "\nRegel 19\n");
}

// The day texts of a file pass through the same rules as CDagWensen::Set: "01" is filled up with
// 'X' and forty characters are cut to 25.
TEST_F(TijdwensDatabaseTest, DayStringsOfTheFileAreMadeSafe) {
    std::string text = GoedBestand();
    std::string regel = "ABC,01";
    for (int d = 1; d < 7; ++d) regel += "," + std::string(40, '1');
    text = MetRegel(text, 16, regel + "   ");
    ASSERT_TRUE(ReadText(text));
    EXPECT_EQ(m_db.GetDocent(0).GetDag(0).Get(), "01" + std::string(23, 'X'));
    EXPECT_EQ(m_db.GetDocent(0).GetDag(6).Get(), std::string(25, '1'));
}

TEST_F(TijdwensDatabaseTest, MissingFileLeavesStateZeroAndSpeaksOnlyWhenAsked) {
    EXPECT_FALSE(m_db.ReadDatabase());
    EXPECT_EQ(m_db.GetState(), 0);
    EXPECT_TRUE(m_ui.ui.Messages().empty());

    // With messages on, the path is shown first, before it is known whether the file opens. That
    // is why both the failure here and the success below give two messages.
    m_db.SetToonMeldingen(true);
    EXPECT_FALSE(m_db.ReadDatabase());
    EXPECT_EQ(m_ui.ui.Messages(),
              (std::vector<std::string>{
                  m_db.GetPath(), "Probleem openen database " + m_db.GetPath() +
                                      "\nOS foutmelding 2\nHet bestand kon niet worden "
                                      "geladen.\nDe tijdwensen database is niet ingelezen."}));
    ExpectEmptiedDefaults();

    m_ui.ui.Clear();
    WriteBytes(GoedBestand());
    EXPECT_TRUE(m_db.ReadDatabase());
    EXPECT_EQ(m_ui.ui.Messages(), (std::vector<std::string>{m_db.GetPath(), "Database ingelezen"}));
}

TEST_F(TijdwensDatabaseTest, AFolderInPlaceOfTheFileFailsTheRead) {
    m_db.SetPath(m_dir.string());
    m_db.SetToonMeldingen(true);
    EXPECT_FALSE(m_db.ReadDatabase());
    EXPECT_EQ(m_db.GetState(), 0);
    const std::vector<std::string> messages = m_ui.ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    // rfind with position 0 only looks for a match at the very start. The error number is left
    // open here; the next test checks it.
    EXPECT_EQ(
        messages[1].rfind("Probleem openen database " + m_dir.string() + "\nOS foutmelding ", 0),
        0u);
}

TEST_F(TijdwensDatabaseTest, APathThatIsNoRegularFileFailsTheReadWithTheFileMessage) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        const std::string path = Path(std::string("db-") + std::to_string(static_cast<int>(kind)));
        ASSERT_TRUE(MakeNotAFile(kind, path));
        m_db.SetPath(path);
        m_db.SetToonMeldingen(true);
        m_ui.ui.Clear();
        // Starts as true, so a call that never ran cannot pass for a refused read.
        bool read = true;
        ASSERT_TRUE(ReturnsWithoutHanging(kind, path, [&] { read = m_db.ReadDatabase(); }));
        EXPECT_FALSE(read);
        ExpectEmptiedDefaults();
        // A folder and a file that is too large have their own error number; the other kinds share
        // EBADFD.
        const int error = kind == NotAFile::Folder         ? EISDIR
                          : kind == NotAFile::Sparse513MiB ? EFBIG
                                                           : EBADFD;
        EXPECT_EQ(m_ui.ui.Messages(),
                  (std::vector<std::string>{path, "Probleem openen database " + path +
                                                      "\nOS foutmelding " + std::to_string(error) +
                                                      "\n" + FileErrorText(error) +
                                                      "\nDe tijdwensen database is niet "
                                                      "ingelezen."}));
    }
    // The loop takes its expected text from FileErrorText itself, so the wording is checked
    // separately here.
    EXPECT_EQ(FileErrorText(EBADFD), "Het pad wijst niet naar een gewoon bestand.");
    EXPECT_EQ(FileErrorText(EFBIG), "Het bestand is te groot.");
}

TEST_F(TijdwensDatabaseTest, WritesTheFileItReadsByteForByte) {
    const std::string good = GoedBestand();
    WriteBytes(good);
    ASSERT_TRUE(m_db.ReadDatabase());
    // The old file is removed first, so the bytes compared below can only come from the write.
    fs::remove(m_db.GetPath());
    ASSERT_TRUE(m_db.WriteDatabase());
    EXPECT_EQ(ReadBytes(), good);
    EXPECT_TRUE(m_ui.ui.Messages().empty());

    // State 1 is written as "0"; and the count written is the records'.
    m_db.SetActive(false);
    // The count in memory came from the file and was 2; the writer must use the number of records,
    // or the next read would refuse the file because the count is wrong.
    m_db.FindOrAddDocent("GHI");
    ASSERT_TRUE(m_db.WriteDatabase());
    CTijdwensDatabase again;
    again.SetPath(m_db.GetPath());
    ASSERT_TRUE(again.ReadDatabase());
    EXPECT_EQ(again.GetState(), 1);
    ASSERT_EQ(again.GetDocentCount(), 3);
    EXPECT_EQ(again.GetDocentAantal(), 3);
    // The shape of the new record came from the frames and survives the round trip, weekend
    // included.
    EXPECT_EQ(again.GetDocent(2).GetDag(0).Get(), kMaandag);
    EXPECT_EQ(again.GetDocent(2).GetDag(5).Get(), std::string(25, 'X'));
}

TEST_F(TijdwensDatabaseTest, PathsWithLineBreaksAreNotWritten) {
    ASSERT_TRUE(ReadText(GoedBestand()));
    // Written as it is, this path would take two lines and shift everything after it. The writer
    // leaves the line empty instead, so the KQN path stays on its own line and the text can be
    // read back.
    m_db.SetLaatsteKqu("/home/x/a\nb.txt");
    m_db.SetLaatsteKqn("/home/x/school.kqn");
    const std::vector<std::string> lines = TextFile::SplitLines(Written());
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "/home/x/school.kqn");
    EXPECT_TRUE(ReadText(Written()));
}

// State 0 means there is no data, and an existing file must not be replaced by an empty one. The
// call still answers true, but without the message that something was written.
TEST_F(TijdwensDatabaseTest, StateZeroWritesNothing) {
    WriteBytes("old contents");
    m_db.SetToonMeldingen(true);
    EXPECT_TRUE(m_db.WriteDatabase());
    EXPECT_EQ(ReadBytes(), "old contents");
    EXPECT_TRUE(m_ui.ui.Messages().empty());
}

TEST_F(TijdwensDatabaseTest, WriteFailureIsAlwaysShownAndLeavesTheOldFile) {
    ASSERT_TRUE(ReadText(GoedBestand()));
    // Messages are still off in this test. A failed write is reported all the same, since
    // otherwise the loss would go unnoticed.
    m_db.SetPath(Path("missing-folder/vorn2.vdb"));
    EXPECT_FALSE(m_db.WriteDatabase());
    EXPECT_EQ(m_ui.ui.Messages(),
              std::vector<std::string>{"Probleem openen database " + m_db.GetPath() +
                                       "\nOS foutmelding 2\nHet bestand kon niet worden geladen."
                                       "\nDe tijdwensen database is niet weggeschreven."});

    // A folder in the way: the rename fails; the folder stays.
    m_db.SetPath(Path("folder"));
    fs::create_directories(Path("folder/inside"));
    m_ui.ui.Clear();
    EXPECT_FALSE(m_db.WriteDatabase());
    EXPECT_EQ(m_ui.ui.Messages().size(), 1u);
    EXPECT_TRUE(fs::is_directory(Path("folder/inside")));
    // The folder is the only entry left, so the failed write has also cleaned up its temporary
    // file.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    m_db.SetPath(Path("vorn2.vdb"));
    // Unlike a failure, a successful write speaks only when messages are on.
    m_db.SetToonMeldingen(true);
    m_ui.ui.Clear();
    EXPECT_TRUE(m_db.WriteDatabase());
    EXPECT_EQ(m_ui.ui.Messages(), std::vector<std::string>{"Database is weggeschreven"});
}

TEST_F(TijdwensDatabaseTest, WriterReportsASinkThatFails) {
    ASSERT_TRUE(ReadText(GoedBestand()));
    const std::size_t size = Written().size();
    // The sink gives out at the start, after one byte, halfway and just before the end. With size
    // - 1 only the last byte is lost, and even that must reach the return value.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, size / 2, size - 1}) {
        FailingSink sink(n);
        EXPECT_FALSE(m_db.WriteDatabase(sink)) << n;
    }
    // Room for exactly the whole text is enough, so the writer asks for nothing beyond it.
    FailingSink enough(size);
    EXPECT_TRUE(m_db.WriteDatabase(enough));
}

TEST_F(TijdwensDatabaseTest, ClearAndStateChanges) {
    ASSERT_TRUE(ReadText(GoedBestand()));
    // SetActive moves only between states 1 and 2 here; the records stay.
    m_db.SetActive(false);
    EXPECT_EQ(m_db.GetState(), 1);
    m_db.SetActive(true);
    EXPECT_EQ(m_db.GetState(), 2);

    m_db.GetDocent(0).SetMark(4);
    m_db.ResetMarks();
    EXPECT_EQ(m_db.GetDocent(0).GetMark(), 0);
    m_db.ComputeCounts();
    // DEF has no wishes: five days with 16 hours up to the end of the afternoon make 80, and two
    // parts a day make 10.
    EXPECT_EQ(m_db.GetDocent(1).GetVrijeUren(), 5 * 16);
    EXPECT_EQ(m_db.GetDocent(1).GetVrijeHalveDagen(), 10);
    // Hours 8..10 are wishes, 11 and 12 keep Monday morning free.
    EXPECT_EQ(m_db.GetDocent(0).GetVrijeHalveDagen(), 10);

    // Clear removes records, names and the frames of the days, but leaves the entered settings,
    // unlike a read that fails.
    m_db.Clear();
    EXPECT_EQ(m_db.GetState(), 0);
    EXPECT_EQ(m_db.GetDocentCount(), 0);
    EXPECT_TRUE(m_db.GetNamen().empty());
    EXPECT_EQ(m_db.GetDagIndeling(0).GetUren(), 0);
    // The settings entered stay for the import dialog.
    EXPECT_EQ(m_db.GetFrame(0), (CTijdwensDatabase::Frame{8, 12, 13, 16}));
    EXPECT_EQ(m_db.GetNiveau(), CTijdwensDatabase::kDagdeelNiveau);
}

TEST(TijdwensIniTest, PathAndMessagesComeFromTheIniFile) {
    const fs::path home =
        fs::temp_directory_path() / ("vorn2-tijdwens-ini-" + std::to_string(::getpid()));
    // Only removed, not made: the default path is worked out below while the folder does not
    // exist.
    fs::remove_all(home);
    ::setenv("VORN2_HOME", home.c_str(), 1);
    // The environment is set before the database exists, so the path can never come from the
    // user's own folder.
    CTijdwensDatabase db;

    db.ReadIniSettings(IniFile::FromString("[TIJDWENSEN]\r\nTOONMELDING=1\r\n"));
    EXPECT_EQ(db.GetPath(), home.string() + "/vorn2.vdb");
    EXPECT_TRUE(db.GetToonMeldingen());

    // Section and key are found whatever their case, and the quotes are not part of the path.
    // TOONMELDING is missing this time, which turns the messages off again instead of keeping the
    // earlier value.
    db.ReadIniSettings(IniFile::FromString("[tijdwensen]\r\ndatabase = \"/data/tw.vdb\"\r\n"));
    EXPECT_EQ(db.GetPath(), "/data/tw.vdb");
    EXPECT_FALSE(db.GetToonMeldingen());

    fs::create_directories(home);
    const std::string iniPath = (home / "vorn2.ini").string();
    // The temporary stream closes at the end of the statement, so the settings are in the file
    // before IniFile reads it.
    std::ofstream(iniPath) << "[TIJDWENSEN]\r\nDATABASE=school.vdb\r\n";
    db.ReadIniSettings(IniFile(iniPath));
    // A name without a folder becomes a full path, so it does not depend on the working directory.
    EXPECT_EQ(db.GetPath(), home.string() + "/school.vdb");

    ::unsetenv("VORN2_HOME");
    // The variable belongs to the whole process and is taken away first, so that later tests do
    // not point to this removed folder.
    fs::remove_all(home);
}

// System errors are first reduced to a cause number, and the text follows from that number. Errors
// without a cause of their own, such as EISDIR and EEXIST, fall under 1.
TEST(FileErrorTextTest, MapsSystemErrorsToTheirCause) {
    struct Case {
        int err, cause;
    } cases[] = {{0, 0},      {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {EMFILE, 4},
                 {ENFILE, 4}, {EACCES, 5},  {EPERM, 5},   {EROFS, 5},        {EBADF, 6},
                 {EIO, 10},   {ENOSPC, 13}, {EISDIR, 1},  {EEXIST, 1}};
    for (const Case& c : cases) EXPECT_EQ(FileExceptionCause(c.err), c.cause) << c.err;

    EXPECT_EQ(GetFileExceptionText(1, "x"), "De fout is onbekend.");
    EXPECT_EQ(GetFileExceptionText(11, "x"), "Het bestand is gelocked. Nog geladen in Zarvo?");
    EXPECT_EQ(GetFileExceptionText(14, "x"), "Het einde van het bestand is bereikt.");
    // For 0 and for 15, which have no text of their own, the second argument is returned.
    EXPECT_EQ(GetFileExceptionText(0, "x"), "x");
    EXPECT_EQ(GetFileExceptionText(15, "x"), "x");
    EXPECT_EQ(FileErrorText(0), "Geen extra melding");
    // Both steps together: ENOSPC becomes cause 13, and that gives this text.
    EXPECT_EQ(FileErrorText(ENOSPC), "De schijf is vol.");
}

}  // namespace
