#pragma once
// The exchange file for the timetable product, as both of its writers build
// it: the line writer with its running checksum, the closing check lines and
// the small text helpers. The whole file is built in memory and written at
// once (atomically) by the caller.
//
// The three values the importing product must share (the AA61 key, the salt
// of the EOF key and the scrambler's step) are not known to us: they are
// settings of the INI file's INTERFACE section, with placeholder defaults.

#include <cstdint>
#include <string>
#include <string_view>

class Clock;
class IniFile;

struct CUitwisselSleutels {
    static constexpr char kStandaardAa61[] = "VRN2AA";
    static constexpr char kStandaardZout[] = "VRN2ZT";
    static constexpr int kStandaardStap = 3;

    std::string aa61Sleutel = kStandaardAa61;
    std::string zout = kStandaardZout;
    int stap = kStandaardStap;

    // INTERFACE keys AA61SLEUTEL, EOFZOUT and SCRAMBLESTAP; an empty text or
    // a step below 1 keeps the default.
    static CUitwisselSleutels LeesIni(const IniFile& ini);
};

// Every "," becomes a blank.
void ReplaceCommas(std::string& tekst);
// "TYDV" and (a mod 100) + 1 and (b mod 100) + 1, each at least two digits.
std::string MakeTijdvakNaam(int a, int b);
// Two letters A..P: the high and the low four bits.
std::string ByteToLetterPair(std::uint8_t byte);
std::string ScrambleToLetters(std::string_view tekst, std::string_view sleutel, int stap);
// MD5 of salt + text + salt, 32 lowercase hexadecimal digits.
std::string SaltedMd5Hex(std::string_view tekst, std::string_view zout);
// The local date and time of the clock, "%d/%m/%Y %H:%M:%S".
std::string UitwisselDatumTijd(const Clock& clock);
// White space removed at both ends, then one leading and one trailing double
// quote; commas become blanks first.
std::string SchoonAchternaam(std::string naam);

class CUitwisselRegelSchrijver {
  public:
    explicit CUitwisselRegelSchrijver(CUitwisselSleutels sleutels = {})
        : m_sleutels(std::move(sleutels)) {}

    // Adds the line's bytes (TAB, CR and LF aside, each as a signed byte) to
    // the checksum and appends it unchanged, every LF as CR LF.
    void WriteUitwisselRegel(std::string_view regel);
    // "kq-Zarvo\t<date and time>\n"; the text is kept for the EOF key.
    void SchrijfKop(const std::string& datumTijd);
    // The AA61 line of the four numbers and the EOF line, which ends the
    // file without a line end and without counting.
    void SchrijfSlot(int a, int b, int c, int d);

    std::int32_t Checksum() const { return static_cast<std::int32_t>(m_som); }
    const std::string& Tekst() const { return m_tekst; }

  private:
    CUitwisselSleutels m_sleutels;
    std::uint32_t m_som = 0;  // wraps as the signed sum would
    std::string m_datumTijd;
    std::string m_tekst;
};
