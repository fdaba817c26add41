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

// After the trailer a VDC file may hold one block of the settings that the
// items before it do not: the tag word, the block's version (int32), the
// length of its body in bytes (uint32), the body. Readers from before the
// block stop at the trailer; a reader skips the block of a later version and
// drops a block that is cut short or holds a value out of its range, keeping
// the defaults. Body of version 1, in order (bytes are 0 or 1):
//   department: faktorMaximum, faktorOptimum int32; maxNietIndeelbaar uint16;
//     strafNietIngedeeld int32; nietIndeelbaarAanpassen byte; the period
//     capacity c uint16, then c x uint16 each of maxBreedte, faktorBreedte,
//     faktorOverschrijdingBreedte; faktorNettoBruto, zoektijd,
//     zoektijdAangeslagen int32; stamklasKoppelVak uint16;
//     faktorKlassencluster int32; gebruikTurbo byte; turboWachttijd,
//     turboGrondigheid int32; absoluutMaximum byte; strafGemarkeerdeLeegloop
//     int32; per line 0..61 whether it is marked, byte; the six toon flags
//     (geslacht, nummer, achternaam, voornaam, vorige klas, kans), byte each;
//     left and top margin of the scheme grid, then of the student grid, uint16;
//   document: randomStart, metDocenten, metLokalen, slechterIsGeen byte;
//     printOndermarge, parallelAfstand, groepenPerBlok int32; the rest-cluster
//     thoroughness int32;
//   the two Maximaal Klassikaal weight lists (by group, by subject): count
//     int32, then per pair in name order the name (archive string) and the
//     weight int32.
inline constexpr std::int32_t kInstellingenTag = 0x54534E49;  // "INST"
inline constexpr std::int32_t kInstellingenVersie = 1;

// Whether the last three characters of path are ext, ignoring case (ASCII).
bool HeeftExtensie(std::string_view path, std::string_view ext);
