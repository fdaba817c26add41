#pragma once
// Small text helpers shared by every layer: filling catalogue templates,
// locale-free number formatting, line ends, splitting, and the one-character
// digits 0..61 that name cluster lines. Texts are Windows-1252 bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/SortArray.h"

// Fills the "%%" places of a catalogue template in order: the k-th gets
// argument k, every one after the tenth gets a10 again. Inserted text is never
// searched, and the template never goes through a printf-style formatter.
std::string FillPlaceholders(std::string_view templ, std::string_view a1 = {},
                             std::string_view a2 = {}, std::string_view a3 = {},
                             std::string_view a4 = {}, std::string_view a5 = {},
                             std::string_view a6 = {}, std::string_view a7 = {},
                             std::string_view a8 = {}, std::string_view a9 = {},
                             std::string_view a10 = {});

std::string IntToString(std::int32_t value);

// The atoi rule (leading white space, optional sign, digits up to the first
// other character, 0 without digits), clamped to the int32 range on overflow.
std::int32_t StringToInt(std::string_view text);

std::string CrLf();
// Every line feed gets a carriage return before it (CR LF becomes CR CR LF).
std::string LfToCrLf(std::string_view text);
// Every CR LF pair becomes LF; a lone CR stays.
std::string CrLfToLf(std::string_view text);

// Appends the pieces between separators, empty ones included; the empty text
// appends nothing.
void SplitString(std::string_view text, CSortArray<std::string>& list, char separator);

// "%.Nf" with '.' whatever the locale, N = decimals capped at 9; negative
// decimals give two decimals without trailing zeros. Padded in front with
// blanks to at least width characters, never cut.
std::string DoubleToString(double value, std::int32_t decimals, std::int32_t width);
std::string FloatToString(float value, std::int32_t decimals, std::int32_t width);

// 0..9 -> '0'..'9', 10..35 -> 'A'..'Z', 36..61 -> 'a'..'z'; '?' outside 0..61.
char DigitToChar(std::int32_t digit);

// What CharToDigit answers for a character that is no digit: above every
// cluster line, so the callers' "more than the number of lines" check
// rejects it.
inline constexpr std::int32_t kGeenCijfer = 99;

// The inverse of DigitToChar on the 62 digit characters; kGeenCijfer for
// any other byte.
std::int32_t CharToDigit(char c);

// Hundredths as text: mode -1 drops trailing zero decimals, 0 rounds to a
// whole number, 1 to one decimal, any other mode gives two decimals.
std::string FormatHundredths(std::int32_t v, std::int32_t mode);

// Student column names of the QVK link file and the text reports; index 0 is
// empty, loops over the columns use 1..6.
extern const char* const LeerlingKolomNamen[7];
extern const char LeerlingKolomVorigeKlas[];
extern const char LeerlingKolomKans[];
