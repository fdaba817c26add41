/*
 * Cuts fields out of a fixed-column text line and writes them back without moving other columns.
 * The readers share one bounded slice and differ only in which blanks they strip; writing stops
 * before the closing column.
 */
#include "model/KqcRecord.h"

#include <algorithm>

#include "model/TekstHulp.h"

namespace {

// The start is tested because substr throws when it lies past the end. The view points into the
// record's text, so callers copy it before returning.
std::string_view Deel(const std::string& tekst, KqcVeld veld) {
    if (veld.van >= tekst.size()) return {};
    return std::string_view(tekst).substr(veld.van, veld.breedte);
}

}  // namespace

KqcRecord KqcRecord::Nieuw(std::string_view tag) {
    std::string tekst(kBreedte, ' ');
    tekst.replace(0, std::min(tag.size(), kBreedte - 1), tag.substr(0, kBreedte - 1));
    tekst.back() = kAfsluiter;
    return KqcRecord(std::move(tekst));
}

// A record shorter than the tag does not match, since compare uses only the characters present.
bool KqcRecord::HeeftTag(std::string_view tag) const {
    return m_tekst.compare(0, tag.size(), tag) == 0;
}

std::string KqcRecord::Ruw(KqcVeld veld) const {
    return std::string(Deel(m_tekst, veld));
}

std::string KqcRecord::Veld(KqcVeld veld) const {
    const std::string_view deel = Deel(m_tekst, veld);
    const auto eind = deel.find_last_not_of(' ');
    return eind == std::string_view::npos ? std::string() : std::string(deel.substr(0, eind + 1));
}

std::string KqcRecord::Getrimd(KqcVeld veld) const {
    const std::string_view deel = Deel(m_tekst, veld);
    const auto begin = deel.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    const auto eind = deel.find_last_not_of(' ');
    return std::string(deel.substr(begin, eind - begin + 1));
}

void KqcRecord::Zet(KqcVeld veld, std::string_view tekst) {
    // Column 29 is the record's end, whatever field reaches it.
    const std::size_t laatste = kBreedte - 1;
    if (veld.van >= laatste) return;
    // Item 3 of a coupling record starts at column 23 with width 7, so min(7, 29 - 23) leaves 6
    // columns.
    const std::size_t breedte = std::min(veld.breedte, laatste - veld.van);
    if (m_tekst.size() < veld.van + breedte) m_tekst.resize(veld.van + breedte, ' ');
    tekst = tekst.substr(0, breedte);
    m_tekst.replace(veld.van, tekst.size(), tekst);
    m_tekst.replace(veld.van + tekst.size(), breedte - tekst.size(), breedte - tekst.size(), ' ');
}

std::string KqcGroep(std::string_view vak, int lijn) {
    std::string groep(vak);
    groep += lijn == 0 ? '*' : DigitToChar(lijn);
    return groep;
}

// An empty field leaves vak and lijn untouched. A last character outside 1..lijnen is still split
// off the name.
bool SplitsKqcGroep(std::string_view groep, int lijnen, std::string& vak, int& lijn) {
    if (groep.empty()) return false;
    lijn = CharToDigit(groep.back());
    if (lijn < 1 || lijn > lijnen) lijn = 0;
    vak.assign(groep.substr(0, groep.size() - 1));
    return true;
}
