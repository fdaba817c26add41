/*
 * Translates a stored font description into the Font the canvas draws with, keeping the canvas's
 * own defaults for an empty name or a zero height.
 */
#include "document/Lettertype.h"

#include <algorithm>

Font NaarCanvasFont(const CLettertype& lettertype) {
    Font font;
    if (!lettertype.m_naam.empty()) font.face = lettertype.m_naam;
    if (lettertype.m_hoogte != 0) {
        // In 64 bits: the lowest int32 has no positive counterpart.
        const std::int64_t hoogte = lettertype.m_hoogte;
        font.height = static_cast<int>(
            std::min<std::int64_t>(hoogte < 0 ? -hoogte : hoogte, kMaxCanvasHoogte));
    }
    font.bold = lettertype.m_gewicht >= 700;
    // The stored flags are bytes; any nonzero value counts as set.
    font.italic = lettertype.m_cursief != 0;
    font.underline = lettertype.m_onderstreept != 0;
    font.strikeOut = lettertype.m_doorgestreept != 0;
    return font;
}
