#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "model/Datum.h"

namespace {

TEST(DatumTest, KnownDayNumbers) {
    struct Case {
        int32_t d, m, y, j;
    };
    const Case cases[] = {
        {15, 10, 1582, 2299160},  // first Gregorian day
        {4, 10, 1582, 2299159},   // last Julian day, the day before
        {1, 1, 2000, 2451544},    // astronomical 2451545, minus one
        {31, 12, 1999, 2451543}, {1, 3, 2000, 2451604}, {29, 2, 2000, 2451603},
        {1, 1, -4712, -1},  // astronomical day 0; the -0.75 rule for years before 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateToJulianDay(c.d, c.m, c.y), c.j) << c.d << '-' << c.m << '-' << c.y;
        int32_t d = 0, m = 0, y = 0;
        JulianDayToDate(c.j, d, m, y);
        EXPECT_EQ((std::array{d, m, y}), (std::array{c.d, c.m, c.y})) << c.j;
    }
}

TEST(DatumTest, IsValidDate) {
    struct Case {
        int32_t d, m, y;
        bool valid;
    };
    const Case cases[] = {
        {29, 2, 2000, true},
        {29, 2, 2001, false},  // comes back as 1 March
        {29, 2, 1900, false},
        {29, 2, 1500, true},  // Julian leap year
        {31, 4, 2021, false},
        {30, 4, 2021, true},
        {31, 12, 2021, true},
        {15, 10, 1582, true},
        {4, 10, 1582, true},
        {10, 10, 1582, false},  // dropped days
        {0, 1, 2021, false},
        {1, 0, 2021, false},
        {1, 13, 2021, false},
        {32, 1, 2021, false},
        {-1, 1, 2021, false},
        {1, 1, -100, true},
        {INT32_MAX, INT32_MAX, INT32_MAX, false},
        {INT32_MIN, INT32_MIN, INT32_MIN, false},
        {1, 1, INT32_MAX, false},  // its day number does not fit in 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidDate(c.d, c.m, c.y), c.valid) << c.d << '-' << c.m << '-' << c.y;
}

TEST(DatumTest, ConsecutiveDaysAndRoundTrip) {
    EXPECT_EQ(DateToJulianDay(31, 12, 1999) + 1, DateToJulianDay(1, 1, 2000));
    // Every day number from 1 March 4716 BC (where the truncating formulas
    // start to hold) to past AD 6000 gives a date that gives it back, and the
    // next day number the next date.
    int32_t prevD = 0, prevM = 0, prevY = 0;
    JulianDayToDate(-1402, prevD, prevM, prevY);
    EXPECT_EQ((std::array{prevD, prevM, prevY}), (std::array{1, 3, -4716}));
    for (int32_t j = -1401; j <= 4000000; ++j) {
        int32_t d, m, y;
        JulianDayToDate(j, d, m, y);
        ASSERT_EQ(DateToJulianDay(d, m, y), j) << d << '-' << m << '-' << y;
        ASSERT_TRUE(IsValidDate(d, m, y)) << j;
        bool nextDay = d == prevD + 1 && m == prevM && y == prevY;
        bool nextMonth = d == 1 && (m == prevM + 1 && y == prevY);
        bool nextYear = d == 1 && m == 1 && prevM == 12 && y == prevY + 1;
        bool calendarChange = j == 2299160;  // 4 October 1582 is followed by the 15th
        ASSERT_TRUE(nextDay || nextMonth || nextYear || calendarChange) << j;
        prevD = d, prevM = m, prevY = y;
    }
}

// No overflow however far out (the sanitizer build watches this); before
// 4716 BC the date is meaningless but defined.
TEST(DatumTest, FarOutInputsStayDefined) {
    EXPECT_EQ(DateToJulianDay(1, 1, INT32_MAX), INT32_MAX);
    EXPECT_EQ(DateToJulianDay(1, 1, INT32_MIN), INT32_MIN);
    EXPECT_FALSE(IsValidDate(1, INT32_MAX, 2000));
    int32_t d, m, y;
    JulianDayToDate(INT32_MAX, d, m, y);
    EXPECT_EQ((std::array{d, m, y}), (std::array{4, 6, 5874898}));
    JulianDayToDate(INT32_MIN, d, m, y);
    EXPECT_FALSE(IsValidDate(d, m, y));
}

}  // namespace
