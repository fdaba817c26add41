// The document's exchange settings: the data source name is checked before
// it is kept.

#include <gtest/gtest.h>

#include "exchange/UitwisselToestand.h"

namespace {

TEST(UitwisselToestand, DataSourceNames) {
    for (const char* goed : {"Zarvo", "Zarvo 2000", "school-db_1", "Z\xE9rvo"})
        EXPECT_TRUE(CUitwisselToestand::IsGeldigeDsn(goed)) << goed;
    // Refused are blanks at either end, control characters, the separators and brackets of a
    // connection string, and a name of 33 characters. Inner blanks and bytes above 0x7F are
    // accepted.
    for (const char* fout : {"", " Zarvo", "Zarvo ", "Zarvo;UID=sa", "DRIVER={x}", "a=b", "a\tb",
                             "[x]", "x\\y", "a\x7F", "123456789012345678901234567890123"})
        EXPECT_FALSE(CUitwisselToestand::IsGeldigeDsn(fout)) << fout;
    CUitwisselToestand t;
    EXPECT_EQ(t.GetDsn(), "Zarvo");
    // A refused name returns false and leaves the earlier one in place.
    EXPECT_FALSE(t.SetDsn("Zarvo;DSN=ander"));
    EXPECT_EQ(t.GetDsn(), "Zarvo");
    EXPECT_TRUE(t.SetDsn("Zarvo2000"));
    EXPECT_EQ(t.GetDsn(), "Zarvo2000");
}

}  // namespace
