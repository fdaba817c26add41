#pragma once
// The small field utilities of the plain-text formats (QXD, Morv, KQC, QVK):
// the comma-separated Morv line, fixed-width padding, the number after a
// separator, tab-separated fields, and the lines of a file as the old
// program read them (fixed chunk sizes).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


// One comma-separated Morv line: quoted texts (no escape) and unsigned
// numbers, every field followed by ','.
class CCsvRegel {
  public:
    CCsvRegel() = default;
    explicit CCsvRegel(std::string tekst) : m_tekst(std::move(tekst)) {}

    void SkipSpaces();
    // Reads the field at the position and the ',' behind it.
    bool ReadField(bool& isTekst, std::string& tekst, std::int32_t& getal);
    // Reads n + 1 fields; the outputs hold the last one.
    bool ReadFields(bool& isTekst, std::string& tekst, std::int32_t& getal, int n);

    void AppendText(std::string_view tekst, std::size_t breedte);
    void AppendNumber(std::int64_t waarde, std::size_t breedte);

    const std::string& Tekst() const { return m_tekst; }

  private:
    std::string m_tekst;
    std::size_t m_positie = 0;
};

// One field of a Morv line as read.
struct CCsvVeld {
    bool isTekst = false;
    std::string tekst;
    std::int32_t getal = 0;
};
// The fields of a line up to the first that cannot be read.
std::vector<CCsvVeld> LeesCsvVelden(std::string regel);

// Blanks appended up to the width; a longer text is cut.
void PadRight(std::string& tekst, std::size_t breedte);
std::string Gepad(std::string_view tekst, std::size_t breedte);
// The digits after the n-th separator, blanks skipped; 0 when a separator is
// missing or no digit follows. Saturates rather than overflows.
std::int32_t GetNumberAfterSeparator(std::string_view tekst, char separator, int n);
// The text from pos to the next tab (or the end), trimmed, one surrounding
// pair of double quotes removed; pos moves behind the tab. True when a tab
// was found.
bool ReadTabField(std::string_view regel, std::size_t& pos, std::string& tekst);
// ',' becomes '.' in the caller's text; the number is read without the
// locale (0 when there is none).
double AtofDecimalComma(std::string& tekst);

// Trailing blanks and control characters (line ends) removed.
std::string ZonderStaart(std::string_view tekst);
// Blanks and control characters removed at both ends.
std::string Getrimd(std::string_view tekst);
// Control characters become blanks, so a name never breaks a record.
std::string ZonderStuurtekens(std::string_view tekst);

// The lines of a file as the old readers saw them, at most maxTekens
// characters at a time: CR LF is a line feed (Windows text mode), a longer
// line comes in pieces, and each piece keeps its line feed.
std::vector<std::string> LeesStukken(std::string_view inhoud, std::size_t maxTekens);
