/*
 * Cuts text into fields, numbers and lines, and pads fields to fixed widths. CCsvRegel moves one
 * position through its text, so each ReadField continues where the last one stopped; the free
 * functions keep no state between calls. Bad input gives false, 0 or a shorter result, and numbers
 * built from digits stop at the 32-bit maximum.
 */
#include "exchange/TekstVelden.h"

#include <algorithm>
#include <charconv>
#include <limits>


namespace {

bool IsStuur(char c) {
    // Where plain char is signed, accented letters are negative and would pass as control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool IsWit(char c) {
    return c == ' ' || IsStuur(c);
}

}  // namespace

void CCsvRegel::SkipSpaces() {
    while (m_positie < m_tekst.size() && m_tekst[m_positie] == ' ') ++m_positie;
}

// Only the output that fits the field's kind is written; the other keeps its old value. After
// false the position may already have moved, so the line cannot be retried from the same place.
bool CCsvRegel::ReadField(bool& isTekst, std::string& tekst, std::int32_t& getal) {
    SkipSpaces();
    if (m_positie >= m_tekst.size()) return false;
    const char c = m_tekst[m_positie];
    if (c == '"') {
        const auto eind = m_tekst.find('"', m_positie + 1);
        if (eind == std::string::npos) return false;
        tekst = m_tekst.substr(m_positie + 1, eind - m_positie - 1);
        isTekst = true;
        m_positie = eind + 1;
    } else if (c >= '0' && c <= '9') {
        std::int64_t waarde = 0;
        while (m_positie < m_tekst.size() && m_tekst[m_positie] >= '0' &&
               m_tekst[m_positie] <= '9') {
            // Clamping at every digit keeps the next multiplication by ten within 64 bits, however
            // many digits follow.
            waarde = std::min<std::int64_t>(waarde * 10 + (m_tekst[m_positie] - '0'),
                                            std::numeric_limits<std::int32_t>::max());
            ++m_positie;
        }
        if (m_positie >= m_tekst.size()) return false;
        getal = static_cast<std::int32_t>(waarde);
        isTekst = false;
        SkipSpaces();
    } else {
        return false;
    }
    if (m_positie >= m_tekst.size() || m_tekst[m_positie] != ',') return false;
    ++m_positie;
    SkipSpaces();
    return true;
}

bool CCsvRegel::ReadFields(bool& isTekst, std::string& tekst, std::int32_t& getal, int n) {
    for (int i = 0; i <= n; ++i)
        if (!ReadField(isTekst, tekst, getal)) return false;
    return true;
}

void CCsvRegel::AppendText(std::string_view tekst, std::size_t breedte) {
    m_tekst += '"';
    m_tekst += Gepad(ZonderStuurtekens(tekst), breedte);
    m_tekst += "\",";
}

void CCsvRegel::AppendNumber(std::int64_t waarde, std::size_t breedte) {
    m_tekst += Gepad(std::to_string(waarde), breedte);
    m_tekst += ',';
}

// One veld serves all fields, so a number's entry still carries the text of an earlier field. Look
// at isTekst before using either value.
std::vector<CCsvVeld> LeesCsvVelden(std::string regel) {
    std::vector<CCsvVeld> velden;
    CCsvRegel csv(std::move(regel));
    CCsvVeld veld;
    while (csv.ReadField(veld.isTekst, veld.tekst, veld.getal)) velden.push_back(veld);
    return velden;
}

void PadRight(std::string& tekst, std::size_t breedte) {
    tekst.resize(breedte, ' ');
}

std::string Gepad(std::string_view tekst, std::size_t breedte) {
    std::string uit(tekst.substr(0, breedte));
    PadRight(uit, breedte);
    return uit;
}

// With "NE / 3 / 2" and n = 2, reading starts behind the second slash and gives 2. Blanks between
// digits are skipped as well, so "1 2" reads as 12.
std::int32_t GetNumberAfterSeparator(std::string_view tekst, char separator, int n) {
    std::size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        const auto s = tekst.find(separator, pos);
        if (s == std::string_view::npos) return 0;
        pos = s + 1;
    }
    std::int64_t waarde = 0;
    for (; pos < tekst.size(); ++pos) {
        const char c = tekst[pos];
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        waarde = std::min<std::int64_t>(waarde * 10 + (c - '0'),
                                        std::numeric_limits<std::int32_t>::max());
    }
    return static_cast<std::int32_t>(waarde);
}

// The last field is delivered together with false, so a caller must use tekst before it stops on
// the result.
bool ReadTabField(std::string_view regel, std::size_t& pos, std::string& tekst) {
    // substr throws on a start beyond the end, hence the clamp.
    if (pos > regel.size()) pos = regel.size();
    const auto tab = regel.find('\t', pos);
    const bool gevonden = tab != std::string_view::npos;
    tekst = Getrimd(regel.substr(pos, gevonden ? tab - pos : std::string_view::npos));
    if (!tekst.empty() && tekst.front() == '"') tekst.erase(0, 1);
    if (!tekst.empty() && tekst.back() == '"') tekst.pop_back();
    pos = gevonden ? tab + 1 : regel.size();
    return gevonden;
}

double AtofDecimalComma(std::string& tekst) {
    for (char& c : tekst)
        if (c == ',') c = '.';
    std::size_t begin = 0;
    while (begin < tekst.size() && IsWit(tekst[begin])) ++begin;
    // from_chars accepts neither leading white space nor a plus sign, so both are passed over
    // first: "+2,5" gives 2.5. When it fails it leaves waarde at 0.
    if (begin < tekst.size() && tekst[begin] == '+') ++begin;
    double waarde = 0.0;
    std::from_chars(tekst.data() + begin, tekst.data() + tekst.size(), waarde);
    return waarde;
}

std::string ZonderStaart(std::string_view tekst) {
    std::size_t eind = tekst.size();
    while (eind > 0 && IsWit(tekst[eind - 1])) --eind;
    return std::string(tekst.substr(0, eind));
}

std::string Getrimd(std::string_view tekst) {
    std::size_t begin = 0;
    while (begin < tekst.size() && IsWit(tekst[begin])) ++begin;
    return ZonderStaart(tekst.substr(begin));
}

std::string ZonderStuurtekens(std::string_view tekst) {
    std::string uit(tekst);
    for (char& c : uit)
        if (IsStuur(c)) c = ' ';
    return uit;
}

std::vector<std::string> LeesStukken(std::string_view inhoud, std::size_t maxTekens) {
    std::vector<std::string> stukken;
    const std::size_t max = maxTekens > 0 ? maxTekens : 1;
    std::string huidig;
    for (std::size_t i = 0; i < inhoud.size(); ++i) {
        char c = inhoud[i];
        // A carriage return without a line feed behind it stays in the piece and counts towards
        // its length.
        if (c == '\r' && i + 1 < inhoud.size() && inhoud[i + 1] == '\n') continue;
        huidig += c;
        // The line feed counts too. With a maximum of 3, "abc" and its line feed come as two
        // pieces, the second holding just the line feed.
        if (c == '\n' || huidig.size() >= max) {
            stukken.push_back(std::move(huidig));
            huidig.clear();
        }
    }
    if (!huidig.empty()) stukken.push_back(std::move(huidig));
    return stukken;
}
