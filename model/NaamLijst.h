#pragma once
// CNaamLijst: names mapped to integers, kept in ascending byte-wise order of
// name so that a name is found by bisection. Equal names may occur; a newer
// one stands after the older ones.

#include <cstdint>
#include <string>

#include "model/SortArray.h"

struct CNaamPaar {
    std::string m_naam;
    std::int32_t m_waarde = 0;

    CNaamPaar() = default;
    CNaamPaar(std::string naam, std::int32_t waarde) : m_naam(std::move(naam)), m_waarde(waarde) {}
};

// The order of the sortable array of pairs: by name, byte-wise on unsigned
// characters, case-sensitive.
inline bool operator<(const CNaamPaar& a, const CNaamPaar& b) {
    return a.m_naam < b.m_naam;
}

class CNaamLijst {
  public:
    // Inserts after every pair whose name is not greater.
    void Insert(const std::string& naam, std::int32_t waarde);
    // Stores the index found (or -1) as the current index; writes the value
    // only when found.
    bool Lookup(const std::string& naam, std::int32_t& waarde);
    // Index of a pair with this name (any one of equal names), or -1.
    int BinarySearch(const std::string& naam) const;
    void Append(const CNaamPaar& paar) { m_paren.Add(paar); }
    void RemoveAll() { m_paren.RemoveAll(); }

    int GetCurrent() const { return m_current; }
    int GetCount() const { return m_paren.GetCount(); }
    CNaamPaar* ElementAt(int i) { return m_paren.ElementAt(i); }
    const CNaamPaar* ElementAt(int i) const { return m_paren.ElementAt(i); }
    CNaamPaar& operator[](int i) { return m_paren[i]; }
    const CNaamPaar& operator[](int i) const { return m_paren[i]; }
    const CSortArray<CNaamPaar>& GetParen() const { return m_paren; }

  private:
    int BisectRange(const std::string& naam, int lo, int hi) const;

    int m_current = -1;
    CSortArray<CNaamPaar> m_paren;
};
