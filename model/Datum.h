#pragma once
// Day numbers for calendar dates: the astronomical Julian day number minus
// one, Gregorian from 15 October 1582 (day number 2299160), Julian before.

#include <cstdint>

// Dates whose day number lies outside the int32 range give the nearest bound.
int32_t DateToJulianDay(int32_t day, int32_t month, int32_t year);
void JulianDayToDate(int32_t julianDay, int32_t& day, int32_t& month, int32_t& year);
// True when the day number of the date gives back exactly the same date (and
// fits in an int32).
bool IsValidDate(int32_t day, int32_t month, int32_t year);
