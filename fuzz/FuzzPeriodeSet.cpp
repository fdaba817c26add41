// Parses arbitrary text into period sets of 0 to 8 periods in use and puts
// them through the text form and the arithmetic. Beyond not crashing or
// reading outside a buffer: the text form parses back to the same values,
// the arithmetic wraps, and the aggregates agree with the values.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/PeriodeSet.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Byte 0: the periods in use; byte 1: how much larger the buffers are,
    // occasionally smaller, to try a count beyond the capacity.
    uint16_t periods = data[0] % 9;
    int32_t extra = data[1] % 4;
    int32_t capacity = (data[1] & 0x80) ? periods / 2 : periods + extra;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string_view first = text.substr(0, text.find('\n'));
    std::string_view second =
        first.size() < text.size() ? text.substr(first.size() + 1) : std::string_view();

    CPeriodeSet a(capacity, &periods);
    CPeriodeSet b(periods, &periods);
    a.Parse(first);
    b.Parse(second);
    const int32_t n = a.PeriodCount();
    Expect(n <= a.Capacity() && n <= periods);

    CPeriodeSet back(capacity, &periods);
    back.Parse(a.ToString());
    int64_t sum = 0;
    uint16_t max = 0;
    for (int32_t i = 0; i < n; ++i) {
        Expect(back.At(i) == a.At(i));
        sum += a.At(i);
        if (a.At(i) > max) max = a.At(i);
    }
    Expect(a.Sum() == static_cast<int32_t>(sum));
    Expect(a.Max() == max);
    Expect(a.Any() == (max != 0));
    Expect(max == 0 ? a.MinNonZero() == 65535 : a.MinNonZero() <= max);

    CPeriodeSet s = a + b;
    CPeriodeSet d = s - b;
    for (int32_t i = 0; i < n; ++i) Expect(d.At(i) == a.At(i));
    CPeriodeSet mask = a.ToMask();
    Expect(mask.Dot(mask) == mask.Sum() && mask.Max() <= 1);
    Expect(a.IsDisjoint(b) == (a.ToMask().Dot(b.ToMask()) == 0));
    (void)a.Dot(b);

    CPeriodeSet m(a);
    m.MaxWith(b);
    Expect(m.Max() >= a.Max());
    uint16_t limit = b.Max();
    bool changed = m.ClampMax(limit);
    Expect(m.Max() <= limit && changed == (a.Max() > limit));
    (void)a.At(capacity);  // reported through the silent interface, never out of bounds
    a.Assign(b);
    (void)a.ToString();
    return 0;
}
