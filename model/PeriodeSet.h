#pragma once
// One unsigned 16-bit value per period of the school year (hours of a
// subject, size of a group, load of a cluster line). The number of periods in
// use is not kept here but read through a pointer to the owner's count, so a
// change of the department's period count changes every set at once. Values
// wrap modulo 65536. Text form: the values separated by slashes, "3/2/3", or
// one number when all are equal.
//
// Lifetime: the count pointer belongs to the owner that made the set. A copy
// or an assigned set takes over the other's pointer and reads that owner's
// count from then on, so it must not outlive that owner.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CPeriodeSet {
  public:
    CPeriodeSet() = default;
    CPeriodeSet(int32_t n, const uint16_t* periodeAantal);
    CPeriodeSet(const CPeriodeSet& other);
    CPeriodeSet(CPeriodeSet&& other) noexcept;
    // Assignment is Assign: the values beyond the periods in use stay.
    CPeriodeSet& operator=(const CPeriodeSet& other) { return Assign(other); }
    virtual ~CPeriodeSet() = default;

    // A new buffer of n values equal to fill; binds the set to periodeAantal.
    void Resize(int32_t n, const uint16_t* periodeAantal, uint16_t fill = 0);
    // Takes over the other's capacity and count pointer and copies the values
    // of the periods in use.
    CPeriodeSet& Assign(const CPeriodeSet& other);

    // Value i. An index outside the buffer is reported and gives a spare slot
    // that belongs to no set.
    uint16_t& At(int32_t i);
    const uint16_t& At(int32_t i) const;

    int32_t Capacity() const { return m_capacity; }
    // The periods in use (never more than the buffer holds).
    int32_t PeriodCount() const {
        // The owners keep the count within the capacity; should one fail to,
        // the set still never reads past its buffer.
        return m_periodeAantal ? std::min<int32_t>(*m_periodeAantal, m_capacity) : 0;
    }

    CPeriodeSet& operator+=(const CPeriodeSet& other);
    CPeriodeSet& operator-=(const CPeriodeSet& other);
    CPeriodeSet operator+(const CPeriodeSet& other) const;
    CPeriodeSet operator-(const CPeriodeSet& other) const;

    int32_t Dot(const CPeriodeSet& other) const;
    uint16_t Max() const;  // 0 with no period in use
    int32_t Sum() const;
    uint16_t MinNonZero() const;  // 65535 when every value is 0
    bool Any() const;
    bool IsDisjoint(const CPeriodeSet& other) const;
    void Clear() { Fill(0); }
    void Fill(uint16_t v) { std::fill_n(m_values.get(), PeriodCount(), v); }
    // Lowers every value above limit to it; true when something changed.
    bool ClampMax(uint16_t limit);
    void MaxWith(const CPeriodeSet& other);
    // A copy in which every non-zero value is 1.
    CPeriodeSet ToMask() const;

    // "0" when no period is in use.
    std::string ToString() const;
    // Each period takes the next slash-separated number; the periods after
    // the last number given take that number. Negative numbers give 0,
    // numbers above 65535 give 65535.
    void Parse(std::string_view text);

  private:
    // Periods in use that other holds as well.
    int32_t CommonCount(const CPeriodeSet& other) const;
    void ReportBadIndex(int32_t i) const;

    std::unique_ptr<uint16_t[]> m_values;
    int32_t m_capacity = 0;
    const uint16_t* m_periodeAantal = nullptr;
};
