#pragma once
// A canvas that draws nothing and remembers every call, with the state each
// call saw. For tests of anything that paints: the clip box and the printing
// flag are set by the test, and text is measured as a fixed width per byte.

#include <string>
#include <vector>

#include "model/Canvas.h"

class RecordingCanvas : public Canvas {
  public:
    enum class OpKind { Fill, Frame, Line, Text };

    struct Op {
        OpKind kind = OpKind::Fill;
        Rect rect;         // Fill, Frame, Text
        Color color;       // Fill and Frame: the colour; Text: the text colour
        Point from, to;    // Line
        Pen pen;           // Line: the pen in use
        std::string text;  // Text
        unsigned format = 0;
        BkMode bkMode = BkMode::Opaque;  // Text
        Color bkColor;                   // Text
        Font font;                       // Text
    };

    // The default clip box is large enough for any grid in a test.
    explicit RecordingCanvas(Rect clip = {-100000, -100000, 100000, 100000}, bool printing = false)
        : m_clip(clip), m_printing(printing) {}

    void SetClipBox(const Rect& clip) { m_clip = clip; }
    void SetPrinting(bool printing) { m_printing = printing; }
    // Pixels per byte of text; the height is the font's.
    void SetCharWidth(int w) { m_charWidth = w; }

    const std::vector<Op>& Ops() const { return m_ops; }
    void Clear() { m_ops.clear(); }
    std::vector<Op> OpsOf(OpKind kind) const;
    // The texts drawn, in order.
    std::vector<std::string> Texts() const;
    // The last text drawn into a rectangle with this top-left corner, or
    // null.
    const Op* TextAt(int left, int top) const;
    Point GetCurrentPosition() const { return m_pos; }
    BkMode GetBkMode() const { return m_bkMode; }

    bool IsPrinting() const override { return m_printing; }
    Rect GetClipBox() const override { return m_clip; }
    void FillRect(const Rect& r, Color c) override;
    void FrameRect(const Rect& r, Color c) override;
    Pen SetPen(const Pen& pen) override;
    Pen GetPen() const override { return m_pen; }
    void MoveTo(Point p) override { m_pos = p; }
    void LineTo(Point p) override;
    Color SetTextColor(Color c) override;
    Color GetTextColor() const override { return m_textColor; }
    Color SetBkColor(Color c) override;
    BkMode SetBkMode(BkMode mode) override;
    Font SetFont(const Font& font) override;
    Font GetFont() const override { return m_font; }
    Size GetTextExtent(std::string_view text) const override;
    int DrawText(std::string_view text, const Rect& r, unsigned format) override;

  private:
    std::vector<Op> m_ops;
    Rect m_clip;
    bool m_printing = false;
    int m_charWidth = 7;
    Pen m_pen;
    Point m_pos;
    Color m_textColor = kBlack;
    Color m_bkColor = kWhite;
    BkMode m_bkMode = BkMode::Opaque;
    Font m_font;
};
