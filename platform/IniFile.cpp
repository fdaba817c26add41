/*
 * Reads and edits key=value settings grouped under [section] lines. The file is held as a list of
 * text lines that lookups parse anew, so comments, order and unrecognised lines survive a write.
 * Lookups and edits go through Refresh, which stats the file and reloads the lines only when its
 * stamp has changed. An edit works on a copy of the lines, replaces the whole file atomically and
 * only then adopts the copy. An object without a path does the same purely in memory.
 */
#include "platform/IniFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>

#include "platform/AtomicFile.h"
#include "platform/TextFile.h"

namespace {

// Ctrl-Z counts as a blank too: old editors left it at the end of the file.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Lower case in Windows-1252, the accented letters included.
unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    // 0xD7 is the multiplication sign, which has no lower case; a letter such as 0xC4 becomes
    // 0xE4.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A:
            return 0x9A;
        case 0x8C:
            return 0x9C;
        case 0x8E:
            return 0x9E;
        case 0x9F:
            return 0xFF;
        default:
            return c;
    }
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Line {
    enum class Kind { Other, Section, Entry } kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

// The name and value are views into text, so the stored line must outlive the result. The first
// '=' splits an entry: "a = b=c" gives the name "a" and the value "b=c". Whatever stays Other is
// skipped by lookups.
Line Classify(std::string_view text) {
    text = Trim(text);
    Line line;
    if (text.empty() || text.front() == ';') return line;
    if (text.front() == '[') {
        // Searching from the end lets a name contain ']' itself, and what follows the last one is
        // ignored: "[a] x" is section "a".
        const auto close = text.rfind(']');
        if (close == std::string_view::npos) return line;
        line.kind = Line::Kind::Section;
        line.name = Trim(text.substr(1, close - 1));
        return line;
    }
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return line;
    line.kind = Line::Kind::Entry;
    line.name = Trim(text.substr(0, eq));
    line.value = Trim(text.substr(eq + 1));
    return line;
}

// Takes off one matching pair only; a lone quote character or two different ones stay part of the
// value.
std::string_view StripQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Quotes a value that the reading rules would change: blanks at either end, or
// quotes of its own at both ends.
std::string StoredValue(std::string_view value) {
    const bool padded = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    // A value that is itself "x" with its quotes gets a second pair, of which reading removes just
    // the outer one. An inner quote, as in a"b, needs nothing.
    if (padded || StripQuotes(value).size() != value.size()) {
        std::string quoted = "\"";
        quoted.append(value);
        quoted += '"';
        return quoted;
    }
    return std::string(value);
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Names are trimmed when read back, so one with blanks at its ends would never be found again, and
// a line break would split the entry in two.
bool IsStorableName(std::string_view name) {
    return !name.empty() && !HasLineBreak(name) && Trim(name).size() == name.size();
}

// A byte-order mark that a Unicode editor put in front would otherwise hide the
// first line; it goes with the next write.
std::vector<std::string> SplitIniLines(std::string_view text) {
    while (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return TextFile::SplitLines(text);
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

IniFile IniFile::FromString(std::string_view text) {
    IniFile ini;
    ini.m_lines = SplitIniLines(text);
    ini.m_loaded = true;
    return ini;
}

// A missing file counts as an empty one, so the first write can create it. Any other error sets
// m_loadFailed: lookups then find no lines and give their defaults, while WriteString refuses.
void IniFile::Load() const {
    m_lines.clear();
    m_loaded = true;
    m_loadFailed = false;
    std::string bytes;
    int error = 0;
    if (ReadWholeFile(m_path, bytes, &error)) {
        m_lines = SplitIniLines(bytes);
    } else if (error != ENOENT) {
        m_errno = error;
        m_loadFailed = true;
    }
}

void IniFile::Refresh() const {
    if (m_path.empty()) return;
    // Keeps its initial state when stat fails, so a file that appears or vanishes changes the
    // stamp too.
    Stamp now;
    struct stat st;
    if (::stat(m_path.c_str(), &st) == 0) {
        now.exists = true;
        now.device = st.st_dev;
        now.inode = st.st_ino;
        now.size = static_cast<std::uint64_t>(st.st_size);
        now.mtimeSec = st.st_mtim.tv_sec;
        now.mtimeNsec = st.st_mtim.tv_nsec;
    }
    if (m_loaded && now == m_stamp) return;
    // The stamp dates from before the read: if the file changes while it is being loaded, the next
    // call sees a different stamp and loads again.
    m_stamp = now;
    Load();
}

// Gives the index of the first section with this name; entries under a later header of the same
// name are not searched.
std::size_t IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line line = Classify(m_lines[i]);
        if (line.kind == Line::Kind::Section && SameName(line.name, section)) return i;
    }
    return std::string::npos;
}

// The first matching entry before the next section header wins. An entry with nothing after '='
// gives an empty string, which differs from nullopt for a missing one.
std::optional<std::string> IniFile::RawValue(std::string_view section, std::string_view key) const {
    Refresh();
    const std::size_t start = FindSection(section);
    if (start == std::string::npos) return std::nullopt;
    for (std::size_t i = start + 1; i < m_lines.size(); ++i) {
        const Line line = Classify(m_lines[i]);
        if (line.kind == Line::Kind::Section) break;
        if (line.kind == Line::Kind::Entry && SameName(line.name, key))
            return std::string(StripQuotes(line.value));
    }
    return std::nullopt;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, std::size_t maxChars) const {
    std::optional<std::string> value = RawValue(section, key);
    std::string result = value ? std::move(*value) : std::string(defaultValue);
    // The limit counts bytes and cuts the default value as well.
    if (result.size() > maxChars) result.resize(maxChars);
    return result;
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = RawValue(section, key);
    // The default stands in only for a missing or empty value; text without leading digits, such
    // as "abc", gives 0.
    if (!value || value->empty()) return defaultValue;
    std::string_view s = Trim(*value);
    bool minus = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        minus = s.front() == '-';
        s.remove_prefix(1);
    }
    unsigned base = 10;
    // The prefix letter must be lower case: "0x1F" is 31, but "0X1F" stops at the X and gives 0. A
    // plain leading zero stays decimal, so "010" is 10.
    if (s.size() >= 2 && s[0] == '0') {
        if (s[1] == 'x') base = 16;
        if (s[1] == 'o') base = 8;
        if (s[1] == 'b') base = 2;
        if (base != 10) s.remove_prefix(2);
    }
    // Unsigned arithmetic makes overflow wrap modulo 2^32 instead of being undefined: "4294967295"
    // comes out as -1. Parsing stops at the first character that is no digit of the base, so "12
    // px" is 12.
    std::uint32_t total = 0;
    for (char c : s) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        if (digit >= base) break;
        total = total * base + digit;
    }
    if (minus) total = 0u - total;
    return static_cast<int>(total);
}

// Without a value the key is deleted, while its section header stays. The names are checked first,
// because a key holding '=' or starting with '[' or ';' would be read back as something else.
bool IniFile::WriteString(std::string_view section, std::string_view key,
                          std::optional<std::string_view> value) {
    if (!IsStorableName(section) || section.find(']') != std::string_view::npos ||
        section.front() == '[')
        return false;
    if (!IsStorableName(key) || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';')
        return false;
    if (value && HasLineBreak(*value)) return false;

    Refresh();
    // A file that exists but cannot be read must not be replaced by one key.
    if (m_loadFailed) return false;
    // Edits go to a copy, so a failed file write leaves m_lines as it was. FindSection searches
    // m_lines, whose indexes still fit the copy at this point.
    std::vector<std::string> lines = m_lines;
    const std::size_t start = FindSection(section);
    if (start == std::string::npos) {
        if (!value) return true;
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(std::string(key) + "=" + StoredValue(*value));
    } else {
        std::size_t end = start + 1;  // one past the section's last line
        while (end < lines.size() && Classify(lines[end]).kind != Line::Kind::Section) ++end;
        bool done = false;
        for (std::size_t i = start + 1; i < end;) {
            const Line line = Classify(lines[i]);
            if (line.kind == Line::Kind::Entry && SameName(line.name, key)) {
                // Deleting goes on through the whole section, since a remaining duplicate would
                // otherwise become the value. The index stays put because the next line has moved
                // into its place.
                if (!value) {
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                    --end;
                    continue;
                }
                // Only the first duplicate is changed, as that is the one RawValue returns.
                if (!done) {
                    // Keeps the spelling of the key as the file has it.
                    lines[i] = std::string(line.name) + "=" + StoredValue(*value);
                    done = true;
                }
            }
            ++i;
        }
        if (value && !done) {
            // After the section's last non-blank line, so the blank line that
            // separates it from the next section stays where it is.
            std::size_t at = end;
            while (at > start + 1 && Trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                         std::string(key) + "=" + StoredValue(*value));
        }
    }

    if (!m_path.empty()) {
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += "\r\n";
        }
        int error = 0;
        if (!WriteFileAtomically(m_path, text, &error)) {
            m_errno = error;
            return false;
        }
        m_errno = 0;
        m_loaded = false;  // the next read takes the new stamp
    }
    m_lines = std::move(lines);
    return true;
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int value) {
    // The longest int, -2147483648, takes 11 characters. to_chars adds no terminating zero, so the
    // length comes from the returned pointer.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return WriteString(section, key, std::string_view(buffer, result.ptr - buffer));
}

std::string IniFile::ToString() const {
    Refresh();
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
