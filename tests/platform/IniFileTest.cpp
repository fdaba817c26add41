#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/IniFile.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

struct ReadCase {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // with default "<def>"
};

// The old profile rules, one case each.
const ReadCase kReadCases[] = {
    {"[HACK]\r\nNOWINDOW=1\r\n", "HACK", "NOWINDOW", "1"},
    {"[hack]\nnowindow=1\n", "HACK", "NoWindow", "1"},  // names ignore case
    {"[\xC9\xE9n]\nK=x\n", "\xE9\xC9N", "k", "x"},      // so do accented letters
    {"[S]\nK =  a b \t\n", "S", "K", "a b"},            // value trimmed
    {"  [ S ]  rest\n\t K\t= v\n", "S", "K", "v"},      // header and key trimmed
    {"[S]\nK=\" a \"\n", "S", "K", " a "},              // one pair of quotes removed
    {"[S]\nK='x'\n", "S", "K", "x"},
    {"[S]\nK=\"\"x\"\"\n", "S", "K", "\"x\""},    // only one pair
    {"[S]\nK=\"x'\n", "S", "K", "\"x'"},          // quotes must match
    {"[S]\nK=\"\n", "S", "K", "\""},              // a lone quote stays
    {"[S]\nK=\n", "S", "K", ""},                  // empty, not the default
    {"[S]\nK=1\nK=2\n", "S", "K", "1"},           // first duplicate wins
    {"[S]\nA=1\n[S]\nK=2\n", "S", "K", "<def>"},  // only the first section counts
    {"[A]\nK=1\n[B]\nX=2\n", "B", "K", "<def>"},  // keys stay in their section
    {"K=1\n[S]\n", "S", "K", "<def>"},            // before any section
    {"[S]\n;K=1\n", "S", "K", "<def>"},           // comment line
    {"[S]\nK=1 ; not a comment\n", "S", "K", "1 ; not a comment"},
    {"[S]\nK\n", "S", "K", "<def>"},                // no '='
    {"[S]\nK=a=b\n", "S", "K", "a=b"},              // the first '=' splits
    {"[S]\r\nK=v\r\n", "S", "K", "v"},              // CR stripped
    {"[S]\nK=v", "S", "K", "v"},                    // last line without line end
    {"\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},      // byte-order mark
    {"[S\nK=v\n", "S", "K", "<def>"},               // broken header
    {"[S]\nK=\xE9\xE9n\n", "S", "K", "\xE9\xE9n"},  // bytes as they stand
    {"", "S", "K", "<def>"},
};

TEST(IniFile, ReadsWithTheProfileRules) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IniFile::FromString(c.text).GetString(c.section, c.key, "<def>"), c.expected);
    }
}

TEST(IniFile, GetStringCutsToTheOldBufferLength) {
    const IniFile ini = IniFile::FromString("[S]\nK=abcdef\n");
    EXPECT_EQ(ini.GetString("S", "K", "", 4), "abcd");
    EXPECT_EQ(ini.GetString("S", "MISSING", "123456", 4), "1234");
}

TEST(IniFile, GetIntLikeGetPrivateProfileInt) {
    struct Case {
        const char* value;  // nullptr: key absent
        int expected;       // with default 77
    };
    const Case cases[] = {
        {nullptr, 77},
        {"", 77},
        {"\"\"", 77},
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"55zz", 55},
        {"3.7", 3},
        {"1e3", 1},
        {"abc", 0},
        {"- 5", 0},
        {"\"42\"", 42},
        {"0x1F", 31},
        {"0x", 0},
        {"007", 7},
        {"4294967295", -1},
        {"2147483648", INT_MIN},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        const std::string text = c.value ? std::string("[S]\nK=") + c.value + "\n" : "[S]\n";
        EXPECT_EQ(IniFile::FromString(text).GetInt("S", "K", 77), c.expected);
    }
}

struct WriteCase {
    const char* before;
    const char* section;
    const char* key;
    std::optional<const char*> value;
    const char* after;
};

const WriteCase kWriteCases[] = {
    // In place, every other line kept as it stands.
    {"; top\n[A]\nX = 1\nK = old\n\n[B]\nK=b\n", "A", "K", "new",
     "; top\r\n[A]\r\nX = 1\r\nK=new\r\n\r\n[B]\r\nK=b\r\n"},
    // The key keeps the spelling the file has.
    {"[a]\nkey=1\n", "A", "KEY", "2", "[a]\r\nkey=2\r\n"},
    // A new key after the section's last line, before the blank line.
    {"[A]\nX=1\n\n[B]\nY=2\n", "A", "K", "v", "[A]\r\nX=1\r\nK=v\r\n\r\n[B]\r\nY=2\r\n"},
    {"[A]\n", "A", "K", "v", "[A]\r\nK=v\r\n"},
    // A new section at the end, after a blank line.
    {"[A]\nX=1", "NEW", "K", "v", "[A]\r\nX=1\r\n\r\n[NEW]\r\nK=v\r\n"},
    {"", "NEW", "K", "v", "[NEW]\r\nK=v\r\n"},
    // Only the first duplicate is rewritten; the second stays unread.
    {"[A]\nK=1\nK=2\n", "A", "K", "3", "[A]\r\nK=3\r\nK=2\r\n"},
    // Values the reading rules would change are quoted.
    {"[A]\n", "A", "K", " padded ", "[A]\r\nK=\" padded \"\r\n"},
    {"[A]\n", "A", "K", "\"q\"", "[A]\r\nK=\"\"q\"\"\r\n"},
    {"[A]\n", "A", "K", "", "[A]\r\nK=\r\n"},
    // Only the file's first bytes can be a byte-order mark.
    {"\xEF\xBB\xBF[A]\n", "A", "\xEF\xBB\xBFK", "v", "[A]\r\n\xEF\xBB\xBFK=v\r\n"},
    // Removal takes every entry of the key, in that section only.
    {"[A]\nK=1\nX=2\nk=3\n[B]\nK=4\n", "A", "K", std::nullopt, "[A]\r\nX=2\r\n[B]\r\nK=4\r\n"},
    {"[A]\nX=2\n", "A", "K", std::nullopt, "[A]\r\nX=2\r\n"},
    {"[A]\nX=2\n", "B", "K", std::nullopt, "[A]\r\nX=2\r\n"},
};

TEST(IniFile, WritesChangeOnlyTheLineConcerned) {
    for (const WriteCase& c : kWriteCases) {
        SCOPED_TRACE(std::string(c.before) + " <- " + c.key);
        IniFile ini = IniFile::FromString(c.before);
        std::optional<std::string_view> value;
        if (c.value) value = *c.value;
        ASSERT_TRUE(ini.WriteString(c.section, c.key, value));
        EXPECT_EQ(ini.ToString(), c.after);
        // What was written reads back as it was given.
        const IniFile reread = IniFile::FromString(ini.ToString());
        EXPECT_EQ(reread.GetString(c.section, c.key, "<none>"), c.value ? *c.value : "<none>");
    }
}

TEST(IniFile, RefusesWhatCannotBeStored) {
    const char* text = "[A]\nK=1\n";
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"A", "K", "two\nlines"}, {"A", "K", "cr\r"}, {"A", "K=X", "v"}, {"A", ";K", "v"},
        {"A", "[K", "v"},         {"A", "", "v"},     {"A", " K", "v"},  {"A]", "K", "v"},
        {"", "K", "v"},           {"A\nB", "K", "v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + c.value);
        IniFile ini = IniFile::FromString(text);
        EXPECT_FALSE(ini.WriteString(c.section, c.key, std::string_view(c.value)));
        EXPECT_EQ(ini.ToString(), "[A]\r\nK=1\r\n");
    }
}

TEST(IniFile, FileWritesAreSeenByOtherInstancesAndKeepTheRest) {
    TempFolder dir;
    const std::string path = dir.File("vorn2.ini");
    TempFolder::Put(path, "; instellingen\n[INDELER]\nWACHTTIJD=500\n");
    ::chmod(path.c_str(), 0640);

    IniFile reader(path);
    EXPECT_EQ(reader.GetInt("INDELER", "WACHTTIJD", 1000), 500);

    IniFile writer(path);
    ASSERT_TRUE(writer.WriteInt("INDELER", "WACHTTIJD", -250));
    ASSERT_TRUE(writer.WriteString("INTERFACE", "FILE", std::string_view("C:\\x\xE9.txt")));
    EXPECT_EQ(TempFolder::Get(path),
              "; instellingen\r\n[INDELER]\r\nWACHTTIJD=-250\r\n\r\n[INTERFACE]\r\n"
              "FILE=C:\\x\xE9.txt\r\n");
    // The reader sees the new file without being told.
    EXPECT_EQ(reader.GetInt("INDELER", "WACHTTIJD", 1000), -250);
    EXPECT_EQ(reader.GetString("INTERFACE", "FILE"), "C:\\x\xE9.txt");

    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Count(), 1u);  // no temporary file left
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite) {
    TempFolder dir;
    const std::string path = dir.File("nieuw.ini");
    IniFile ini(path);
    EXPECT_EQ(ini.GetInt("HACK", "NOWINDOW", 0), 0);
    ASSERT_TRUE(ini.WriteInt("HACK", "NOWINDOW", 1));
    EXPECT_EQ(TempFolder::Get(path), "[HACK]\r\nNOWINDOW=1\r\n");
}

TEST(IniFile, FailedWriteIsReportedAndChangesNothing) {
    TempFolder dir;
    IniFile noFolder(dir.File("ontbreekt/vorn2.ini"));
    EXPECT_FALSE(noFolder.WriteString("S", "K", std::string_view("v")));
    EXPECT_NE(noFolder.errorNumber(), 0);
    EXPECT_EQ(noFolder.GetString("S", "K", "<def>"), "<def>");

    // A path that exists but cannot be read is never replaced by one key.
    const std::string folderPath = dir.File("map.ini");
    ASSERT_EQ(::mkdir(folderPath.c_str(), 0755), 0);
    TempFolder::Put(folderPath + "/inhoud", "x");
    IniFile unreadable(folderPath);
    EXPECT_FALSE(unreadable.WriteString("S", "K", std::string_view("v")));
    EXPECT_EQ(TempFolder::Get(folderPath + "/inhoud"), "x");
}

TEST(IniFile, APathThatIsNoRegularFileReadsTheDefaultsAndIsNotWritten) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder dir;
        const std::string path = dir.File("vorn2.ini");
        ASSERT_TRUE(MakeNotAFile(kind, path));
        const std::string entry = EntryOf(path);
        IniFile ini(path);
        int value = 0;
        ASSERT_TRUE(ReturnsWithoutHanging(kind, path, [&] { value = ini.GetInt("S", "K", 7); }));
        EXPECT_EQ(value, 7);
        EXPECT_NE(ini.errorNumber(), 0);
        EXPECT_FALSE(ini.WriteInt("S", "K", 1));
        EXPECT_EQ(EntryOf(path), entry);
    }
}

}  // namespace
