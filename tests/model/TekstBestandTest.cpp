/*
 * Checks how CTekstBestand opens, reads and writes files byte for byte, and how the helpers for
 * separated fields cut, detect and clean text. The file tests share a fixture with a folder per
 * test; they write raw bytes with plain streams and read them through the class, or the other way
 * round, so a mistake in one direction is not cancelled by the other. The constructor takes a
 * path, then a read flag and an update flag; with both false it makes a new, empty file. The field
 * helpers need no disk and run through tables of cases.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/TekstBestand.h"
#include "support/SpecialFiles.h"

namespace {

namespace fs = std::filesystem;

class TekstBestandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test runs that overlap out of each other's folder.
        m_dir = fs::temp_directory_path() /
                ("vorn2-tekstbestand-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off can leave the folder behind, and old files would upset the checks
        // that a file does not exist.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller opens it. Binary mode leaves CR and LF as given.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The end shows only after a ReadLine that found nothing, so the flag is tested before the
    // line is stored. For "een\r\n" the first call gives "een"; the second raises the flag and the
    // result stays at one line.
    static std::vector<std::string> ReadAll(CTekstBestand& file) {
        std::vector<std::string> lines;
        std::string line;
        for (;;) {
            file.ReadLine(line);
            if (file.IsEof()) break;
            lines.push_back(line);
        }
        // The read that meets the end must also clear the string, or the previous line would still
        // be in it.
        EXPECT_EQ(line, "");
        return lines;
    }

    fs::path m_dir;
};

TEST_F(TekstBestandTest, WritesLineFeedsAsCrLfAndAddsNoLineEnd) {
    {
        CTekstBestand file(Path("uit.txt"), false, false);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_FALSE(file.IsReadMode());
        // No line end is added, so the c of the next call lands directly behind this b.
        file.WriteLine("a\nb");
        // As a text-mode file does: every LF gets its CR, also one after a
        // CR, so the bytes do not depend on how the text was cut into calls.
        file.WriteString("c\xE9\n\nd\r\n");
        // CR and LF come in separate calls here and still give CR CR LF, the same as the d line
        // above in one call.
        file.WriteString("e\r");
        file.WriteString("\n");
        file.WriteLine("");
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadBytes("uit.txt"), "a\r\nbc\xE9\r\n\r\nd\r\r\ne\r\r\n");
}

TEST_F(TekstBestandTest, WritingEmptiesAnExistingFile) {
    WriteBytes("uit.txt", "oude inhoud\r\n");
    { CTekstBestand file(Path("uit.txt"), false, false); }
    EXPECT_EQ(ReadBytes("uit.txt"), "");
}

TEST_F(TekstBestandTest, ReadsLinesWithoutLineEnds) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A lone LF is one empty line, while a file of zero bytes has no lines at all.
    const Case cases[] = {
        {"een\r\ntwee\n\r\nlaatste", {"een", "twee", "", "laatste"}},  // last line kept
        {"een\r\n", {"een"}},
        {"\n", {""}},
        {"", {}},
        {"\xE9\xE9n\tx\r\n", {"\xE9\xE9n\tx"}},
        {"a\rb\r\n", {"a\rb"}},  // only the CR of a line end goes
    };
    for (const Case& c : cases) {
        WriteBytes("in.txt", c.bytes);
        CTekstBestand file(Path("in.txt"), true, false);
        ASSERT_TRUE(file.IsOpen());
        EXPECT_TRUE(file.IsReadMode());
        EXPECT_EQ(ReadAll(file), c.lines) << c.bytes;
    }
}

TEST_F(TekstBestandTest, TryReadLineAnswersAndLeavesEofAlone) {
    WriteBytes("in.txt", "x\r\n");
    CTekstBestand file(Path("in.txt"), true, false);
    std::string line;
    EXPECT_TRUE(file.TryReadLine(line));
    EXPECT_EQ(line, "x");
    // Old text in the string shows that the failing call clears it itself.
    line = "oud";
    EXPECT_FALSE(file.TryReadLine(line));
    EXPECT_EQ(line, "");
    // Only ReadLine raises the flag, so a loop around TryReadLine has to stop on its answer and
    // not on IsEof.
    EXPECT_FALSE(file.IsEof());
    file.ReadLine(line);
    EXPECT_TRUE(file.IsEof());
}

TEST_F(TekstBestandTest, UpdateNeedsAnExistingFileAndKeepsItsContent) {
    {
        CTekstBestand missing(Path("nieuw.txt"), false, true);
        EXPECT_FALSE(missing.IsOpen());
    }
    EXPECT_FALSE(fs::exists(Path("nieuw.txt")));

    WriteBytes("bij.txt", "abc\r\ndef\r\n");
    {
        CTekstBestand file(Path("bij.txt"), false, true);
        ASSERT_TRUE(file.IsOpen());
        std::string line;
        file.ReadLine(line);
        EXPECT_EQ(line, "abc");
        file.WriteString("XYZ");  // overwrites in place after the line read
        // After "abc\r\n" the position is 5, so XYZ covered bytes 5 to 7, where def stood. Reading
        // goes on at byte 8 without a seek by the caller.
        file.ReadLine(line);
        EXPECT_EQ(line, "");
        EXPECT_FALSE(file.IsEof());  // the CR LF after XYZ is still a line end
    }
    EXPECT_EQ(ReadBytes("bij.txt"), "abc\r\nXYZ\r\n");
}

TEST_F(TekstBestandTest, FileThatFailedToOpenIsHarmless) {
    const std::string nowhere = Path("geen/map/hier.txt");
    // The folder geen/map does not exist, so reading, creating and updating all fail to open.
    for (auto [read, update] : {std::pair{true, false}, {false, false}, {false, true}}) {
        CTekstBestand file(nowhere, read, update);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetPath(), nowhere);
        file.WriteLine("weg\n");
        file.WriteString("weg");
        std::string line = "oud";
        EXPECT_FALSE(file.TryReadLine(line));
        EXPECT_EQ(line, "");
        EXPECT_FALSE(file.IsEof());
        // ReadLine raises the flag even without an open file, so a loop that waits for IsEof still
        // ends.
        file.ReadLine(line);
        EXPECT_TRUE(file.IsEof());
        EXPECT_FALSE(file.Close());
    }
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST_F(TekstBestandTest, ReadingRefusesWhatIsNoRegularFile) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        const std::string path = Path(std::string("in-") + std::to_string(static_cast<int>(kind)));
        ASSERT_TRUE(MakeNotAFile(kind, path));
        // These start values fail the checks below, so a body that never ran cannot pass.
        bool open = true;
        int error = 0;
        ASSERT_TRUE(ReturnsWithoutHanging(kind, path, [&] {
            CTekstBestand file(path, true, false);
            open = file.IsOpen();
            error = file.GetErrorNumber();
        }));
        EXPECT_FALSE(open);
        EXPECT_TRUE(error == EBADFD || error == EISDIR || error == EFBIG) << error;
    }
}

TEST(VeldSplitserTest, CutsAtEverySeparator) {
    struct Case {
        const char* text;
        char separator;
        std::vector<std::string> fields;
    };
    // Each separator ends one field and starts the next, so n separators give n + 1 fields: "a,"
    // has two. Empty text is the exception with none.
    const Case cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"a,", ',', {"a", ""}},
        {",", ',', {"", ""}},
        {",a", ',', {"", "a"}},
        {"", ',', {}},
        {"abc", ',', {"abc"}},
        {" a ;\"b;c\"", ';', {" a ", "\"b", "c\""}},  // no trimming, quotes mean nothing
        {"1\t2\t", '\t', {"1", "2", ""}},
    };
    for (const Case& c : cases) {
        // Both constructors, from a C string and from a std::string, must cut alike.
        for (const CVeldSplitser& s : {CVeldSplitser(c.text, c.separator),
                                       CVeldSplitser(std::string(c.text), c.separator)}) {
            std::vector<std::string> fields;
            for (int32_t i = 0; i < s.GetCount(); ++i) fields.push_back(s.GetField(i));
            EXPECT_EQ(fields, c.fields) << '"' << c.text << '"';
        }
    }
    // A null pointer counts as empty text.
    EXPECT_EQ(CVeldSplitser(nullptr, ',').GetCount(), 0);
}

TEST(VeldSplitserTest, FieldOutsideTheRangeIsEmpty) {
    CVeldSplitser s("a,b", ',');
    EXPECT_EQ(s.GetField(-1), "");
    EXPECT_EQ(s.GetField(2), "");
    EXPECT_EQ(s.GetField(INT32_MIN), "");
    EXPECT_EQ(CVeldSplitser("", ',').GetField(0), "");
}

TEST(TekstVeldTest, DetectSeparator) {
    struct Case {
        std::string line;
        int32_t expected;
        char answer;
    };
    // A separator whose count equals the expected number wins; only if there is none does the
    // first with a higher count win, and otherwise the answer is 0. Ties go by a fixed order in
    // which the tab comes before the comma and the semicolon before the comma: "a,b;c" with 1
    // expected gives the semicolon.
    const Case cases[] = {
        {"a\tb\tc\td\te,f,g,h,i", 4, '\t'},  // equal counts: the first in order
        {"a\tb\tc\td\te,f,g,h,i", 2, '\t'},  // none equal: the first greater
        {"a;b;c;d", 5, 0},                   // none equal, none greater
        {"a,b,c:d", 1, ':'},                 // an equal count beats a greater one
        {"a,b;c", 1, ';'},
        {"a:b:c", 2, ':'},
        {"abc", 0, '\t'},  // no separators at all equals an expected 0
        {"", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectSeparator(c.line, c.expected), c.answer) << c.line << " / " << c.expected;
}

TEST(TekstVeldTest, CleanFieldAndCountChar) {
    // Quotes turn into spaces before the ends are trimmed. That is why a quote inside a word
    // leaves a space, while those around Jansen vanish together with the blanks outside them.
    const std::pair<std::string, std::string> cases[] = {
        {"  \"Jansen\"  ", "Jansen"},
        {"\t\"van Dijk\"\r\n", "van Dijk"},
        {"a\"b", "a b"},
        {"\"\"", ""},
        {"", ""},
        {"\xA0x\xA0", "\xA0x\xA0"},  // a no-break space is not white space
    };
    for (const auto& [in, out] : cases) {
        std::string field = in;
        CleanField(field);
        EXPECT_EQ(field, out) << in;
    }
    EXPECT_EQ(CountChar("a;b;;c", ';'), 3);
    EXPECT_EQ(CountChar("", ';'), 0);
    EXPECT_EQ(CountChar("\xE9\xE9n", '\xE9'), 2);
}

}  // namespace
