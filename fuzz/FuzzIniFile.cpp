// Parses arbitrary bytes as an INI file. The first line names what to look up
// and write: "section TAB key TAB value TAB section2 TAB key2"; the rest is the
// file. Beyond not crashing: the written text parses back to itself, a write
// that is accepted reads back exactly, a removal reads as absent, and an entry
// with other names keeps its value.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (int i = 0; i < 5; ++i) {
        const auto tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    }
    return fields;
}

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Whether two names are certainly different to the INI file: plain ASCII that
// differs without regard to case (the file also folds accented letters).
bool Differ(std::string_view a, std::string_view b) {
    if (!IsAscii(a) || !IsAscii(b)) return false;
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return true;
    return false;
}

const char kAbsent[] = "\x01<absent>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto lf = input.find('\n');
    const std::string_view control = input.substr(0, lf);
    const std::string_view text =
        lf == std::string_view::npos ? std::string_view() : input.substr(lf + 1);
    const std::vector<std::string_view> f = Fields(control);
    const std::string_view section = f[0], key = f[1], value = f[2], section2 = f[3], key2 = f[4];

    IniFile ini = IniFile::FromString(text);
    const std::string written = ini.ToString();
    Expect(IniFile::FromString(written).ToString() == written);
    const std::string before = ini.GetString(section, key, kAbsent);
    Expect(IniFile::FromString(written).GetString(section, key, kAbsent) == before);
    ini.GetInt(section, key, -1);
    Expect(ini.GetString(section, key, kAbsent, 3) == before.substr(0, 3));
    const std::string other = ini.GetString(section2, key2, kAbsent);
    const bool unrelated = Differ(section, section2) || Differ(key, key2);

    IniFile changed = ini;
    if (changed.WriteString(section, key, value)) {
        Expect(changed.GetString(section, key, kAbsent) == value);
        const IniFile reread = IniFile::FromString(changed.ToString());
        Expect(reread.GetString(section, key, kAbsent) == value);
        if (unrelated) Expect(reread.GetString(section2, key2, kAbsent) == other);
    } else {
        Expect(changed.ToString() == written);
    }

    IniFile removed = ini;
    if (removed.WriteString(section, key, std::nullopt)) {
        Expect(removed.GetString(section, key, kAbsent) == kAbsent);
        if (unrelated) Expect(removed.GetString(section2, key2, kAbsent) == other);
    } else {
        Expect(removed.ToString() == written);
    }
    return 0;
}
