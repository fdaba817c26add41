#pragma once
// The two check words of the VDC document file, and the codes the planner is
// shown when one of them, or the file's tag, is wrong.
//
// They only show that a file was written whole by this program; they protect
// nothing and are no secret. Both rules are part of the file format: changing
// either one makes every file saved before refuse to open.
//
// - Department record: after the student count n come the format word 34 and
//   the check word n + kAfdelingControleBasis (32-bit, wrapping).
// - File trailer: the last int32 of the file is derived from the random word
//   r of the header as r * kAfsluiterFactor + kAfsluiterBasis (32-bit,
//   wrapping). The factor is odd, so every trailer belongs to one r only.
//
// QDV files of the former version carry neither word.

#include <cstdint>
#include <string>

#include "platform/Archive.h"

inline constexpr std::int32_t kAfdelingFormaatWoord = 34;
inline constexpr std::uint32_t kAfdelingControleBasis = 0x2F8A41C3u;
inline constexpr std::uint32_t kAfsluiterFactor = 0x9E3779B1u;
inline constexpr std::uint32_t kAfsluiterBasis = 0x56444321u;

constexpr std::int32_t AfdelingControleWoord(int aantalLeerlingen) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(aantalLeerlingen) +
                                     kAfdelingControleBasis);
}

constexpr std::int32_t VdcAfsluiter(std::int32_t randomWoord) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(randomWoord) * kAfsluiterFactor +
                                     kAfsluiterBasis);
}

// The codes of a damaged document: a wrong tag, a wrong check word in the
// department record, a wrong trailer.
inline constexpr char kCodeVerkeerdeTag[] = "QZB052";
inline constexpr char kCodeAfdelingControle[] = "QZB053";
inline constexpr char kCodeAfsluiter[] = "QZB054";

// A record refused for one of the reasons above; what() says where, code()
// is what the planner is shown.
class VdcControleFout : public ArchiveError {
  public:
    VdcControleFout(const char* code, const std::string& what)
        : ArchiveError(Kind::BadValue, what), m_code(code) {}
    const char* code() const { return m_code; }

  private:
    const char* m_code;
};
