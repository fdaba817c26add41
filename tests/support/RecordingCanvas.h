#pragma once
// A canvas that draws nothing and remembers every call, with the state each
// call saw. For tests of anything that paints: the clip box and the printing
// flag are set by the test, and text is measured as a fixed width per byte.

#include <string>
#include <vector>

#include "platform/Canvas.h"

class RecordingCanvas : public Canvas {
  public:
    enum class OpKind { Fill, Frame, Line, Text, Save, Restore, Translate, Scale };

    // Logical to device: device = logical * scale + offset.
    struct Mapping {
        double sx = 1.0;
        double sy = 1.0;
        double dx = 0.0;
        double dy = 0.0;

        double X(double x) const { return x * sx + dx; }
        double Y(double y) const { return y * sy + dy; }

        friend bool operator==(const Mapping&, const Mapping&) = default;
    };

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
        // The mapping the call drew with; after Translate, Scale and
        // Restore the one they left.
        Mapping mapping;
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
    BkMode GetBkMode() const { return m_state.bkMode; }
    Color GetBkColor() const { return m_state.bkColor; }
    const Mapping& GetMapping() const { return m_state.mapping; }
    // States saved and not yet restored.
    int SaveDepth() const { return static_cast<int>(m_saved.size()); }

    bool IsPrinting() const override { return m_printing; }
    Rect GetClipBox() const override { return m_clip; }
    void Save() override;
    void Restore() override;
    void Translate(int dx, int dy) override;
    void Scale(double sx, double sy) override;
    void FillRect(const Rect& r, Color c) override;
    void FrameRect(const Rect& r, Color c) override;
    Pen SetPen(const Pen& pen) override;
    Pen GetPen() const override { return m_state.pen; }
    void MoveTo(Point p) override { m_pos = p; }
    void LineTo(Point p) override;
    Color SetTextColor(Color c) override;
    Color GetTextColor() const override { return m_state.textColor; }
    Color SetBkColor(Color c) override;
    BkMode SetBkMode(BkMode mode) override;
    Font SetFont(const Font& font) override;
    Font GetFont() const override { return m_state.font; }
    Size GetTextExtent(std::string_view text) const override;
    int DrawText(std::string_view text, const Rect& r, unsigned format) override;

  private:
    // What Save keeps.
    struct State {
        Pen pen;
        Color textColor = kBlack;
        Color bkColor = kWhite;
        BkMode bkMode = BkMode::Opaque;
        Font font;
        Mapping mapping;
    };

    Op& Record(OpKind kind);

    std::vector<Op> m_ops;
    Rect m_clip;
    bool m_printing = false;
    int m_charWidth = 7;
    Point m_pos;
    State m_state;
    std::vector<State> m_saved;
};
