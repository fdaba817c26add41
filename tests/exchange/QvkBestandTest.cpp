// The QVK file's fields, numbers and header.

#include <gtest/gtest.h>

#include "exchange/QvkKoppeling.h"

namespace {

// The quoted fields carry the rule: `""x""` keeps its inner pair as `"x"`, and the tab that ends
// the text opens one more, empty field, hence four.
TEST(QvkBestand, FieldsAreTrimmedAndLoseOneQuoteAtEachEnd) {
    EXPECT_EQ(QvkVelden(" \"a b\" \t\"\"x\"\"\t\t"),
              (std::vector<std::string>{"a b", "\"x\"", "", ""}));
    EXPECT_EQ(QvkVelden("zonder tab"), (std::vector<std::string>{"zonder tab"}));
    const struct {
        const char* tekst;
        double waarde;
    } getallen[] = {{"0,5", 0.5}, {" 2.25x", 2.25}, {"-3", -3}, {"x", 0}, {"", 0}, {",5", 0.5}};
    for (const auto& g : getallen) EXPECT_DOUBLE_EQ(QvkGetal(g.tekst), g.waarde) << g.tekst;
}

TEST(QvkBestand, HeaderGivesFixedColumnsSubjectsAndExtraPositions) {
    CQvkBestand b;
    ASSERT_FALSE(
        b.Lees("naam\tprofiel\tvoornaam\tnummer\tgeslacht\tklas\twi\t\ten\t|\tkans\tx\t"
               "vorige_klas\tKQC-bestand===>\t/k/a.KQC\r\n"
               "Jansen\t\tPiet\r\n\tleeg\r\n%%%\tx\r\n***\t\t\t1\r\n"));
    // The count runs from naam to klas. Counting header fields from 1, kans is the 11th and
    // vorige_klas the 13th.
    EXPECT_EQ(b.m_vast, 6);
    // An empty field inside the header is a subject; only a trailing one is not.
    EXPECT_EQ(b.m_vakken, (std::vector<std::string>{"wi", "", "en"}));
    EXPECT_EQ(b.m_kansPos, 11);
    EXPECT_EQ(b.m_vorigeKlasPos, 13);
    EXPECT_TRUE(b.m_heeftKqcPad);
    EXPECT_EQ(b.m_kqcPad, "/k/a.KQC");
    // Jansen alone counts: the other rows have an empty name, %%% or ***.
    EXPECT_EQ(b.m_leerlingen.size(), 1U);
    EXPECT_TRUE(b.m_kolomNamen.empty());

    ASSERT_FALSE(b.Lees("naam\tvoornaam\tx\r\n"));
    // With profiel absent after naam the fixed columns end there, so even voornaam becomes a
    // subject.
    EXPECT_EQ(b.m_vast, 1);
    EXPECT_EQ(b.m_vakken, (std::vector<std::string>{"voornaam", "x"}));
    ASSERT_FALSE(b.Lees(""));
    EXPECT_TRUE(b.m_leeg);
}

}  // namespace
