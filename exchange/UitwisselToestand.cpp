/*
 * Checks a DSN for length, outer blanks and forbidden characters before storing it; a refused one
 * leaves the stored value as it was.
 */
#include "exchange/UitwisselToestand.h"

#include <cstring>

bool CUitwisselToestand::IsGeldigeDsn(const std::string& dsn) {
    constexpr std::size_t kMaxDsn = 32;
    if (dsn.empty() || dsn.size() > kMaxDsn) return false;
    // Other white space is a control character.
    if (dsn.front() == ' ' || dsn.back() == ' ') return false;
    for (char c : dsn) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return false;
        // A NUL, which strchr would match as the terminator, has already been refused above.
        if (std::strchr("[]{}(),;?*=!@\\", c)) return false;
    }
    return true;
}

bool CUitwisselToestand::SetDsn(const std::string& dsn) {
    if (!IsGeldigeDsn(dsn)) return false;
    m_dsn = dsn;
    return true;
}
