// The KQC record layout: fields read from records of any length, records
// written to exactly 30 columns, and the group names.

#include <gtest/gtest.h>

#include "model/KqcRecord.h"

namespace {

TEST(KqcRecord, FieldsOfRecordsAsRead) {
    //                   0         1         2
    //                   0123456789012345678901234567890
    const KqcRecord k2("K2 JAN L12            1      ;");
    EXPECT_TRUE(k2.HeeftTag("K2"));
    EXPECT_TRUE(k2.HeeftTag("K"));
    EXPECT_FALSE(k2.HeeftTag("K0"));
    EXPECT_EQ(k2.Getrimd(KqcRecord::kK2Docent), "JAN");
    EXPECT_EQ(k2.Veld(KqcRecord::kK2Docent), " JAN");
    EXPECT_EQ(k2.Ruw(KqcRecord::kK2Lokaal), "L12  ");
    EXPECT_EQ(k2.Getrimd(KqcRecord::kK2Lokaal), "L12");
    EXPECT_EQ(k2.Ruw(KqcRecord::kK2Klassikaal), "1");

    // A short record: the field it ends in is cut, later ones are empty.
    const KqcRecord kort("S0Jansen");
    EXPECT_TRUE(kort.HeeftTag("S0"));
    EXPECT_EQ(kort.Veld(KqcRecord::kS0Achternaam), "Jansen");
    EXPECT_EQ(kort.Ruw(KqcRecord::kS0Geslacht), "");
    EXPECT_FALSE(KqcRecord("").HeeftTag("S"));
    EXPECT_FALSE(KqcRecord("S").HeeftTag("S5"));

    const KqcRecord n5("N5wi1    ak2    ne3    en4   ;");
    for (int i = 0; i < KqcRecord::kN5Items; ++i)
        EXPECT_EQ(n5.Getrimd(KqcRecord::N5ItemGelezen(i)).size(), 3u) << i;
    EXPECT_EQ(n5.Ruw(KqcRecord::N5Item(3)), "en4   ;");
}

TEST(KqcRecord, RecordsAreWrittenThirtyWide) {
    KqcRecord s51 = KqcRecord::Nieuw("S51");
    EXPECT_EQ(s51.Tekst(), "S51                          ;");
    s51.Zet(KqcRecord::kS51Groep, KqcGroep("wiskunde", 3));  // cut to five
    s51.Zet(KqcRecord::kS51Vak, "wi*");
    EXPECT_EQ(s51.Tekst(), "S51wisku wi*                 ;");
    s51.Zet(KqcRecord::kS51Vak, "ak*");  // overwrites the whole field
    EXPECT_EQ(s51.Getrimd(KqcRecord::kS51Vak), "ak*");

    // The fourth coupling item gives its seventh column to the ';'.
    KqcRecord n5 = KqcRecord::Nieuw("N5");
    for (int i = 0; i < KqcRecord::kN5Items; ++i) n5.Zet(KqcRecord::N5Item(i), "abcdefg");
    EXPECT_EQ(n5.Tekst(), "N5abcdefgabcdefgabcdefgabcdef;");
    EXPECT_EQ(n5.Tekst().size(), KqcRecord::kBreedte);

    // A record made from a short text grows to the field's end.
    KqcRecord k1("K1");
    k1.Zet(KqcRecord::kK1Maximum, "28");
    EXPECT_EQ(k1.Tekst(), "K1      28 ");
}

TEST(KqcRecord, GroupNames) {
    EXPECT_EQ(KqcGroep("wi", 1), "wi1");
    EXPECT_EQ(KqcGroep("wi", 11), "wiB");
    EXPECT_EQ(KqcGroep("wi", 0), "wi*");

    struct Geval {
        const char* groep;
        int lijnen;
        const char* vak;
        int lijn;
    };
    for (const Geval& g :
         {Geval{"wi1", 4, "wi", 1}, Geval{"wiB", 20, "wi", 11}, Geval{"wiB", 10, "wi", 0},
          Geval{"wi*", 4, "wi", 0}, Geval{"wi0", 4, "wi", 0}, Geval{"3", 4, "", 3}}) {
        SCOPED_TRACE(g.groep);
        std::string vak;
        int lijn = -1;
        ASSERT_TRUE(SplitsKqcGroep(g.groep, g.lijnen, vak, lijn));
        EXPECT_EQ(vak, g.vak);
        EXPECT_EQ(lijn, g.lijn);
    }
    std::string vak;
    int lijn = 0;
    EXPECT_FALSE(SplitsKqcGroep("", 4, vak, lijn));
}

}  // namespace
