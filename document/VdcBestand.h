#pragma once
// The fixed words of the VDC document file, shared by its reader and writer.
// The check words and the codes of a damaged file are in model/VdcControle.h.

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr char kVdcTag[] = "VDC";
// Written after the tag and never interpreted.
inline constexpr std::array<std::int32_t, 3> kVdcKopWoorden{33, 34, 3};
// Written before the department record and never interpreted.
inline constexpr std::int32_t kVdcWoord45 = 45;
// A file whose first word is this has version (1, 0).
inline constexpr std::int32_t kVersie1Woord = 600;

// Whether the last three characters of path are ext, ignoring case (ASCII).
bool HeeftExtensie(std::string_view path, std::string_view ext);
