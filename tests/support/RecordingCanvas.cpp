/*
 * Turns drawing calls into a list of Op entries and answers queries over that list. Drawing calls
 * copy the pen, colours or font they use from the current state, which the Set methods change
 * without adding an entry. Save and Restore keep that state on a stack, mapping included, but not
 * the current position.
 */
#include "support/RecordingCanvas.h"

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

// Searches from the end, so a later text at the same corner wins. The pointer goes into m_ops and
// may no longer be valid once another call is recorded.
const RecordingCanvas::Op* RecordingCanvas::TextAt(int left, int top) const {
    for (auto it = m_ops.rbegin(); it != m_ops.rend(); ++it)
        if (it->kind == OpKind::Text && it->rect.left == left && it->rect.top == top) return &*it;
    return nullptr;
}

// Copies the mapping as it is now, so callers that change it do so first. Use the reference before
// the next Record, which may move the entries.
RecordingCanvas::Op& RecordingCanvas::Record(OpKind kind) {
    Op& op = m_ops.emplace_back();
    op.kind = kind;
    op.mapping = m_state.mapping;
    return op;
}

void RecordingCanvas::Save() {
    m_saved.push_back(m_state);
    Record(OpKind::Save);
}

void RecordingCanvas::Restore() {
    // Without a saved state nothing changes, but the call is still recorded.
    if (!m_saved.empty()) {
        m_state = std::move(m_saved.back());
        m_saved.pop_back();
    }
    Record(OpKind::Restore);
}

void RecordingCanvas::Translate(int dx, int dy) {
    Mapping& m = m_state.mapping;
    // The step is in logical units: at scale 2, Translate(10, 0) adds 20 to dx.
    m.dx += dx * m.sx;
    m.dy += dy * m.sy;
    Record(OpKind::Translate);
}

void RecordingCanvas::Scale(double sx, double sy) {
    m_state.mapping.sx *= sx;
    m_state.mapping.sy *= sy;
    Record(OpKind::Scale);
}

void RecordingCanvas::FillRect(const Rect& r, Color c) {
    Op& op = Record(OpKind::Fill);
    op.rect = r;
    op.color = c;
}

void RecordingCanvas::FrameRect(const Rect& r, Color c) {
    Op& op = Record(OpKind::Frame);
    op.rect = r;
    op.color = c;
}

Pen RecordingCanvas::SetPen(const Pen& pen) {
    return std::exchange(m_state.pen, pen);
}

void RecordingCanvas::LineTo(Point p) {
    Op& op = Record(OpKind::Line);
    op.from = m_pos;
    op.to = p;
    op.pen = m_state.pen;
    m_pos = p;
}

Color RecordingCanvas::SetTextColor(Color c) {
    return std::exchange(m_state.textColor, c);
}

Color RecordingCanvas::SetBkColor(Color c) {
    return std::exchange(m_state.bkColor, c);
}

BkMode RecordingCanvas::SetBkMode(BkMode mode) {
    return std::exchange(m_state.bkMode, mode);
}

Font RecordingCanvas::SetFont(const Font& font) {
    return std::exchange(m_state.font, font);
}

Size RecordingCanvas::GetTextExtent(std::string_view text) const {
    // Counts bytes: 3 bytes at the default width of 7 measure 21.
    return {static_cast<int>(text.size()) * m_charWidth, m_state.font.height};
}

int RecordingCanvas::DrawText(std::string_view text, const Rect& r, unsigned format) {
    Op& op = Record(OpKind::Text);
    op.rect = r;
    op.color = m_state.textColor;
    op.text = std::string(text);
    op.format = format;
    op.bkMode = m_state.bkMode;
    op.bkColor = m_state.bkColor;
    op.font = m_state.font;
    return m_state.font.height;
}
