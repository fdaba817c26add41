/*
 * Keeps settings as key and value pairs in a linked list, loaded from and saved to a text file in
 * which key lines and value lines alternate. A value can hold several fields parted by a
 * separator, so the typed getters and setters come down to finding the key and then cutting or
 * replacing one field. Reading is not passive: a getter that misses its key or field stores the
 * default, which the next save then writes. One shared position serves the key walk, and loading,
 * clearing and removing keep it valid. A file that exists but could not be read is remembered, so
 * that a save does not overwrite it.
 */
#include "document/EigStore.h"

#include <cerrno>
#include <vector>

#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kNietGelezen[] =
    "Kan bestand %% niet lezen. Wijzigingen in de instellingen worden niet bewaard.";

// A line break inside a key or value would shift every later pair of the
// file by one line; it goes out as a blank instead.
void AppendLine(std::string& out, const std::string& text) {
    for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
    out += "\r\n";
}

}  // namespace

// The walk starts at the end, so NextKey gives nothing until Load or ResetPosition moves it to the
// front.
CEigStore::CEigStore() : m_position(m_entries.end()) {}

std::string CEigStore::DefaultPath() {
    return ProgramPaths::EigPath();
}

bool CEigStore::Load(const std::string& path) {
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(path, bytes, &error)) {
        // A file that does not exist is no error: the entries stay as they are, nothing is shown,
        // and a later Save may create it.
        if (error == ENOENT) {
            m_onleesbaar.clear();
            return false;
        }
        m_onleesbaar = path;
        // The warning comes once per store, however often a load fails.
        if (!m_onleesbaarGemeld) {
            m_onleesbaarGemeld = true;
            TheUserInterface().ShowMessage(
                FillPlaceholders(kNietGelezen, path) + "\n" + FileErrorText(error),
                MessageButtons::Ok, MessageIcon::Warning);
        }
        return false;
    }
    m_onleesbaar.clear();
    // Read as a whole: a Ctrl-Z in a value must not end the file early.
    const std::vector<std::string> lines = TextFile::SplitLines(bytes);
    // Old entries go only after the file was read, so a failed load leaves them in place.
    RemoveAll();
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        if (i + 1 < lines.size()) {
            Add(lines[i], lines[i + 1]);
        } else {
            // With five lines, i = 4 has no partner: the last key is kept with an empty value
            // after the message.
            TheUserInterface().ShowMessage("Bestand " + path +
                                           " niet correct. Raadpleeg uw leverancier.");
            Add(lines[i], std::string());
        }
    }
    // Add puts entries in front of the position, which RemoveAll left at the end, so without this
    // the walk would find no keys.
    m_position = m_entries.begin();
    return true;
}

bool CEigStore::Save(const std::string& path) const {
    // Refuses silently, since Load has already warned; the paths are compared as text, and saving
    // under another path still works.
    if (!m_onleesbaar.empty() && path == m_onleesbaar) return false;
    std::string bytes;
    for (const CEigEntry& e : m_entries) {
        AppendLine(bytes, e.m_key);
        AppendLine(bytes, e.m_value);
    }
    if (!WriteFileAtomically(path, bytes)) {
        TheUserInterface().ShowMessage("Kan bestand " + path + " niet schrijven");
        return false;
    }
    return true;
}

// With duplicate keys the entry added last wins, because Add inserts at the front. The pointer is
// valid until that entry is removed.
CEigEntry* CEigStore::Find(const std::string& key) {
    for (CEigEntry& e : m_entries)
        if (e.m_key == key) return &e;
    return nullptr;
}

std::string CEigStore::GetString(const std::string& key, const std::string& defaultText, int field,
                                 char separator) {
    if (CEigEntry* e = Find(key)) {
        bool found = false;
        std::string result = GetField(e->m_value, field, separator, found);
        if (found) return result;
        // The key exists but has too few fields, so the value is extended with the default. A
        // field that is present but empty counts as found and is returned empty.
        SetField(e->m_value, field, defaultText, separator);
        return defaultText;
    }
    SetString(key, defaultText, field, separator);
    return defaultText;
}

void CEigStore::SetString(const std::string& key, const std::string& text, int field,
                          char separator) {
    if (CEigEntry* e = Find(key)) {
        SetField(e->m_value, field, text, separator);
        return;
    }
    std::string value;
    SetField(value, field, text, separator);
    Add(key, value);
}

std::int32_t CEigStore::GetInt(const std::string& key, std::int32_t defaultValue, int field,
                               char separator) {
    return StringToInt(GetString(key, IntToString(defaultValue), field, separator));
}

void CEigStore::SetInt(const std::string& key, std::int32_t value, int field, char separator) {
    SetString(key, IntToString(value), field, separator);
}

bool CEigStore::GetList(const std::string& key, CSortArray<std::string>& list,
                        bool keepEmptyItems) {
    // Field -1 asks for the whole value; a missing key is thereby stored with an empty one.
    const std::string value = GetString(key, std::string(), -1, '/');
    if (value.empty()) {
        list.RemoveAll();
        return false;
    }
    CSortArray<std::string> items;
    SplitString(value, items, '/');
    for (const std::string& item : items)
        if (keepEmptyItems || !item.empty()) list.Add(item);
    // True tells that the value had text, even when every item was empty and dropped, as with
    // "//".
    return true;
}

void CEigStore::Add(const std::string& key, const std::string& value) {
    m_entries.push_front(CEigEntry{key, value});
}

void CEigStore::RemoveKeysWithPrefix(const std::string& prefix) {
    // A singly linked list can only erase behind a known node, so before trails one entry behind
    // it. An empty prefix removes every entry.
    auto before = m_entries.before_begin();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->m_key.compare(0, prefix.size(), prefix) == 0) {
            const bool atPosition = it == m_position;
            it = m_entries.erase_after(before);
            // The erased node may be the one the walk would give next; moving on to its successor
            // keeps NextKey off a dead iterator.
            if (atPosition) m_position = it;
        } else {
            before = it;
            ++it;
        }
    }
}

void CEigStore::RemoveAll() {
    m_entries.clear();
    m_position = m_entries.end();
}

void CEigStore::ResetPosition() {
    m_position = m_entries.begin();
}

bool CEigStore::NextKey(std::string& key) {
    if (m_position == m_entries.end()) {
        key.clear();
        return false;
    }
    key = m_position->m_key;
    ++m_position;
    return true;
}

// For "a/b/c" and k = 1, start lands on 2, the next separator is at 3, and the result is "b". A
// negative k gives the whole value; found turns false only when there are fewer than k separators.
std::string CEigStore::GetField(const std::string& value, int k, char separator, bool& found) {
    found = true;
    if (k < 0) return value;
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        const std::size_t sep = value.find(separator, start);
        if (sep == std::string::npos) {
            found = false;
            return {};
        }
        start = sep + 1;
    }
    const std::size_t end = value.find(separator, start);
    return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void CEigStore::SetField(std::string& value, int k, const std::string& text, char separator) {
    if (k == -1) {
        value = text;
        return;
    }
    if (k <= 0) {
        const std::size_t sep = value.find(separator);
        value = sep == std::string::npos ? text : text + value.substr(sep);
        return;
    }
    // The place just behind the k-th separator, appending the missing ones.
    std::size_t start = 0;
    // Setting field 2 of "a" to "x" with '/' grows the value to "a/" and then "a//", start ends at
    // 3, and the result is "a//x".
    for (int i = 0; i < k; ++i) {
        std::size_t sep = value.find(separator, start);
        if (sep == std::string::npos) {
            value += separator;
            sep = value.size() - 1;
        }
        start = sep + 1;
    }
    const std::size_t end = value.find(separator, start);
    value = value.substr(0, start) + text +
            (end == std::string::npos ? std::string() : value.substr(end));
}
