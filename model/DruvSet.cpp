/*
 * Stores number sets as bits in 32-bit words, so that union, intersection and counting handle a
 * word at a time, and applies these operations period by period in an array. Number m is bit m %
 * 32 of word m / 32. Bit 0 and the bits above 1001 must stay clear, since equality compares whole
 * words; Add and the reader both see to that. The array operations run over the left operand's
 * periods and take a set the right one lacks as empty.
 */
#include "model/DruvSet.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "platform/Archive.h"

namespace {

// Bits of the word that hold 992..1023: only 992..1001 are members.
constexpr std::uint32_t kLaatsteWoordMasker = (1u << (DruvSet::kMaxNummer % 32 + 1)) - 1;

}  // namespace

DruvSet::DruvSet(unsigned first, unsigned last) {
    // Unlike a first of 0, a last below first still gives one member: (5, 3) holds just 5.
    if (first == 0) return;
    // Clamped, so a last near the top of unsigned cannot make the loop endless.
    const unsigned end = std::min(std::max(first, last), static_cast<unsigned>(kMaxNummer));
    if (first > end) return;
    for (unsigned m = first; m <= end; ++m) Add(static_cast<int>(m));
}

const DruvSet& DruvSet::Empty() {
    static const DruvSet empty;
    return empty;
}

void DruvSet::Add(int number) {
    if (number < 1 || number > kMaxNummer) return;
    // Number 33 goes to word 1, bit 1.
    m_bits[static_cast<std::size_t>(number / 32)] |= 1u << (number % 32);
}

void DruvSet::AddList(std::initializer_list<int> numbers) {
    for (int n : numbers) {
        if (n == 0) break;
        Add(n);
    }
}

bool DruvSet::Contains(int number) const {
    if (number < 1 || number > kMaxNummer) return false;
    return (m_bits[static_cast<std::size_t>(number / 32)] >> (number % 32)) & 1u;
}

int DruvSet::Count(int n) const {
    if (n < 1) return 0;
    n = std::min(n, kMaxNummer);
    // Bit positions 0..n: whole words, then the low bits of one more.
    const int positions = n + 1;
    // For n = 40 there are 41 positions: word 0 in full, then bits 0..8 of word 1, the numbers
    // 32..40. Position 0 is counted along but is always clear.
    const int whole = positions / 32;
    int count = 0;
    for (int w = 0; w < whole; ++w) count += std::popcount(m_bits[static_cast<std::size_t>(w)]);
    if (const int rest = positions % 32; rest != 0)
        count += std::popcount(m_bits[static_cast<std::size_t>(whole)] & ((1u << rest) - 1));
    return count;
}

bool DruvSet::IsDisjoint(const DruvSet& other) const {
    for (std::size_t w = 0; w < m_bits.size(); ++w)
        if (m_bits[w] & other.m_bits[w]) return false;
    return true;
}

DruvSet& DruvSet::operator&=(const DruvSet& other) {
    for (std::size_t w = 0; w < m_bits.size(); ++w) m_bits[w] &= other.m_bits[w];
    return *this;
}

DruvSet& DruvSet::operator|=(const DruvSet& other) {
    for (std::size_t w = 0; w < m_bits.size(); ++w) m_bits[w] |= other.m_bits[w];
    return *this;
}

void DruvSet::Serialize(ArchiveWriter& ar, const RecordContext&) const {
    ar.WriteI32(m_tag);
    for (std::uint32_t w : m_bits) ar.WriteU32(w);
}

void DruvSet::Serialize(ArchiveReader& ar, const RecordContext&) {
    const std::int32_t tag = ar.ReadI32();
    // Read into locals first, so that an exception halfway leaves tag and members untouched.
    std::array<std::uint32_t, kWoorden> bits;
    for (std::uint32_t& w : bits) w = ar.ReadU32();
    bits.front() &= ~1u;
    bits.back() &= kLaatsteWoordMasker;
    m_tag = tag;
    m_bits = bits;
}

void DruvSetArray::Resize(int n, const std::uint16_t* periodeAantal) {
    m_sets.assign(static_cast<std::size_t>(std::max(n, 0)), DruvSet::Empty());
    // The pointer is kept, not the count behind it: the owner's counter must outlive this array,
    // and a change to it takes effect without another Resize.
    m_periodeAantal = periodeAantal;
}

int DruvSetArray::GetPeriodeAantal() const {
    if (!m_periodeAantal) return 0;
    // With a counter of 6 and 4 sets this gives 4, which keeps the period loops inside m_sets.
    return std::min(static_cast<int>(*m_periodeAantal), GetSize());
}

DruvSet* DruvSetArray::GetAt(int i) {
    // Checked only in builds with assertions; the caller must keep i in range. The returned
    // pointer doesn't survive a Resize.
    assert(i >= 0 && i < GetSize());
    return &m_sets[static_cast<std::size_t>(i)];
}

const DruvSet* DruvSetArray::GetAt(int i) const {
    assert(i >= 0 && i < GetSize());
    return &m_sets[static_cast<std::size_t>(i)];
}

const DruvSet& DruvSetArray::SetOf(const DruvSetArray& a, int i) {
    return i < a.GetSize() ? a.m_sets[static_cast<std::size_t>(i)] : DruvSet::Empty();
}

void DruvSetArray::UniteWith(const DruvSetArray& other) {
    const int periods = GetPeriodeAantal();
    for (int i = 0; i < periods; ++i) m_sets[static_cast<std::size_t>(i)] |= SetOf(other, i);
}

DruvSetArray DruvSetArray::operator&(const DruvSetArray& other) const {
    // The copy keeps the left operand's tags and counter pointer, and its sets beyond the periods
    // in use stay as they were.
    DruvSetArray result(*this);
    const int periods = GetPeriodeAantal();
    for (int i = 0; i < periods; ++i) result.m_sets[static_cast<std::size_t>(i)] &= SetOf(other, i);
    return result;
}

bool DruvSetArray::IsDisjoint(const DruvSetArray& other) const {
    // The periods are this array's, so swapping the operands can change the answer when their
    // counters differ.
    const int periods = GetPeriodeAantal();
    for (int i = 0; i < periods; ++i)
        if (!m_sets[static_cast<std::size_t>(i)].IsDisjoint(SetOf(other, i))) return false;
    return true;
}

int DruvSetArray::MaxCount(int n) const {
    int best = 0;
    const int periods = GetPeriodeAantal();
    for (int i = 0; i < periods; ++i)
        best = std::max(best, m_sets[static_cast<std::size_t>(i)].Count(n));
    return best;
}
