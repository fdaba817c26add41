#pragma once
// A set of the numbers 1..1001 (students, groups, quarps) as a fixed bit map,
// with a tag the owner uses, and one such set per period.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class ArchiveReader;
class ArchiveWriter;
struct RecordContext;

class DruvSet {
  public:
    static constexpr int kMaxNummer = 1001;
    static constexpr int kWoorden = 32;

    DruvSet() = default;
    // first..max(first, last), numbers above 1001 ignored; empty when first is 0.
    DruvSet(unsigned first, unsigned last);

    // The program-wide empty set (tag 0).
    static const DruvSet& Empty();

    // Numbers outside 1..1001 are ignored.
    void Add(int number);
    // Adds the numbers up to the first 0: AddList({7, 9, 0}).
    void AddList(std::initializer_list<int> numbers);
    bool Contains(int number) const;
    // Number of members among 1..n.
    int Count(int n) const;
    bool IsDisjoint(const DruvSet& other) const;

    std::int32_t GetTag() const { return m_tag; }
    void SetTag(std::int32_t tag) { m_tag = tag; }

    // The members only; the tags play no part.
    bool operator==(const DruvSet& other) const { return m_bits == other.m_bits; }

    // The tag stays this set's.
    DruvSet& operator&=(const DruvSet& other);
    DruvSet& operator|=(const DruvSet& other);
    // The result carries the left operand's tag.
    DruvSet operator&(const DruvSet& other) const { return DruvSet(*this) &= other; }
    DruvSet operator|(const DruvSet& other) const { return DruvSet(*this) |= other; }

    // Record: int32 tag, then the 32 words (uint32, word 0 first): 132 bytes.
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    // Bits that no member can have (0, 1002..1023) are dropped, so a damaged
    // record cannot make == disagree with Contains and Count. Throws
    // ArchiveError on a short record and leaves the set as it was.
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

    static std::unique_ptr<DruvSet> CreateObject() { return std::make_unique<DruvSet>(); }

  private:
    std::array<std::uint32_t, kWoorden> m_bits{};
    std::int32_t m_tag = 0;
};

// One DruvSet per period slot. The number of periods in use belongs to the
// owner (department or solver) and is read through the pointer each time;
// operations over the periods run over sets 0 .. periods - 1.
class DruvSetArray {
  public:
    // No sets and no period count: zero periods in use.
    DruvSetArray() = default;
    DruvSetArray(int n, const std::uint16_t* periodeAantal) { Resize(n, periodeAantal); }

    // n empty sets (tag 0); the old sets are dropped.
    void Resize(int n, const std::uint16_t* periodeAantal);

    int GetSize() const { return static_cast<int>(m_sets.size()); }
    // The periods in use, never more than the sets there are.
    int GetPeriodeAantal() const;

    DruvSet* GetAt(int i);
    const DruvSet* GetAt(int i) const;

    // For every period in use: set i |= other's set i.
    void UniteWith(const DruvSetArray& other);
    // A copy of this array with every period's set ANDed with the other's.
    DruvSetArray operator&(const DruvSetArray& other) const;
    // True when no period in use has a member in both; true for zero periods.
    bool IsDisjoint(const DruvSetArray& other) const;
    // The largest Count(n) over the periods in use; 0 when there are none.
    int MaxCount(int n) const;

  private:
    // The other's set i, or the empty set when the other has fewer sets.
    static const DruvSet& SetOf(const DruvSetArray& a, int i);

    std::vector<DruvSet> m_sets;
    const std::uint16_t* m_periodeAantal = nullptr;
};
