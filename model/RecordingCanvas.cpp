/*
 * Each drawing call appends one self-contained record to a shared list, and the queries at the top
 * filter that list in call order. The Set calls record nothing themselves: they change the current
 * pen, colours, mode or font, and a later line or text copies the values it needs. State must
 * therefore be set before the call that should show it.
 */
#include "model/RecordingCanvas.h"

#include <utility>

std::vector<RecordingCanvas::Op> RecordingCanvas::OpsOf(OpKind kind) const {
    std::vector<Op> out;
    for (const Op& op : m_ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
    std::vector<std::string> out;
    for (const Op& op : m_ops)
        if (op.kind == OpKind::Text) out.push_back(op.text);
    return out;
}

const RecordingCanvas::Op* RecordingCanvas::TextAt(int left, int top) const {
    // Searching from the newest record makes a repaint of the same cell win over its earlier text.
    // The pointer returned points into the list, so it holds only until the next recorded call or
    // Clear.
    for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it)
        if (it->kind == OpKind::Text && it->rect.left == left && it->rect.top == top) return &*it;
    return nullptr;
}

void RecordingCanvas::FillRect(const Rect& r, Color c) {
    Op op;
    op.kind = OpKind::Fill;
    op.rect = r;
    op.color = c;
    m_ops.push_back(std::move(op));
}

void RecordingCanvas::FrameRect(const Rect& r, Color c) {
    Op op;
    op.kind = OpKind::Frame;
    op.rect = r;
    op.color = c;
    m_ops.push_back(std::move(op));
}

Pen RecordingCanvas::SetPen(const Pen& pen) {
    // Handing back the previous pen lets a caller restore it afterwards; the other setters follow
    // the same pattern.
    return std::exchange(m_pen, pen);
}

void RecordingCanvas::LineTo(Point p) {
    Op op;
    op.kind = OpKind::Line;
    op.from = m_pos;
    op.to = p;
    op.pen = m_pen;
    m_ops.push_back(std::move(op));
    // The end becomes the next start, so successive calls form a connected path.
    m_pos = p;
}

Color RecordingCanvas::SetTextColor(Color c) {
    return std::exchange(m_textColor, c);
}

Color RecordingCanvas::SetBkColor(Color c) {
    return std::exchange(m_bkColor, c);
}

BkMode RecordingCanvas::SetBkMode(BkMode mode) {
    return std::exchange(m_bkMode, mode);
}

Font RecordingCanvas::SetFont(const Font& font) {
    return std::exchange(m_font, font);
}

Size RecordingCanvas::GetTextExtent(std::string_view text) const {
    // With the default width of 7, "abc" measures 21 wide.
    return {static_cast<int>(text.size()) * m_charWidth, m_font.height};
}

int RecordingCanvas::DrawText(std::string_view text, const Rect& r, unsigned format) {
    Op op;
    op.kind = OpKind::Text;
    op.rect = r;
    op.color = m_textColor;
    op.text = std::string(text);
    op.format = format;
    op.bkMode = m_bkMode;
    op.bkColor = m_bkColor;
    op.font = m_font;
    m_ops.push_back(std::move(op));
    // The height ignores the rectangle, the format and any line breaks in the text.
    return m_font.height;
}
