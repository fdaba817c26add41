#pragma once
// The display font of a document's scheme and student panes, as the document
// file stores it: the fields of the old logical font description in their own
// order. Views draw with NaarCanvasFont of it; only the canvas makes a toolkit
// font.

#include <cstdint>
#include <string>

#include "platform/Canvas.h"

struct CLettertype {
    // The face name holds at most this many characters; a longer stored one is
    // cut.
    static constexpr std::size_t kMaxNaam = 31;

    std::int32_t m_hoogte = -11;
    std::int32_t m_breedte = 0;
    std::int32_t m_escapement = 0;
    std::int32_t m_orientatie = 0;
    std::int32_t m_gewicht = 400;
    std::uint8_t m_cursief = 0;
    std::uint8_t m_onderstreept = 0;
    std::uint8_t m_doorgestreept = 0;
    std::uint8_t m_tekenset = 0;
    std::uint8_t m_uitvoerPrecisie = 3;
    std::uint8_t m_clipPrecisie = 2;
    std::uint8_t m_kwaliteit = 1;
    std::uint8_t m_pitchEnFamilie = 0x22;
    std::string m_naam = "Arial";

    friend bool operator==(const CLettertype&, const CLettertype&) = default;
};

// The canvas font of a stored one. A negative height is the characters'
// height, a positive one the cell's (characters and leading), which the
// canvas has no request for: it is taken as the characters' height, a little
// larger than intended. Height 0 is the canvas's default size; a height
// beyond kMaxCanvasHoogte (a damaged file) is held there, so that no file can
// make drawing crawl. Weight 700 and up is bold; width, angles, character
// set and the precisions have no counterpart and are left out.
inline constexpr int kMaxCanvasHoogte = 1000;
Font NaarCanvasFont(const CLettertype& lettertype);
