#pragma once
// The program's own persistent settings: a small key/value store saved in the
// EIG file (ProgramPaths::EigPath()). A value may hold several fields split by
// one separator character; every access names the key, the default, the field
// index (-1 for the whole value) and the separator. Reading a missing key or
// field stores the default, so the file gains it at the next save.
//
// The file is a list of line pairs, key then value, each line ended by CR LF,
// Windows-1252 bytes as they are, no header and no escaping. Loading puts each
// pair at the front, saving writes from the front, so a load and a save
// reverse the order of the pairs; the order has no meaning.

#include <cstdint>
#include <forward_list>
#include <string>

#include "model/SortArray.h"

struct CEigEntry {
    std::string m_key;
    std::string m_value;
};

class CEigStore {
  public:
    CEigStore();
    // The iteration position points into the list, so a store is never copied
    // or moved.
    CEigStore(const CEigStore&) = delete;
    CEigStore& operator=(const CEigStore&) = delete;

    // Replaces the entries by the file's pairs. A missing file leaves the
    // store as it was, silently (false). A file that exists but cannot be
    // read leaves it as well, is reported (once for the store's life) and is
    // never saved over: the planner's settings in it would be lost. An odd
    // number of lines is reported once and the last key gets the empty value.
    bool Load(const std::string& path);
    bool Load() { return Load(DefaultPath()); }
    // Writes every entry, atomically: a failure is reported and leaves the old
    // file whole (false). Refused, silently, for the file the last load could
    // not read.
    bool Save(const std::string& path) const;
    bool Save() const { return Save(DefaultPath()); }
    static std::string DefaultPath();

    std::string GetString(const std::string& key, const std::string& defaultText, int field,
                          char separator);
    void SetString(const std::string& key, const std::string& text, int field, char separator);
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue, int field,
                        char separator);
    void SetInt(const std::string& key, std::int32_t value, int field, char separator);

    // The whole value, cut at '/'. An empty (or missing, then added) value
    // empties the list and answers false. Otherwise the items are appended to
    // the list; empty items are skipped unless keepEmptyItems, which the
    // readers of positional lists need so that later items keep their place.
    bool GetList(const std::string& key, CSortArray<std::string>& list,
                 bool keepEmptyItems = false);

    // A new entry at the front, without looking for the key.
    void Add(const std::string& key, const std::string& value);
    // Removes every entry whose key begins with prefix (case-sensitive); the
    // others keep their order.
    void RemoveKeysWithPrefix(const std::string& prefix);
    void RemoveAll();

    // The iteration over the entries, front to back. Load and ResetPosition
    // put the position at the front; removing the entry at the position moves
    // it to the next one that stays. False when the end was reached.
    void ResetPosition();
    bool NextKey(std::string& key);

    // Field k (0-based) of a value whose fields are split by separator; k
    // below 0 gives the whole value. found is false, and the result empty,
    // when the value has k fields or fewer.
    static std::string GetField(const std::string& value, int k, char separator, bool& found);
    // Replaces field k of value by text, appending separators when the value
    // has too few; k = -1 replaces the whole value, any other k below 0 acts
    // as 0.
    static void SetField(std::string& value, int k, const std::string& text, char separator);

    const std::forward_list<CEigEntry>& Entries() const { return m_entries; }

  private:
    CEigEntry* Find(const std::string& key);

    std::forward_list<CEigEntry> m_entries;
    std::forward_list<CEigEntry>::iterator m_position;
    std::string m_onleesbaar;  // the file the last load could not read
    bool m_onleesbaarGemeld = false;
};
