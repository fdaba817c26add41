/*
 * Checks the conversion of a stored font record into the font the canvas draws with. Each row of
 * one table gives the stored values and the complete result; the loop fills a CLettertype from it,
 * passes that to NaarCanvasFont and compares the whole Font, so a field that changes by accident
 * fails too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/Lettertype.h"

TEST(Lettertype, TheStoredFontBecomesTheCanvasFont) {
    struct Geval {
        const char* wat;
        std::int32_t hoogte, gewicht;
        std::uint8_t cursief, onderstreept, doorgestreept;
        std::string naam;
        Font verwacht;
    };
    // The sign of the height is dropped: -11 and 11 both mean size 11. INT32_MIN has no positive
    // counterpart in 32 bits, so it must be limited to kMaxCanvasHoogte without a plain negation.
    const std::vector<Geval> gevallen{
        {"the document's default", -11, 400, 0, 0, 0, "Arial", {"Arial", 11}},
        {"a cell height is taken as is", 16, 400, 0, 0, 0, "Tahoma", {"Tahoma", 16}},
        {"height 0: the canvas's size", 0, 400, 0, 0, 0, "Arial", {"Arial", Font{}.height}},
        {"700 is bold", -13, 700, 0, 0, 0, "Arial", {"Arial", 13, true}},
        {"just below 700 is not", -13, 699, 0, 0, 0, "Arial", {"Arial", 13, false}},
        {"heavy", -13, 900, 0, 0, 0, "Arial", {"Arial", 13, true}},
        {"any non-zero byte is set",
         -12,
         400,
         1,
         255,
         7,
         "Arial",
         {"Arial", 12, false, true, true, true}},
        {"a Windows-1252 face name", -12, 400, 0, 0, 0, "Caf\xE9", {"Caf\xE9", 12}},
        {"no face: the canvas's", -12, 400, 0, 0, 0, "", {Font{}.face, 12}},
        {"a damaged height is held", INT32_MIN, 400, 0, 0, 0, "Arial", {"Arial", kMaxCanvasHoogte}},
        {"and so is a huge cell", 1 << 30, 400, 0, 0, 0, "Arial", {"Arial", kMaxCanvasHoogte}},
    };
    for (const Geval& g : gevallen) {
        // Names the failing row in the output.
        SCOPED_TRACE(g.wat);
        CLettertype l;
        l.m_hoogte = g.hoogte;
        l.m_gewicht = g.gewicht;
        l.m_cursief = g.cursief;
        l.m_onderstreept = g.onderstreept;
        l.m_doorgestreept = g.doorgestreept;
        l.m_naam = g.naam;
        // Fields without a counterpart change nothing.
        l.m_breedte = 5;
        l.m_escapement = 900;
        l.m_tekenset = 2;
        EXPECT_EQ(NaarCanvasFont(l), g.verwacht);
    }
}
