#pragma once
// Windows-1252 to and from UTF-8 and UTF-16; used only where text crosses
// into Qt or arrives as 16-bit characters. Unmappable characters become '?'.

#include <string>
#include <string_view>

namespace Codepage {
std::string ToUtf8(std::string_view cp1252);
std::string FromUtf8(std::string_view utf8);
std::u16string ToUtf16(std::string_view cp1252);
std::string FromUtf16(std::u16string_view utf16);
}  // namespace Codepage
