/*
 * Compares the table of catalogue texts with a golden file, entry by entry and in the same order,
 * so a changed, moved, added or dropped text fails. ReadGolden splits the lines and Unescape turns
 * the escaped text back into raw bytes. Further tests check that names and texts are unique,
 * repeat some awkward texts in the code itself, and fill two templates through FillPlaceholders.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/Catalogus.h"
#include "model/TekstHulp.h"

namespace {

// The golden file holds one "name TAB text" line per catalogue text, the text
// escaped as \n, \\ and \xHH.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // The checked access throws on a backslash at the very end of a line instead of reading
        // past it.
        const char kind = s.at(++i);
        if (kind == 'n') {
            out += '\n';
        } else if (kind == '\\') {
            out += '\\';
        } else if (kind == 'x') {
            // Two hex digits follow the x, so \xE9 becomes the single byte 233. The index then
            // skips both digits, and the loop steps on to the next character.
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            ADD_FAILURE() << "bad escape in golden line: " << s;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ReadGolden() {
    // Binary mode keeps the platform from translating line ends, which would hide differences in a
    // byte comparison.
    std::ifstream in(VORN2_TEST_DATA "/catalogus.txt", std::ios::binary);
    EXPECT_TRUE(in) << "tests/data/catalogus.txt missing";
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::string line; std::getline(in, line);) {
        // The first tab is the separator, so a text may hold tabs of its own.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            ADD_FAILURE() << "golden line without a tab: " << line;
            continue;
        }
        entries.emplace_back(line.substr(0, tab), Unescape(line.substr(tab + 1)));
    }
    return entries;
}

TEST(CatalogusTest, EveryTextMatchesTheGoldenFileByteForByte) {
    const auto golden = ReadGolden();
    const auto table = Cat::Tabel();
    // Has to stop the test when it fails, because the loop below uses one index for both lists.
    ASSERT_EQ(table.size(), golden.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].naam, golden[i].first) << "entry " << i;
        EXPECT_EQ(table[i].tekst, golden[i].second) << table[i].naam;
    }
}

TEST(CatalogusTest, NamesAndTextsAreUnique) {
    std::set<std::string_view> names, texts;
    for (const Cat::Entry& e : Cat::Tabel()) {
        EXPECT_TRUE(names.insert(e.naam).second) << e.naam;
        EXPECT_TRUE(texts.insert(e.tekst).second) << e.naam;
        EXPECT_FALSE(e.tekst.empty()) << e.naam;
        // A zero byte would cut the text short wherever it is handled as a C string.
        EXPECT_EQ(e.tekst.find('\0'), std::string_view::npos) << e.naam;
    }
}

// A few texts whose bytes are easy to get wrong by hand or by a converter.
TEST(CatalogusTest, AwkwardBytesAreKept) {
    EXPECT_EQ(std::string(Cat::FatalNoticeBegin),
              "Vorn2 moet helaas worden afgesloten vanwege een onverwachte fout. \n"
              "Wij verzoeken u dringend dit probleem (beschreven in het Engels \n"
              "of Nederlands) te e-mailen aan ");
    EXPECT_EQ(std::string(Cat::FatalNoticeEnd),
              ". Stuur alle bestanden \n"
              "die nodig zijn om het probleem te reconstrueren mee als attachment \n"
              "en beschrijf welke handelingen verricht moeten worden voor een \n"
              "reconstructie van dit probleem.\n\n");
    // The accented letters are one byte each, E9, as in Latin-1; in UTF-8 each would take two
    // bytes and this search would fail.
    EXPECT_NE(std::string(Cat::NietKlassikaalEenStamklas).find("slechts \xE9\xE9n stamklas"),
              std::string::npos);
    EXPECT_NE(std::string(Cat::Verticaal).find("(\"quarps\")"), std::string::npos);
    EXPECT_EQ(std::string(Cat::EerstePoging), "Eerste poging: ");
    EXPECT_EQ(std::string(Cat::Horizontaal), "Horizontaal: perioden, genummerd 1 t/m  %%.");
    EXPECT_EQ(std::string(Cat::Enzovoort), "enzovoort");
}

TEST(CatalogusTest, TemplatesFillThroughFillPlaceholders) {
    EXPECT_EQ(FillPlaceholders(Cat::TeVeelKlassen, "600", "500"),
              "Het aantal klassen (600) is groter dan het maximum (500).\n"
              "Neem contact op met de helpdesk!");
    // The first 32 characters are 12 before the path, 10 of the path and 10 after it, enough to
    // show that the text goes on behind the filled place.
    EXPECT_EQ(FillPlaceholders(Cat::BestandInGebruik, "/tmp/a.kqn").substr(0, 32),
              "Het bestand /tmp/a.kqn bestaat w");
}

}  // namespace
