#pragma once
// The drawing surface every grid, view and status panel paints on, with the
// geometry types it uses. The Qt implementation lives in the GUI; tests use
// RecordingCanvas.
//
// Coordinates are logical units, y growing downward. Translate and Scale map
// them to the device, so the same drawing code serves the screen (one unit a
// pixel), the print preview and the printer. Every size below (text extents,
// the one-unit frame, the pen width) is in logical units.
//
// The pixel rules, which the grids' cell and line arithmetic depends on and
// every implementation keeps exactly:
// - A Rect covers left..right-1 by top..bottom-1: right and bottom lie outside.
// - FillRect covers exactly the units of r.
// - FrameRect draws a border one unit wide just inside r: the first and last
//   row and column of r, nothing outside it.
// - LineTo draws from the current position up to, but not including, its end
//   point, so a polyline draws each corner once.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle whose right and bottom edges lie outside it: it covers
// left..right-1 by top..bottom-1, as the stored geometry and every cell
// computation expect. Convert to a toolkit rectangle only at the GUI edge.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // Empty (all zero) when the two do not overlap.
    Rect Intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }
    bool Intersects(const Rect& other) const { return !Intersect(other).IsEmpty(); }
    // The same area with left <= right and top <= bottom.
    Rect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
    }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as the old RGB value: red in the low byte, then green and blue.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    static constexpr Color FromRef(std::uint32_t ref) {
        return {static_cast<std::uint8_t>(ref & 0xFF), static_cast<std::uint8_t>((ref >> 8) & 0xFF),
                static_cast<std::uint8_t>((ref >> 16) & 0xFF)};
    }
    constexpr std::uint32_t ToRef() const {
        return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16);
    }

    friend bool operator==(const Color&, const Color&) = default;
};

constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);

// Text layout flags; the values are the old ones so that stored or shared
// flag words keep their meaning.
enum TextFormat : unsigned {
    DtLeft = 0x0000,
    DtCenter = 0x0001,
    DtRight = 0x0002,
    DtVCenter = 0x0004,
    DtBottom = 0x0008,
    DtWordBreak = 0x0010,
    DtSingleLine = 0x0020,
    DtExpandTabs = 0x0040,
    DtNoClip = 0x0100,
    DtNoPrefix = 0x0800,  // '&' is an ordinary character, not a mnemonic
    DtEndEllipsis = 0x8000,
};

// The pen that lines are drawn with; frames and text have their own colour.
struct Pen {
    Color color = kBlack;
    int width = 1;        // logical units; a wider line is centred on its path
    bool visible = true;  // false: the null pen, lines draw nothing

    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Font {
    std::string face = "Arial";
    int height = 13;  // of the characters, without leading, in logical units
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const Font&, const Font&) = default;
};

enum class BkMode { Transparent, Opaque };

class Canvas {
  public:
    virtual ~Canvas() = default;

    // Printer or print preview: cells are drawn white, without colour.
    virtual bool IsPrinting() const = 0;

    // The clip box in logical coordinates. A surface whose y axis grows
    // upward may report top > bottom; callers normalise.
    virtual Rect GetClipBox() const = 0;
    // True when any part of r lies in the clipping region.
    virtual bool RectVisible(const Rect& r) const {
        return GetClipBox().Normalized().Intersects(r);
    }

    // Pushes the drawing state: pen, text and background colour, background
    // mode, font and the logical-to-device mapping. Restore pops the last one
    // pushed; without one it does nothing. Prefer ScopedCanvasState.
    virtual void Save() = 0;
    virtual void Restore() = 0;
    // Moves the origin by (dx, dy) units of the current mapping.
    virtual void Translate(int dx, int dy) = 0;
    // Makes one logical unit sx by sy units of the current mapping.
    virtual void Scale(double sx, double sy) = 0;

    virtual void FillRect(const Rect& r, Color c) = 0;
    // A border one unit wide just inside r, in colour c (not the pen).
    virtual void FrameRect(const Rect& r, Color c) = 0;

    // The pen stays selected until the next SetPen; returns the previous one.
    virtual Pen SetPen(const Pen& pen) = 0;
    virtual Pen GetPen() const = 0;
    virtual void MoveTo(Point p) = 0;
    // A line with the current pen from the current position up to, but not
    // including, p; p becomes the current position.
    virtual void LineTo(Point p) = 0;

    // The text colour is separate from the pen and stays set until changed;
    // returns the previous one.
    virtual Color SetTextColor(Color c) = 0;
    virtual Color GetTextColor() const = 0;
    // Opaque text first fills the area of its characters in this colour.
    virtual Color SetBkColor(Color c) = 0;
    virtual BkMode SetBkMode(BkMode mode) = 0;

    virtual Font SetFont(const Font& font) = 0;
    virtual Font GetFont() const = 0;
    // Width and height of one line of text in the current font, in logical
    // units, whatever the mapping.
    virtual Size GetTextExtent(std::string_view text) const = 0;

    // Draws text (Windows-1252 bytes) into r with the TextFormat flags,
    // clipped to r unless DtNoClip. DtVCenter and DtBottom apply to
    // DtSingleLine text only; without DtNoPrefix a '&' underlines the next
    // character and "&&" shows one '&'. Returns the height of the text in
    // logical units, 0 when the surface failed to draw.
    virtual int DrawText(std::string_view text, const Rect& r, unsigned format) = 0;

    void LineSegment(Point from, Point to) {
        MoveTo(from);
        LineTo(to);
    }
};

// Saves the canvas's drawing state for a scope and puts it back at the end.
class ScopedCanvasState {
  public:
    explicit ScopedCanvasState(Canvas& canvas) : m_canvas(canvas) { m_canvas.Save(); }
    ~ScopedCanvasState() { m_canvas.Restore(); }
    ScopedCanvasState(const ScopedCanvasState&) = delete;
    ScopedCanvasState& operator=(const ScopedCanvasState&) = delete;

  private:
    Canvas& m_canvas;
};
