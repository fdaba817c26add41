/*
 * Converts between the program's values and their text: templates, integers, line ends, separated
 * lists, decimals, hundredths and single-character digits. The functions keep no state between
 * calls, so they can be called in any order. Number output goes through std::to_chars, which keeps
 * it independent of the locale. The float and double versions share one fixed-point formatter,
 * while hundredths are kept as integers and formatted by magnitude, with the sign added last.
 */
#include "model/TekstHulp.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

std::string FillPlaceholders(std::string_view templ, std::string_view a1, std::string_view a2,
                             std::string_view a3, std::string_view a4, std::string_view a5,
                             std::string_view a6, std::string_view a7, std::string_view a8,
                             std::string_view a9, std::string_view a10) {
    const std::string_view args[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
    std::string result;
    result.reserve(templ.size());
    std::size_t from = 0;
    int k = 0;
    // Scanning only the template is the same as searching on behind each
    // inserted text: a "%%" inside an argument is never replaced.
    for (std::size_t at; (at = templ.find("%%", from)) != std::string_view::npos; from = at + 2) {
        result.append(templ, from, at - from);
        // The index stops at 9, so the eleventh and later placeholders all receive a10. An
        // argument without a placeholder is simply not used.
        result.append(args[std::min(k, 9)]);
        ++k;
    }
    result.append(templ, from, std::string_view::npos);
    return result;
}

std::string IntToString(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Reads optional white space, one optional sign and then digits, stopping at the first other
// character: " -12abc" gives -12. Text without digits gives 0.
std::int32_t StringToInt(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude in 64 bits and stopped just past the int32
    // range, so overflow clamps instead of wrapping.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // Held at 2147483648 or below, so the next step of times ten plus a digit stays far inside 64
    // bits however many digits follow.
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    // The negative side may use the full limit, since -2147483648 fits in 32 bits; the positive
    // side must stop one lower, at 2147483647.
    if (negative) return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

std::string CrLf() {
    return "\r\n";
}

std::string LfToCrLf(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // Expects bare LF line ends: a CR already present is copied as well, so CR LF would come
        // out as CR CR LF.
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

std::string CrLfToLf(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR, including one at the very end, is
        // kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        result += text[i];
    }
    return result;
}

void SplitString(std::string_view text, CSortArray<std::string>& list, char separator) {
    // Empty text adds no element, whereas "a;" split on ';' adds "a" and an empty string. Elements
    // are appended, so whatever the list already held stays.
    if (text.empty()) return;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            list.Add(std::string(text.substr(from)));
            return;
        }
        list.Add(std::string(text.substr(from, at - from)));
        from = at + 1;
    }
}

namespace {
// "%.Nf" without the locale; the buffer grows as needed (1e308 with nine
// decimals is over 300 characters).
std::string FormatFixed(double value, int decimals) {
    std::string buf(64, '\0');
    // The only error std::to_chars reports here is a buffer too small, so doubling and trying
    // again must end.
    for (;;) {
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                     std::chars_format::fixed, decimals);
        if (r.ec == std::errc()) {
            buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
            return buf;
        }
        buf.resize(buf.size() * 2);
    }
}
}  // namespace

std::string DoubleToString(double value, std::int32_t decimals, std::int32_t width) {
    std::string text;
    if (decimals < 0) {
        // A negative count means at most two decimals with trailing zeros removed: 2.5 gives "2.5"
        // and 3.0 gives "3". Trimming stops at the point, so the zeros of 100 survive.
        text = FormatFixed(value, 2);
        if (text.find('.') != std::string::npos) {
            while (!text.empty() && text.back() == '0') text.pop_back();
            if (!text.empty() && text.back() == '.') text.pop_back();
        }
    } else {
        // More than nine decimals are cut to nine.
        text = FormatFixed(value, decimals < 10 ? decimals : 9);
    }
    // Pads on the left to align right; text already wider than the width is never cut.
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string FloatToString(float value, std::int32_t decimals, std::int32_t width) {
    // Widening to double is exact, so many decimals reveal the float's own rounding: 0.1f with
    // nine gives "0.100000001".
    return DoubleToString(static_cast<double>(value), decimals, width);
}

// The ranges join without gaps: 9 gives '9', 10 gives 'A', 35 gives 'Z', 36 gives 'a' and 61 gives
// 'z'. CharToDigit inverts them, but the '?' for other values comes back as kGeenCijfer.
char DigitToChar(std::int32_t digit) {
    if (digit >= 0 && digit <= 9) return static_cast<char>('0' + digit);
    if (digit >= 10 && digit <= 35) return static_cast<char>('A' + digit - 10);
    if (digit >= 36 && digit <= 61) return static_cast<char>('a' + digit - 36);
    return '?';
}

std::int32_t CharToDigit(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
    if (u >= 'a' && u <= 'z') return u - 'a' + 36;
    return kGeenCijfer;
}

namespace {
std::string Int64ToString(std::int64_t value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Needs v to be zero or more, because the digit arithmetic and the zero padding do not allow for a
// sign.
std::string FormatHundredthsOfMagnitude(std::int64_t v, std::int32_t mode) {
    switch (mode) {
        // Shows only the decimals needed: 250 gives "2.5", 205 gives "2.05" and 200 gives "2".
        case -1: {
            const std::string whole = Int64ToString(v / 100);
            const int rest = static_cast<int>(v % 100);
            const char first = static_cast<char>('0' + rest / 10);
            const char second = static_cast<char>('0' + rest % 10);
            if (second != '0') return whole + "." + first + second;
            if (first != '0') return whole + "." + first;
            return whole;
        }
        case 0:
            // Rounds halves up to a whole number: 149 gives 1 and 150 gives 2. The extra millionth
            // keeps an exact half from falling short through the inexact factor 0.01.
            return Int64ToString(
                static_cast<std::int64_t>(static_cast<double>(v) * 0.01 + 0.500001));
        case 1: {
            std::string u =
                Int64ToString(static_cast<std::int64_t>(static_cast<double>(v) * 0.1 + 0.500001));
            // The value is now in tenths and needs a digit before the point: 5 becomes "1", then
            // "01", and prints as "0.1".
            if (u.size() == 1) u.insert(0, "0");
            return u.substr(0, u.size() - 1) + "." + u.back();
        }
        // Every other mode prints both decimals; padding to three digits turns 5 into "005" and so
        // "0.05".
        default: {
            std::string s = Int64ToString(v);
            if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
            return s.substr(0, s.size() - 2) + "." + s.substr(s.size() - 2);
        }
    }
}
}  // namespace

std::string FormatHundredths(std::int32_t v, std::int32_t mode) {
    if (v >= 0) return FormatHundredthsOfMagnitude(v, mode);
    // Negative values: the sign in front of the formatted magnitude, dropped
    // when the rounded text is all zeros.
    std::string text = FormatHundredthsOfMagnitude(-std::int64_t{v}, mode);
    // For example, -30 in mode 0 rounds to "0" and gets no sign, while -150 gives "-2". The
    // widening above matters for the lowest 32-bit value, whose negation would not fit.
    if (text.find_first_not_of("0.") == std::string::npos) return text;
    return "-" + text;
}

// The order is part of the meaning, as a name is reached by its index: 1 gives "naam" and 6 gives
// "klas".
const char* const LeerlingKolomNamen[7] = {"",       "naam",     "profiel", "voornaam",
                                           "nummer", "geslacht", "klas"};
const char LeerlingKolomVorigeKlas[] = "vorige_klas";
const char LeerlingKolomKans[] = "kans";
