/*
 * Stores one 16-bit value per period and does arithmetic, comparison and text conversion on whole
 * sets. The buffer size and the number of periods are separate: most loops run over PeriodCount(),
 * and those that take a second set are also limited by that set's buffer through CommonCount.
 * Resize and Assign reuse a buffer of the right size. Text goes out through ToString and comes
 * back through Parse, which share a short form for equal values.
 */
#include "model/PeriodeSet.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/UserInterface.h"

namespace {

constexpr uint16_t kMaxValue = std::numeric_limits<uint16_t>::max();

std::string ToDecimal(int64_t v) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The old atoi reading (leading white space, optional sign, digits up to the
// first other character), without the locale and saturating to 0 .. 65535
// however long the run of digits.
uint16_t ReadValue(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\v' ||
                            s[i] == '\f' || s[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        // The value is at most 65536 before each step, so the largest result is 655369, well
        // inside 32 bits.
        value = value * 10 + static_cast<uint32_t>(s[i] - '0');
        if (value > kMaxValue) value = kMaxValue + 1;  // stays above the limit, never overflows
    }
    // A negative number reads as 0: "-5" gives 0, not a wrapped value.
    if (negative) return 0;
    return static_cast<uint16_t>(std::min<uint32_t>(value, kMaxValue));
}

}  // namespace

CPeriodeSet::CPeriodeSet(int32_t n, const uint16_t* periodeAantal) {
    Resize(n, periodeAantal, 0);
}

CPeriodeSet::CPeriodeSet(const CPeriodeSet& other)
    : m_capacity(other.m_capacity), m_periodeAantal(other.m_periodeAantal) {
    if (m_capacity > 0) {
        m_values = std::make_unique<uint16_t[]>(static_cast<size_t>(m_capacity));
        std::copy_n(other.m_values.get(), m_capacity, m_values.get());
    }
}

CPeriodeSet::CPeriodeSet(CPeriodeSet&& other) noexcept
    : m_values(std::move(other.m_values)),
      m_capacity(other.m_capacity),
      m_periodeAantal(other.m_periodeAantal) {
    // The buffer has moved away; with capacity 0 the source no longer claims values it does not
    // have.
    other.m_capacity = 0;
}

// Sets every value to fill, and a negative n counts as 0. Only the pointer to the period count is
// stored, so copies of this set refer to the same count.
void CPeriodeSet::Resize(int32_t n, const uint16_t* periodeAantal, uint16_t fill) {
    n = std::max<int32_t>(n, 0);
    // A buffer of the same size is filled again: subjects are reset often.
    if (n != m_capacity || !m_values) {
        m_values.reset();
        m_capacity = n;
        if (m_capacity > 0)
            m_values = std::make_unique<uint16_t[]>(static_cast<size_t>(m_capacity));
    }
    if (m_capacity > 0) std::fill_n(m_values.get(), m_capacity, fill);
    m_periodeAantal = periodeAantal;
}

CPeriodeSet& CPeriodeSet::Assign(const CPeriodeSet& other) {
    if (this == &other) return *this;
    if (m_capacity != other.m_capacity) {
        m_values.reset();
        m_capacity = other.m_capacity;
        if (m_capacity > 0)
            m_values = std::make_unique<uint16_t[]>(static_cast<size_t>(m_capacity));
    }
    m_periodeAantal = other.m_periodeAantal;
    // Unlike the copy constructor, this copies only the counted periods. Values beyond them keep
    // their old contents, or are zero in a new buffer.
    std::copy_n(other.m_values.get(), PeriodCount(), m_values.get());
    return *this;
}

// Limits a loop to this set's periods and the other's buffer. With 4 periods here and a capacity
// of 3 there it gives 3, so the last period is left out instead of read past the end.
int32_t CPeriodeSet::CommonCount(const CPeriodeSet& other) const {
    return std::min(PeriodCount(), other.m_capacity);
}

void CPeriodeSet::ReportBadIndex(int32_t i) const {
    TheUserInterface().ShowMessage("Error in Vorn2. \ni " + ToDecimal(i) + " size " +
                                   ToDecimal(m_capacity));
}

// A bad index is reported and yields a scratch value, so the caller can still write through the
// reference without touching the set.
uint16_t& CPeriodeSet::At(int32_t i) {
    if (i >= 0 && i < m_capacity) return m_values[static_cast<size_t>(i)];
    ReportBadIndex(i);
    // Per thread, so two threads that both go wrong do not race on it.
    thread_local uint16_t spare;
    // Cleared on each bad call, so a value written through an earlier bad index is not read back.
    spare = 0;
    return spare;
}

const uint16_t& CPeriodeSet::At(int32_t i) const {
    if (i >= 0 && i < m_capacity) return m_values[static_cast<size_t>(i)];
    ReportBadIndex(i);
    static const uint16_t zero = 0;
    return zero;
}

CPeriodeSet& CPeriodeSet::operator+=(const CPeriodeSet& other) {
    // Results are cut to 16 bits: 65535 + 2 gives 1, and subtracting the 2 again restores 65535.
    for (int32_t i = 0, n = CommonCount(other); i < n; ++i)
        m_values[i] = static_cast<uint16_t>(m_values[i] + other.m_values[i]);
    return *this;
}

CPeriodeSet& CPeriodeSet::operator-=(const CPeriodeSet& other) {
    for (int32_t i = 0, n = CommonCount(other); i < n; ++i)
        m_values[i] = static_cast<uint16_t>(m_values[i] - other.m_values[i]);
    return *this;
}

CPeriodeSet CPeriodeSet::operator+(const CPeriodeSet& other) const {
    // The result takes its size and period count from the left operand, so the order matters for
    // sets of different size.
    CPeriodeSet result(*this);
    result += other;
    return result;
}

CPeriodeSet CPeriodeSet::operator-(const CPeriodeSet& other) const {
    CPeriodeSet result(*this);
    result -= other;
    return result;
}

int32_t CPeriodeSet::Dot(const CPeriodeSet& other) const {
    // One product can reach 65535 * 65535, more than a 32-bit int holds, so the factors are
    // widened before multiplying.
    int64_t sum = 0;
    for (int32_t i = 0, n = CommonCount(other); i < n; ++i)
        sum += int64_t{m_values[i]} * other.m_values[i];
    return static_cast<int32_t>(sum);
}

uint16_t CPeriodeSet::Max() const {
    uint16_t best = 0;
    for (int32_t i = 0, n = PeriodCount(); i < n; ++i) best = std::max(best, m_values[i]);
    return best;
}

int32_t CPeriodeSet::Sum() const {
    int64_t sum = 0;
    for (int32_t i = 0, n = PeriodCount(); i < n; ++i) sum += m_values[i];
    return static_cast<int32_t>(sum);
}

// Gives 65535 when no period has a value, so a caller cannot tell that case from a true minimum of
// 65535.
uint16_t CPeriodeSet::MinNonZero() const {
    uint16_t best = kMaxValue;
    for (int32_t i = 0, n = PeriodCount(); i < n; ++i)
        if (m_values[i] != 0) best = std::min(best, m_values[i]);
    return best;
}

bool CPeriodeSet::Any() const {
    for (int32_t i = 0, n = PeriodCount(); i < n; ++i)
        if (m_values[i] != 0) return true;
    return false;
}

// True when no common period is non-zero in both sets; periods the other set lacks cannot clash.
bool CPeriodeSet::IsDisjoint(const CPeriodeSet& other) const {
    for (int32_t i = 0, n = CommonCount(other); i < n; ++i)
        if (m_values[i] != 0 && other.m_values[i] != 0) return false;
    return true;
}

// Returns whether a value was lowered: 3/1/5 with limit 2 becomes 2/1/2 and gives true, while a
// second call gives false.
bool CPeriodeSet::ClampMax(uint16_t limit) {
    bool changed = false;
    for (int32_t i = 0, n = PeriodCount(); i < n; ++i) {
        if (m_values[i] > limit) {
            m_values[i] = limit;
            changed = true;
        }
    }
    return changed;
}

void CPeriodeSet::MaxWith(const CPeriodeSet& other) {
    for (int32_t i = 0, n = CommonCount(other); i < n; ++i)
        m_values[i] = std::max(m_values[i], other.m_values[i]);
}

CPeriodeSet CPeriodeSet::ToMask() const {
    CPeriodeSet result(*this);
    for (int32_t i = 0, n = PeriodCount(); i < n; ++i)
        if (result.m_values[i] != 0) result.m_values[i] = 1;
    return result;
}

// Equal values are written once: 2/2/2 becomes "2", but 2/2/3 is written in full. A set without
// periods gives "0".
std::string CPeriodeSet::ToString() const {
    const int32_t n = PeriodCount();
    if (n == 0) return "0";
    std::string text = ToDecimal(m_values[0]);
    if (std::any_of(m_values.get() + 1, m_values.get() + n,
                    [&](uint16_t v) { return v != m_values[0]; })) {
        for (int32_t i = 1; i < n; ++i) {
            text += '/';
            text += ToDecimal(m_values[i]);
        }
    }
    return text;
}

// Reads one value per period, separated by slashes, and ignores parts beyond the last period. An
// empty part reads as 0, so empty text clears the set.
void CPeriodeSet::Parse(std::string_view text) {
    const int32_t n = PeriodCount();
    int32_t i = 0;
    while (i < n) {
        size_t slash = text.find('/');
        m_values[i++] = ReadValue(text.substr(0, slash));
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    // The last value read fills the remaining periods: "3/1" over 4 periods gives 3/1/1/1. This is
    // what restores the single number ToString writes for equal values.
    for (; i > 0 && i < n; ++i) m_values[i] = m_values[i - 1];
}
