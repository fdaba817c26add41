/*
 * Builds the text of the exchange file in memory and closes it with check lines.
 * CUitwisselRegelSchrijver appends lines to m_tekst while it keeps a running sum, so the calls
 * must come in file order: SchrijfKop, the content lines, then SchrijfSlot, which derives its key
 * from the date text kept by SchrijfKop and its check value from the sum so far. The free
 * functions clean names and encode bytes and keep no state.
 */
#include "exchange/UitwisselRegels.h"

#include <openssl/evp.h>

#include <cstdio>
#include <ctime>

#include "platform/Clock.h"
#include "platform/IniFile.h"

CUitwisselSleutels CUitwisselSleutels::LeesIni(const IniFile& ini) {
    CUitwisselSleutels s;
    const std::string sleutel = ini.GetString("INTERFACE", "AA61SLEUTEL");
    if (!sleutel.empty()) s.aa61Sleutel = sleutel;
    const std::string zout = ini.GetString("INTERFACE", "EOFZOUT");
    if (!zout.empty()) s.zout = zout;
    const int stap = ini.GetInt("INTERFACE", "SCRAMBLESTAP", kStandaardStap);
    if (stap >= 1) s.stap = stap;
    return s;
}

void ReplaceCommas(std::string& tekst) {
    for (char& c : tekst)
        if (c == ',') c = ' ';
}

std::string MakeTijdvakNaam(int a, int b) {
    char buf[32];
    // Arguments count from 0 and the name from 01: (0, 2) gives TYDV0103.
    std::snprintf(buf, sizeof buf, "TYDV%02d%02d", a % 100 + 1, b % 100 + 1);
    return buf;
}

std::string ByteToLetterPair(std::uint8_t byte) {
    return {static_cast<char>('A' + (byte >> 4)), static_cast<char>('A' + (byte & 0x0F))};
}

std::string ScrambleToLetters(std::string_view tekst, std::string_view sleutel, int stap) {
    std::string uit;
    if (tekst.empty() || sleutel.empty()) return uit;
    if (stap < 1) stap = 1;
    std::size_t t = 0;
    // The text runs backwards while the key runs forwards and repeats. With text "1", key "V" and
    // step 3, 0x31 ^ 0x56 is 0x67; index 0 is a multiple of the step, so 0x56 is added, which
    // gives 0xBD and the letters LN.
    for (std::size_t i = tekst.size(); i-- > 0; ++t) {
        const auto k = static_cast<std::uint8_t>(sleutel[t % sleutel.size()]);
        auto v = static_cast<std::uint8_t>(static_cast<std::uint8_t>(tekst[i]) ^ k);
        if (i % static_cast<std::size_t>(stap) == 0) v = static_cast<std::uint8_t>(v + k);
        uit += ByteToLetterPair(v);
    }
    return uit;
}

std::string SaltedMd5Hex(std::string_view tekst, std::string_view zout) {
    std::string invoer;
    invoer.append(zout).append(tekst).append(zout);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int lengte = 0;
    if (EVP_Digest(invoer.data(), invoer.size(), digest, &lengte, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < lengte; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

std::string UitwisselDatumTijd(const Clock& clock) {
    const std::time_t t = static_cast<std::time_t>(clock.Seconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    // strftime's "%d/%m/%Y %H:%M:%S", without the locale.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string SchoonAchternaam(std::string naam) {
    // Commas go first so that the blanks they leave at the ends are trimmed too, which bares a
    // closing quote: "Abc", becomes Abc.
    ReplaceCommas(naam);
    auto wit = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::size_t b = 0, e = naam.size();
    while (b < e && wit(naam[b])) ++b;
    while (e > b && wit(naam[e - 1])) --e;
    naam = naam.substr(b, e - b);
    if (!naam.empty() && naam.front() == '"') naam.erase(0, 1);
    if (!naam.empty() && naam.back() == '"') naam.pop_back();
    return naam;
}

void CUitwisselRegelSchrijver::WriteUitwisselRegel(std::string_view regel) {
    for (char c : regel) {
        if (c == '\n') {
            m_tekst += "\r\n";
            continue;
        }
        m_tekst += c;
        if (c == '\t' || c == '\r') continue;
        // Bytes above 0x7F lower the sum: 0xE9 counts as -23.
        m_som += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(c)));
    }
}

void CUitwisselRegelSchrijver::SchrijfKop(const std::string& datumTijd) {
    m_datumTijd = datumTijd;
    WriteUitwisselRegel("kq-Zarvo\t" + datumTijd + "\n");
}

void CUitwisselRegelSchrijver::SchrijfSlot(int a, int b, int c, int d) {
    const std::string getallen = std::to_string(a) + " " + std::to_string(b) + " " +
                                 std::to_string(c) + " " + std::to_string(d);
    // This line still counts, so the sum may be formatted only after it; the EOF line is appended
    // directly and stays out.
    WriteUitwisselRegel(
        "AA61\t" + ScrambleToLetters(getallen, m_sleutels.aa61Sleutel, m_sleutels.stap) + "\n");
    const std::string sleutel = SaltedMd5Hex(m_datumTijd, m_sleutels.zout);
    char som[16];
    // Six digits is a minimum: a sum of -23 gives FFFFFFE9.
    std::snprintf(som, sizeof som, "%06X", m_som);
    m_tekst += "EOF\t" + ScrambleToLetters(som, sleutel, m_sleutels.stap);
}
