#include "model/Datum.h"

#include <algorithm>
#include <limits>

// The arithmetic runs in 64 bits so that no input, however far out, can
// overflow; the floating constants and the truncation toward zero are those
// of the day numbers already stored, and must stay as they are.
namespace {

int64_t Trunc(double x) {
    return static_cast<int64_t>(x);
}

int64_t DayNumber(int64_t d, int64_t m, int64_t y) {
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    int64_t b = 0;
    if (y * 10000 + m * 100 + d >= 15821015) b = 2 - y / 100 + y / 400;
    int64_t c = y < 0 ? Trunc(365.25 * static_cast<double>(y) - 0.75)
                      : Trunc(365.25 * static_cast<double>(y));
    int64_t e = Trunc(30.6001 * static_cast<double>(m + 1));
    return b + c + e + d + 1720994;
}

void DateOf(int64_t j, int64_t& day, int64_t& month, int64_t& year) {
    int64_t i = j + 1;
    int64_t b = i;
    if (j >= 2299160) {
        int64_t a = Trunc((static_cast<double>(i) - 1867216.25) / 36524.25);
        b = j + 2 + a - a / 4;
    }
    int64_t c = b + 1524;
    int64_t dd = Trunc((static_cast<double>(c) - 122.1) / 365.25);
    int64_t e = Trunc(365.25 * static_cast<double>(dd));
    int64_t g = Trunc(static_cast<double>(c - e) / 30.6001);
    day = c - e - Trunc(30.6001 * static_cast<double>(g));
    month = g >= 14 ? g - 13 : g - 1;
    year = month > 2 ? dd - 4716 : dd - 4715;
}

}  // namespace

int32_t DateToJulianDay(int32_t day, int32_t month, int32_t year) {
    int64_t j = DayNumber(day, month, year);
    return static_cast<int32_t>(std::clamp<int64_t>(j, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void JulianDayToDate(int32_t julianDay, int32_t& day, int32_t& month, int32_t& year) {
    int64_t d, m, y;
    DateOf(julianDay, d, m, y);
    day = static_cast<int32_t>(d);
    month = static_cast<int32_t>(m);
    year = static_cast<int32_t>(y);
}

bool IsValidDate(int32_t day, int32_t month, int32_t year) {
    // A date whose day number does not fit is no date this program can hold.
    int64_t j = DayNumber(day, month, year);
    if (j < std::numeric_limits<int32_t>::min() || j > std::numeric_limits<int32_t>::max())
        return false;
    int64_t d, m, y;
    DateOf(j, d, m, y);
    return d == day && m == month && y == year;
}
