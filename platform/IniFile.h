#pragma once
// An INI file read and written with the old Windows profile-file rules, so that
// the settings files of the old program read the same:
// - section and key names compare without regard to case (Windows-1252 letters);
// - "[name]" starts a section (the name trimmed, anything after the last ']'
//   ignored); "key=value" is an entry, both parts trimmed of blanks and tabs;
//   lines starting with ';' and all other lines are left alone;
// - only the first section of a name counts, and within it the first entry of
//   a key: later duplicates are never read;
// - one pair of matching double or single quotes around a value is removed.
//
// A write changes the one line concerned (or adds one) and keeps every other
// line, comments and order included; the file is rewritten with CR LF line
// ends, atomically. Each call sees the file as it stands on disk, as the old
// profile functions did, so several IniFile objects may share a path. One
// object is not for use by two threads at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
  public:
    // No file: reads give the defaults, writes change only the text in memory.
    IniFile() = default;
    // The file at path; a missing file reads as empty and is created by the
    // first write.
    explicit IniFile(std::string path);
    // Text in memory (tests, fuzzing); writes change only that text.
    static IniFile FromString(std::string_view text);

    // The value, or defaultValue when the section or key is absent. At most
    // maxChars characters are returned, as a fixed buffer of the old program
    // held maxChars characters and the terminator.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {},
                          std::size_t maxChars = std::string::npos) const;

    // The old GetPrivateProfileInt: defaultValue when the key is absent or its
    // value is empty; otherwise the number the value starts with (blanks, an
    // optional sign, an optional 0x, 0o or 0b prefix, then digits; "55zz"
    // gives 55), and 0 when it does not start with a number. Out-of-range
    // values wrap modulo 2^32, as the unsigned original did.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets the value, creating the section and the key when absent; nullopt
    // removes the key (every entry of it in the section). The value keeps
    // blanks and quotes around it on the next read. False when the names or
    // the value cannot be stored (a line break, a key with '=' or starting
    // with '[' or ';', a section with ']') or the file could not be read or
    // written; the file is then unchanged.
    bool WriteString(std::string_view section, std::string_view key,
                     std::optional<std::string_view> value);
    // Written as "%d".
    bool WriteInt(std::string_view section, std::string_view key, int value);

    // The whole text as it would be written.
    std::string ToString() const;

    const std::string& path() const { return m_path; }
    // The system's error number of the last failed read or write, else 0.
    int errorNumber() const { return m_errno; }

  private:
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t mtimeSec = 0, mtimeNsec = 0;
        bool operator==(const Stamp&) const = default;
    };

    // Rereads the file when it changed on disk.
    void Refresh() const;
    void Load() const;
    std::size_t FindSection(std::string_view section) const;
    std::optional<std::string> RawValue(std::string_view section, std::string_view key) const;

    std::string m_path;
    mutable std::vector<std::string> m_lines;
    mutable Stamp m_stamp;
    mutable bool m_loaded = false;
    mutable bool m_loadFailed = false;
    mutable int m_errno = 0;
};
