/*
 * Small helpers without state that return a changed copy and leave the caller's text as it was.
 */
#pragma once
// Text rules of the database link: trimming, a text less its last character
// and upper case, all on Windows-1252 bytes.

#include <string>

namespace dbtekst {

inline bool IsWit(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

inline std::string TrimRight(std::string s) {
    while (!s.empty() && IsWit(s.back())) s.pop_back();
    return s;
}

inline std::string Trim(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && IsWit(s[b])) ++b;
    return TrimRight(s.substr(b));
}

inline std::string ZonderLaatste(std::string s) {
    // An empty text stays empty, as pop_back on it would be undefined.
    if (!s.empty()) s.pop_back();
    return s;
}

inline std::string Hoofdletters(std::string s) {
    for (char& c : s) {
        // A plain char can be negative above 0x7F and would then miss the ranges below.
        const auto u = static_cast<unsigned char>(c);
        // Most pairs lie 0x20 apart, so 0xE9 becomes 0xC9. The division sign 0xF7 is no letter and
        // stays, and 0x9A, 0x9C, 0x9E and 0xFF have distances of their own.
        if (u >= 'a' && u <= 'z')
            c = static_cast<char>(u - 0x20);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
            c = static_cast<char>(u - 0x20);
        else if (u == 0x9A || u == 0x9C || u == 0x9E)
            c = static_cast<char>(u - 0x10);
        else if (u == 0xFF)
            c = static_cast<char>(0x9F);
    }
    return s;
}

inline const char kDatabaseFout[] = "Database fout ===> ";
inline const char kDatabaseSluitenFout[] = "Database sluiten fout ===> ";

}  // namespace dbtekst
