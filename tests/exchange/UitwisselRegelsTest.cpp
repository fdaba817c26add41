// Expected digests, scrambles and files were computed independently with
// Python's hashlib and a few lines of Python over the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "exchange/UitwisselRegels.h"
#include "platform/IniFile.h"
#include "support/ManualClock.h"

namespace {

// Builds a key set in one expression, so that a test can hand its own values to the writer.
CUitwisselSleutels Sleutels(std::string aa61, std::string zout, int stap) {
    CUitwisselSleutels s;
    s.aa61Sleutel = std::move(aa61);
    s.zout = std::move(zout);
    s.stap = stap;
    return s;
}

}  // namespace

TEST(UitwisselRegels, ChecksumCountsSignedBytesButNotTabsAndLineEnds) {
    CUitwisselRegelSchrijver w;
    w.WriteUitwisselRegel("AB\tc\n");
    // Tab, CR and LF add nothing to the sum. The sum runs on over later calls, and 0xE9 counts as
    // a signed byte: 233 - 256 = -23.
    EXPECT_EQ(w.Checksum(), 'A' + 'B' + 'c');
    w.WriteUitwisselRegel("\xE9\r");
    EXPECT_EQ(w.Checksum(), 'A' + 'B' + 'c' - 23);
    // A line with '%' is written as it stands.
    w.WriteUitwisselRegel("%s%d%%\n");
    // A newline becomes CR LF, while a lone CR stays as it is and gets no line feed.
    EXPECT_EQ(w.Tekst(), "AB\tc\r\n\xE9\r%s%d%%\r\n");
    EXPECT_EQ(w.Checksum(), 'A' + 'B' + 'c' - 23 + '%' * 3 + 's' + 'd' + '%');
}

TEST(UitwisselRegels, Helpers) {
    EXPECT_EQ(ByteToLetterPair(0x00), "AA");
    EXPECT_EQ(ByteToLetterPair(0xFF), "PP");
    // The high half of the byte comes first, with A for 0 up to P for 15: 4 gives E and 10 gives
    // K.
    EXPECT_EQ(ByteToLetterPair(0x4A), "EK");
    EXPECT_EQ(ScrambleToLetters("", "KEY123", 2), "");
    // Scrambling gives two letters per input byte, so these 12 characters become 24 letters.
    EXPECT_EQ(ScrambleToLetters("12 0 100 100", "VRN2AA", 3), "GGGCMNBCHBLCGHHCMMBCHDLB");
    EXPECT_EQ(ScrambleToLetters("AB%d\xE9", "KEY123", 2), "ONCBNFHDKF");
    EXPECT_EQ(SaltedMd5Hex("17/12/2026 09:05:00", "VRN2ZT"), "c16ec2598e16c5351f25c38c5b7ba6f9");
    EXPECT_EQ(MakeTijdvakNaam(0, 2), "TYDV0103");
    EXPECT_EQ(MakeTijdvakNaam(9, 10), "TYDV1011");
    // Both indexes are raised by one and padded to two digits, so 0 and 2 give 0103. From 99 on
    // the name grows: here 100 is followed by 01.
    EXPECT_EQ(MakeTijdvakNaam(99, 100), "TYDV10001");
    std::string s = "a,b,,c";
    ReplaceCommas(s);
    EXPECT_EQ(s, "a b  c");
    // The comma turns into a space next to the one already there, which leaves two. Outer blanks
    // and quotes are dropped, even a quote without a partner.
    EXPECT_EQ(SchoonAchternaam("  \"de Vries, J\"  "), "de Vries  J");
    EXPECT_EQ(SchoonAchternaam("\"Jan"), "Jan");
}

TEST(UitwisselRegels, WholeFilesWithPositiveAndNegativeSums) {
    CUitwisselRegelSchrijver a;
    a.SchrijfKop("17/12/2026 09:05:00");
    a.WriteUitwisselRegel("FA\tM\xE9%s\tX\n");
    a.SchrijfSlot(1, 2, 3, 4);
    // The sum covers the AA61 line but not the EOF line that carries it: 1744 for the heading, 429
    // for the FA line and 1240 for AA61 make 3413. SchrijfSlot must therefore come last.
    EXPECT_EQ(a.Checksum(), 3413);
    EXPECT_EQ(a.Tekst(),
              "kq-Zarvo\t17/12/2026 09:05:00\r\nFA\tM\xE9%s\tX\r\nAA61\tLIHCHNEEHDGBLN\r\n"
              "EOF\tFGAEKIFFFDDE");

    CUitwisselRegelSchrijver b(Sleutels("SLEUTL", "ZOUTJE", 2));
    b.SchrijfKop("01/02/2027 13:14:15");
    // Thirty bytes of -128 add -3840, enough to pull the whole sum below zero.
    b.WriteUitwisselRegel("XX\t" + std::string(30, '\x80') + "\n");
    b.SchrijfSlot(0, 0, 101, 100);
    EXPECT_EQ(b.Checksum(), -70);  // written as FFFFFFBA, then scrambled
    EXPECT_EQ(b.Tekst(), "kq-Zarvo\t01/02/2027 13:14:15\r\nXX\t" + std::string(30, '\x80') +
                             "\r\nAA61\tLGHMLJHFLJHMLFGMLKHFLI\r\nEOF\tHIKMHDIGCAKGHGII");
}

TEST(UitwisselRegels, SharedValuesComeFromTheIniFile) {
    const CUitwisselSleutels standaard = CUitwisselSleutels::LeesIni(IniFile::FromString(""));
    EXPECT_EQ(standaard.aa61Sleutel, CUitwisselSleutels::kStandaardAa61);
    EXPECT_EQ(standaard.zout, CUitwisselSleutels::kStandaardZout);
    EXPECT_EQ(standaard.stap, CUitwisselSleutels::kStandaardStap);
    const CUitwisselSleutels s = CUitwisselSleutels::LeesIni(IniFile::FromString(
        "[INTERFACE]\r\nAA61SLEUTEL=ABCDEF\r\nEOFZOUT=zout12\r\nSCRAMBLESTAP=5\r\n"));
    EXPECT_EQ(s.aa61Sleutel, "ABCDEF");
    EXPECT_EQ(s.zout, "zout12");
    EXPECT_EQ(s.stap, 5);
    // A step of 0 is not accepted from the ini file and falls back to the default, just like a
    // missing key.
    EXPECT_EQ(
        CUitwisselSleutels::LeesIni(IniFile::FromString("[INTERFACE]\r\nSCRAMBLESTAP=0\r\n")).stap,
        CUitwisselSleutels::kStandaardStap);
}

TEST(UitwisselRegels, DateAndTimeOfTheClock) {
    const char* oud = std::getenv("TZ");
    // Copied before setenv, which may overwrite the text getenv points to. The time is formatted
    // in the local zone, so the test fixes that zone to UTC.
    const std::string bewaard = oud ? oud : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ManualClock klok(1797498300);  // 17 December 2026 09:05:00 UTC
    EXPECT_EQ(UitwisselDatumTijd(klok), "17/12/2026 09:05:00");
    if (oud)
        ::setenv("TZ", bewaard.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
