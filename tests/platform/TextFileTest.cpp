/*
 * Runs TextFile over text in memory, over a sink and over real files. Reading is checked by
 * collecting pieces until the read call returns false; ReadLine drops the line end, while
 * ReadFixed keeps it as a single LF. Writing is checked through the bytes that arrive in the sink
 * or on disk. The mode test keeps to one path, which is written, appended to, updated in place,
 * read and emptied, so each step needs the result of the one before.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "support/FailingSink.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

// The loop ends when ReadLine returns false, and that last call must leave the string empty, not
// holding the line before.
std::vector<std::string> Lines(const std::string& text) {
    TextFile f = TextFile::FromText(text);
    std::vector<std::string> lines;
    std::string line;
    while (f.ReadLine(line)) lines.push_back(line);
    EXPECT_TRUE(line.empty());
    return lines;
}

std::vector<std::string> Chunks(const std::string& text, std::size_t maxChars) {
    TextFile f = TextFile::FromText(text);
    std::vector<std::string> chunks;
    std::string chunk;
    while (f.ReadFixed(chunk, maxChars)) chunks.push_back(chunk);
    return chunks;
}

using V = std::vector<std::string>;

TEST(TextFile, ReadLineStripsLineEndsAndKeepsTheLastLine) {
    struct Case {
        std::string text;
        V lines;
    };
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},  // last line without line end
        {"a\n", {"a"}},                  // no empty line after the last line end
        {"\n\r\n", {"", ""}},
        {"", {}},
        {"a\r\r\n", {"a\r"}},  // one CR only
        {"x\ry\n", {"x\ry"}},  // a lone CR is text
        {"a\nb\x1A"
         "c\n",
         {"a", "b"}},  // Ctrl-Z ends the text
        {"\xE9\xE9n\n", {"\xE9\xE9n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text), c.lines);
        if (c.text.find('\x1A') == std::string::npos) {
            EXPECT_EQ(TextFile::SplitLines(c.text), c.lines);
        }
    }
}

// A chunk ends after a line end or once it holds maxChars characters, whichever comes first. With
// 4, "abcdefgh" fills two chunks and its line end is left for a third; with 3, "ab\r\n" fits
// whole, as "ab\n".
TEST(TextFile, ReadFixedGivesTheOldFixedLengthChunks) {
    struct Case {
        std::string text;
        std::size_t maxChars;
        V chunks;
    };
    const Case cases[] = {
        {"abcdefgh\r\nij\n", 4, {"abcd", "efgh", "\n", "ij\n"}},  // exactly full: lone line end
        {"abcdefghi\nj", 4, {"abcd", "efgh", "i\n", "j"}},
        {"ab\r\ncd", 3, {"ab\n", "cd"}},  // CR LF counts as one character
        {"abc\r\n", 3, {"abc", "\n"}},
        {"a\rb\n", 10, {"a\rb\n"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Chunks(c.text, c.maxChars), c.chunks);
    }
}

TEST(TextFile, WritesCrLfForEveryLineFeed) {
    MemorySink sink;
    {
        // The writer's scope ends before the sink's bytes are compared, so anything written on
        // closing would count too.
        TextFile f(sink);
        EXPECT_TRUE(f.WriteLine("een\ttwee"));
        EXPECT_TRUE(f.Write("a\nb\n"));
        EXPECT_TRUE(f.Write("c\r\n"));  // as text mode did: the CR stays in front
        EXPECT_TRUE(f.WriteRaw("raw\n"));
        EXPECT_TRUE(f.WriteLine(""));
        std::string line;
        EXPECT_FALSE(f.ReadLine(line));
    }
    const std::string got(sink.bytes().begin(), sink.bytes().end());
    EXPECT_EQ(got, "een\ttwee\r\na\r\nb\r\nc\r\r\nraw\n\r\n");
}

TEST(TextFile, FailedSinkIsReported) {
    // Three of the bytes fit. The failure stays with the file: the later write and Close report it
    // as well.
    FailingSink sink(3);
    TextFile f(sink);
    EXPECT_FALSE(f.WriteLine("abcdef"));
    EXPECT_TRUE(f.failed());
    EXPECT_FALSE(f.WriteLine("x"));
    EXPECT_FALSE(f.Close());
}

TEST(TextFile, FileModes) {
    TempFolder dir;
    const std::string path = dir.File("test.txt");
    TextFile missing;
    EXPECT_FALSE(missing.Open(path, TextFile::Mode::Read));
    EXPECT_EQ(missing.errorNumber(), ENOENT);
    EXPECT_FALSE(missing.Open(path, TextFile::Mode::Update));  // must exist

    {
        TextFile w(path, TextFile::Mode::Write);
        ASSERT_TRUE(w.IsOpen());
        EXPECT_TRUE(w.WriteLine("abc"));
        EXPECT_TRUE(w.WriteLine("def"));
        EXPECT_TRUE(w.Close());
    }
    {
        TextFile a(path, TextFile::Mode::Append);
        // No Close here: the end of the scope has to bring the bytes to disk before they are
        // compared.
        EXPECT_TRUE(a.Write("ghi"));
    }
    EXPECT_EQ(TempFolder::Get(path), "abc\r\ndef\r\nghi");
    {
        // Update: reads and writes from the start, in place.
        TextFile u(path, TextFile::Mode::Update);
        std::string line;
        ASSERT_TRUE(u.ReadLine(line));
        EXPECT_EQ(line, "abc");
        // The first ReadLine used bytes 0 to 4, CR LF included, so XY replaces "de" at 5 and 6 and
        // the next read starts at the "f".
        EXPECT_TRUE(u.WriteRaw("XY"));
        ASSERT_TRUE(u.ReadLine(line));
        EXPECT_EQ(line, "f");
    }
    EXPECT_EQ(TempFolder::Get(path), "abc\r\nXYf\r\nghi");
    {
        TextFile r(path, TextFile::Mode::Read);
        // The refused write must not disturb reading: all three lines still follow.
        EXPECT_FALSE(r.WriteLine("nee"));
        std::string line;
        V lines;
        while (r.ReadLine(line)) lines.push_back(line);
        EXPECT_EQ(lines, (V{"abc", "XYf", "ghi"}));
    }
    {
        TextFile w(path, TextFile::Mode::Write);  // empties the file
    }
    EXPECT_EQ(TempFolder::Get(path), "");
}

TEST(TextFile, ReadingRefusesWhatIsNoRegularFile) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder dir;
        const std::string path = dir.File("docent.kqc");
        ASSERT_TRUE(MakeNotAFile(kind, path));
        TextFile file;
        // Starts as true, so that the check below passes only if Open ran and returned false.
        bool opened = true;
        ASSERT_TRUE(ReturnsWithoutHanging(kind, path,
                                          [&] { opened = file.Open(path, TextFile::Mode::Read); }));
        EXPECT_FALSE(opened);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_TRUE(file.errorNumber() == EBADFD || file.errorNumber() == EISDIR ||
                    file.errorNumber() == EFBIG)
            << file.errorNumber();
    }
}

}  // namespace
