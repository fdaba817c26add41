/*
 * Pins down the exact results of the text helpers: filling templates, converting numbers both
 * ways, changing line ends, splitting, digit characters and amounts in hundredths. Most tests are
 * tables of input and expected text, chosen around limits such as INT_MIN, empty input and
 * rounding halves. The number tests also guard against the process locale, because a decimal comma
 * must not get into the results. Lists come back in CSortArray, which Items turns into a vector
 * for comparison.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "model/TekstHulp.h"

namespace {

// A vector can be compared in one step and is printed in full when a check fails.
std::vector<std::string> Items(const CSortArray<std::string>& list) {
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(TekstHulpTest, FillPlaceholders) {
    struct Case {
        std::string templ;
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {"zonder plaatsen", {"x"}, "zonder plaatsen"},
        {"", {"x"}, ""},
        {"a%%b", {}, "ab"},                      // missing argument disappears
        {"%%%", {"X"}, "X%"},                    // first two characters only
        {"%%%%", {"x", "y"}, "xy"},              // adjacent places
        {"<%%|%%>", {"a%%b", "c"}, "<a%%b|c>"},  // inserted text is not searched
        {"%%", {"%"}, "%"},
        {"%d %s %%", {"1"}, "%d %s 1"},  // never a printf format
        {"%%-%%-%%", {"", "2"}, "-2-"},
    };
    for (const Case& c : cases) {
        // Views that get no argument stay empty, which is how a missing argument looks to
        // FillPlaceholders. The views point into c.args, which outlives the call.
        std::string_view a[10];
        for (std::size_t i = 0; i < c.args.size(); ++i) a[i] = c.args[i];
        EXPECT_EQ(
            FillPlaceholders(c.templ, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]),
            c.expected)
            << c.templ;
    }
}

TEST(TekstHulpTest, FillPlaceholdersGivesTheTenthArgumentToEveryLaterPlace) {
    std::string templ;
    // Twelve places for ten arguments: places 11 and 12 repeat the tenth.
    for (int i = 0; i < 12; ++i) templ += "%%,";
    EXPECT_EQ(FillPlaceholders(templ, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"),
              "1,2,3,4,5,6,7,8,9,10,10,10,");
}

TEST(TekstHulpTest, IntToString) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(42), "42");
    EXPECT_EQ(IntToString(-7), "-7");
    EXPECT_EQ(IntToString(1234567), "1234567");  // no grouping whatever the locale
    EXPECT_EQ(IntToString(INT_MAX), "2147483647");
    EXPECT_EQ(IntToString(INT_MIN), "-2147483648");
}

// Leading white space, one sign and then digits are read, up to the first other character; without
// digits the answer is 0. Unlike atoi, whose result is undefined for numbers that do not fit,
// values out of range stop at INT_MAX or INT_MIN. The length of the text is no measure for that:
// many leading zeros before 12 still give 12.
TEST(TekstHulpTest, StringToIntFollowsAtoiAndClamps) {
    struct Case {
        std::string text;
        int expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  42x", 42},
        {"\t\n\v\f\r-17", -17},
        {"+5", 5},
        {"+-5", 0},
        {"- 5", 0},
        {"007", 7},
        {"12 34", 12},
        {"\xA0"
         "5",
         0},  // a non-breaking space is no white space
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
        {"0000000000000000000000012", 12},
    };
    for (const Case& c : cases) EXPECT_EQ(StringToInt(c.text), c.expected) << c.text;
}

TEST(TekstHulpTest, LineEnds) {
    EXPECT_EQ(CrLf(), "\r\n");
    // Each LF gets a CR without a look at what stands before it, so text that already has CR LF
    // ends up with CR CR LF. Convert only once.
    EXPECT_EQ(LfToCrLf("a\nb\r\nc\n\n"), "a\r\nb\r\r\nc\r\n\r\n");
    EXPECT_EQ(LfToCrLf(""), "");
    // Only a CR directly before an LF goes. Of CR CR LF one CR stays, and so does the lone CR
    // between b and c.
    EXPECT_EQ(CrLfToLf("a\r\nb\rc\r\r\n\n"), "a\nb\rc\r\n\n");
    EXPECT_EQ(CrLfToLf("\r"), "\r");
    // The way there and back is exact for text with bare LF.
    EXPECT_EQ(CrLfToLf(LfToCrLf("x\ny\n")), "x\ny\n");
}

TEST(TekstHulpTest, SplitString) {
    struct Case {
        std::string text;
        char sep;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a;;b;", ';', {"a", "", "b", ""}},
        {"", ';', {}},
        {"abc", ';', {"abc"}},
        {";", ';', {"", ""}},
        {"a\tb", '\t', {"a", "b"}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, because SplitString adds to what is there, as the check
        // after the loop shows.
        CSortArray<std::string> list;
        SplitString(c.text, list, c.sep);
        EXPECT_EQ(Items(list), c.pieces) << c.text;
    }
    CSortArray<std::string> list;
    list.Add("eerst");
    SplitString("x,y", list, ',');
    EXPECT_EQ(Items(list), (std::vector<std::string>{"eerst", "x", "y"}));
}

// With -1 decimals only the digits needed are given, so 12.0 becomes "12". More than 9 decimals
// are cut back to 9. The exact halves 2.5 and 0.125 go to the even digit, "2" and "0.12". Width is
// a minimum filled with spaces on the left; it never shortens the number, and a negative width
// adds nothing.
TEST(TekstHulpTest, DoubleToString) {
    struct Case {
        double value;
        int decimals, width;
        std::string expected;
    } cases[] = {
        {2.5, -1, 6, "   2.5"},     {1.0, 12, 0, "1.000000000"}, {12.5, -1, 0, "12.5"},
        {12.0, -1, 0, "12"},        {0.0, -1, 0, "0"},           {3.14, -1, 0, "3.14"},
        {100.0, -1, 0, "100"},      {3.14159, 2, 0, "3.14"},     {2.5, 0, 0, "2"},
        {0.125, 2, 0, "0.12"},      {-1.5, 1, 6, "  -1.5"},      {123456.0, 1, 3, "123456.0"},
        {0.5, 9, 0, "0.500000000"}, {7.0, 3, -4, "7.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToString(c.value, c.decimals, c.width), c.expected)
            << c.value << " " << c.decimals << " " << c.width;
}

TEST(TekstHulpTest, DoubleToStringOfHugeValuesIsComplete) {
    const std::string text = DoubleToString(1e308, 9, 0);
    // 1e308 has 309 digits before the point, then come the point and 9 decimals, 319 characters in
    // all. A short fixed buffer would cut this off.
    ASSERT_EQ(text.size(), 309u + 1 + 9);
    EXPECT_EQ(text.substr(0, 3), "100");
    EXPECT_EQ(text.substr(309), ".000000000");
    // Sign, 309 digits, point and 9 decimals make 320 characters; the width fills them up to 400.
    EXPECT_EQ(DoubleToString(-1e308, 12, 400).size(), 400u);
}

// The test main selects nl_NL.UTF-8 when the machine has it; without it the
// number tests above prove nothing about the locale, so say so.
TEST(TekstHulpTest, NumbersIgnoreACommaLocale) {
    char probe[8];
    // snprintf follows the locale of the process, so its own output tells whether a decimal comma
    // is in force.
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    if (std::string(probe) != "2,5") GTEST_SKIP() << "no decimal-comma locale installed";
    EXPECT_EQ(DoubleToString(2.5, 1, 0), "2.5");
    EXPECT_EQ(DoubleToString(1234.5, -1, 0), "1234.5");
    EXPECT_EQ(FloatToString(0.5f, 2, 0), "0.50");
    // The comma ends the number here too and is not taken as a decimal sign.
    EXPECT_EQ(StringToInt("1,5"), 1);
}

TEST(TekstHulpTest, FloatToStringWidensToDouble) {
    // The float nearest to 0.1 is about 0.10000000149, and nine decimals make that visible.
    EXPECT_EQ(FloatToString(0.1f, 9, 0), "0.100000001");
    EXPECT_EQ(FloatToString(2.5f, -1, 4), " 2.5");
}

TEST(TekstHulpTest, DigitsRoundTripOverAllSixtyTwo) {
    // Digits, capitals and small letters follow each other, so '9' is 9, 'A' is 10, 'Z' is 35, 'a'
    // is 36 and 'z' is 61.
    const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ASSERT_EQ(digits.size(), 62u);
    for (int d = 0; d < 62; ++d) {
        EXPECT_EQ(DigitToChar(d), digits[d]) << d;
        EXPECT_EQ(CharToDigit(digits[d]), d) << d;
    }
    EXPECT_EQ(DigitToChar(-1), '?');
    EXPECT_EQ(DigitToChar(62), '?');
}

// Every other byte, the high ones included, gives a value above every line
// number, so a caller's upper-bound check rejects it.
TEST(TekstHulpTest, CharToDigitRejectsEveryOtherByte) {
    for (int b = 0; b < 256; ++b) {
        // Where char is signed, bytes from 128 up become negative here; they must be rejected and
        // not used as an index.
        const char c = static_cast<char>(b);
        const bool digit =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!digit) {
            EXPECT_EQ(CharToDigit(c), kGeenCijfer) << b;
        }
    }
    EXPECT_GT(kGeenCijfer, 61);
    for (char c : {' ', '*', '/', ':', '@', '[', '`', '{', '\xE9', '\xFF', '\0'})
        EXPECT_EQ(CharToDigit(c), kGeenCijfer) << int(c);
}

// Mode -1 drops needless zeros, 0 rounds to whole numbers, 1 gives one decimal and 2 gives two;
// the unknown mode 7 acts as 2. Halves round up, so 1250 in mode 0 is "13" and 5 in mode 1 is
// "0.1", and a carry passes the point: 99 in mode 1 is "1.0". A result of zero has no minus sign.
// INT_MIN needs care because its positive value does not fit in an int.
TEST(TekstHulpTest, FormatHundredths) {
    struct Case {
        int v, mode;
        std::string expected;
    } cases[] = {
        {0, -1, "0"},
        {1250, -1, "12.5"},
        {50, -1, "0.5"},
        {1200, -1, "12"},
        {1234, -1, "12.34"},
        {5, -1, "0.05"},
        {100, -1, "1"},
        {0, 0, "0"},
        {1250, 0, "13"},
        {1249, 0, "12"},
        {1999, 0, "20"},
        {49, 0, "0"},
        {7, 1, "0.1"},
        {5, 1, "0.1"},
        {4, 1, "0.0"},
        {0, 1, "0.0"},
        {1234, 1, "12.3"},
        {99, 1, "1.0"},
        {0, 2, "0.00"},
        {5, 2, "0.05"},
        {1234, 2, "12.34"},
        {100, 2, "1.00"},
        {1234, 7, "12.34"},
        {-1250, -1, "-12.5"},
        {-5, 2, "-0.05"},
        {-1, 0, "0"},
        {INT_MAX, 2, "21474836.47"},
        {INT_MIN, -1, "-21474836.48"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatHundredths(c.v, c.mode), c.expected) << c.v << " mode " << c.mode;
}

// The first argument limits how many items are joined, the second is the mode of FormatHundredths.
// A limit above the size of the list takes what there is, and items keep the order in which they
// were added.
TEST(TekstHulpTest, JoinHundredths) {
    CSortArray<int> list;
    for (int v : {1250, 5, 1200}) list.Add(v);
    EXPECT_EQ(list.JoinHundredths(2, -1), "12.5/0.05");
    EXPECT_EQ(list.JoinHundredths(10, -1), "12.5/0.05/12");
    EXPECT_EQ(list.JoinHundredths(3, 2), "12.50/0.05/12.00");
    EXPECT_EQ(list.JoinHundredths(0, -1), "");
    EXPECT_EQ(CSortArray<int>().JoinHundredths(5, 0), "");
}

TEST(TekstHulpTest, LeerlingKolomNamen) {
    // Code that uses these names by index depends on this order; index 0 has no name.
    const std::vector<std::string> names(LeerlingKolomNamen, LeerlingKolomNamen + 7);
    EXPECT_EQ(names, (std::vector<std::string>{"", "naam", "profiel", "voornaam", "nummer",
                                               "geslacht", "klas"}));
    EXPECT_STREQ(LeerlingKolomVorigeKlas, "vorige_klas");
    EXPECT_STREQ(LeerlingKolomKans, "kans");
}

}  // namespace
