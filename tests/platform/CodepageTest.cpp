#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Codepage.h"

namespace {

std::string AllBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

TEST(Codepage, EveryByteSurvivesUtf8AndUtf16) {
    const std::string all = AllBytes();
    EXPECT_EQ(Codepage::FromUtf8(Codepage::ToUtf8(all)), all);
    EXPECT_EQ(Codepage::FromUtf16(Codepage::ToUtf16(all)), all);

    // No two bytes share a character, or one of them could not come back.
    const std::u16string wide = Codepage::ToUtf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(std::set<char16_t>(wide.begin(), wide.end()).size(), 256u);
}

TEST(Codepage, HighRangeFollowsTheTable) {
    struct Case {
        unsigned char byte;
        char16_t code;
        const char* utf8;
    };
    const Case cases[] = {
        {0x80, 0x20AC, "\xE2\x82\xAC"},  // euro sign
        {0x81, 0x0081, "\xC2\x81"},      // undefined: its own C1 control
        {0x8A, 0x0160, "\xC5\xA0"},      // S caron
        {0x8D, 0x008D, "\xC2\x8D"},     {0x8F, 0x008F, "\xC2\x8F"},     {0x90, 0x0090, "\xC2\x90"},
        {0x93, 0x201C, "\xE2\x80\x9C"}, {0x99, 0x2122, "\xE2\x84\xA2"}, {0x9D, 0x009D, "\xC2\x9D"},
        {0x9F, 0x0178, "\xC5\xB8"},  // Y diaeresis
        {0xA0, 0x00A0, "\xC2\xA0"},     {0xE9, 0x00E9, "\xC3\xA9"},     {0xFF, 0x00FF, "\xC3\xBF"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Codepage::ToUtf16(byte), std::u16string(1, c.code));
        EXPECT_EQ(Codepage::ToUtf8(byte), c.utf8);
        EXPECT_EQ(Codepage::FromUtf8(c.utf8), byte);
    }
}

TEST(Codepage, IllFormedOrUnmappableUtf8GivesQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xC3", "?"},  // cut short at the end
        {"\xE2\x82"
         "A",
         "?A"},                        // cut short before a character
        {"\xC0\xAF", "??"},            // overlong '/'
        {"\xE0\x80\xAF", "???"},       // overlong in three bytes
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
        {"\x80"
         "a\xBF",
         "?a?"},  // stray continuation bytes
        {"\xFF\xFE", "??"},
        {"\xCE\xA9", "?"},          // Greek Omega: no byte for it
        {"\xF0\x9F\x98\x80", "?"},  // outside the basic plane
        {"\xC2\x80", "?"},          // U+0080 has no byte: 0x80 is the euro
        {"\xE2\x80\x94\xE2\x80\x93", "\x97\x96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Codepage::FromUtf8(c.utf8), c.cp1252);
    }
}

TEST(Codepage, Utf16SurrogatesGiveOneQuestionMarkPerCharacter) {
    EXPECT_EQ(Codepage::FromUtf16(u"a\xD83D\xDE00z"), "a?z");  // a pair: one character
    EXPECT_EQ(Codepage::FromUtf16(u"\xD800"
                                  "b"),
              "?b");                                 // lone high surrogate
    EXPECT_EQ(Codepage::FromUtf16(u"\xDC00"), "?");  // lone low surrogate
    EXPECT_EQ(Codepage::FromUtf16(u"\x20AC\x0152"), "\x80\x8C");
}

}  // namespace
