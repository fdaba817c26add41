#pragma once
// The display font of a document's scheme and student panes, as the document
// file stores it: the fields of the old logical font description in their own
// order. The GUI turns it into a toolkit font.

#include <cstdint>
#include <string>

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
