#include "model/Grid.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/Palet.h"

namespace {

constexpr Color kMarkedGreen = Palet::Groen;

std::uint16_t U16(int v) {
    return static_cast<std::uint16_t>(v);
}

}  // namespace

CGrid::CGrid() = default;

CGrid::CGrid(int columns, int rows, int headerColumns, int headerRows)
    : m_columns(U16(columns)),
      m_rows(U16(rows)),
      m_headerColumns(U16(headerColumns)),
      m_headerRows(U16(headerRows)),
      m_topMargin(20) {}

int CGrid::XOf(int column) const {
    return m_leftMargin + m_cellWidth * (m_headerColumns + column - 1);
}

int CGrid::YOf(int row) const {
    return m_topMargin + m_cellHeight * (m_headerRows + row - 1);
}

Rect CGrid::GetCellRect(int column, int row) const {
    Rect r;
    r.left = XOf(column) + 1;
    r.top = YOf(row) + 1;
    r.right = r.left + m_cellWidth - 1;
    r.bottom = r.top + m_cellHeight - 1;
    return r;
}

Rect CGrid::GetRangeRect(int column1, int row1, int column2, int row2) const {
    return {XOf(column1) + 1, YOf(row1) + 1, XOf(column2 + 1), YOf(row2 + 1)};
}

bool CGrid::RangeVisible(const Canvas& dc, int column1, int row1, int column2, int row2) const {
    return dc.RectVisible(GetRangeRect(column1, row1, column2, row2));
}

bool CGrid::HitTest(int x, int y, int& column, int& row, int extraColumns) const {
    // A cell size of 0 can come from a stored file; such an axis has no
    // cells to hit, and its coordinate is reported as 0.
    column = m_cellWidth != 0 ? (x - m_leftMargin) / m_cellWidth - m_headerColumns + 1 : 0;
    row = m_cellHeight != 0 ? (y - m_topMargin) / m_cellHeight - m_headerRows + 1 : 0;
    if (m_cellWidth == 0 || m_cellHeight == 0) return false;
    return x >= m_leftMargin && y >= m_topMargin && column <= m_columns + extraColumns &&
           row <= m_rows;
}

Color CGrid::Darken(Color c) {
    // Integer arithmetic: a float factor of 0.9 would truncate 250 to 224.
    return Rgb(c.r * 9 / 10, c.g * 9 / 10, c.b * 9 / 10);
}

std::string CGrid::FormatRounded(double value) {
    // Half away from zero (12.5 gives 13), and never a sign. std::round is
    // exact where floor(x + 0.5) is not (0.49999999999999994, above 2^52).
    const double rounded = std::round(std::fabs(value));
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

int CGrid::DrawCell(Canvas& dc, std::string_view text, int column, int row, Color colour, int span,
                    unsigned format, bool highlight, Color textColour, bool frame) {
    Rect r = GetCellRect(column, row);
    if (span > 1) r.right = r.left + m_cellWidth * span - 1;
    if (!dc.RectVisible(r)) return 0;

    // Stays set for whoever draws next, as callers rely on.
    dc.SetTextColor(textColour);

    dc.FillRect(r, kWhite);
    if (!dc.IsPrinting()) {
        const bool darken = (row > 0 && row == m_highlightRow) || highlight;
        dc.FillRect(r, darken ? Darken(colour) : colour);
    }

    if (frame) {
        // On the cell's grid lines, with the pen the caller selected.
        dc.MoveTo({r.left - 1, r.bottom});
        dc.LineTo({r.left - 1, r.top - 1});
        dc.LineTo({r.right, r.top - 1});
        dc.LineTo({r.right, r.bottom});
        dc.LineTo({r.left - 1, r.bottom});
    }

    dc.SetBkMode(BkMode::Transparent);
    return dc.DrawText(text, r, format | DtNoPrefix);
}

int CGrid::DrawCellInt(Canvas& dc, int value, int column, int row, Color colour, int span,
                       unsigned format, bool highlight) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return DrawCell(dc, std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)), column, row,
                    colour, span, format, highlight, kBlack, true);
}

int CGrid::DrawCellDouble(Canvas& dc, double value, int column, int row, Color colour, int span,
                          unsigned format, bool highlight) {
    return DrawCell(dc, FormatRounded(value), column, row, colour, span, format, highlight, kBlack,
                    true);
}

int CGrid::DrawCellMarked(Canvas& dc, std::string_view text, int column, int row, bool marked) {
    return DrawCell(dc, text, column, row, marked ? kMarkedGreen : kWhite, 1, DtCenter, false,
                    kBlack, true);
}

void CGrid::DrawGrid(Canvas& dc, int first, int last) {
    if (last == 0) last = m_columns;
    // From the left margin when the whole header is in range; otherwise the
    // caller has drawn up to column first, and we go on from its right edge:
    // vertical lines at XOf(first + 1) .. XOf(last + 1).
    const int startLine = first <= 1 ? 1 - m_headerColumns : first + 1;
    const int endLine = last + 1;
    if (endLine < startLine) return;

    const int yTop = m_topMargin;
    const int yBottom = YOf(m_rows + 1);
    for (int c = startLine; c <= endLine; ++c) dc.LineSegment({XOf(c), yTop}, {XOf(c), yBottom});

    const int xLeft = XOf(startLine);
    const int xRight = XOf(endLine);
    for (int r = 1 - m_headerRows; r <= m_rows + 1; ++r)
        dc.LineSegment({xLeft, YOf(r)}, {xRight, YOf(r)});
}

void CGrid::StartSelectie(Canvas* dc, int column, int row) {
    m_anchorColumn = m_currentColumn = m_previousColumn = column;
    m_anchorRow = m_currentRow = m_previousRow = row;
    ApplySelectie(dc);
}

void CGrid::ExtendSelectie(Canvas* dc, int column, int row, bool& changed) {
    changed = column != m_currentColumn || row != m_currentRow;
    if (!changed) return;
    // Undo the old rectangle first, so every cell of the new one is toggled
    // exactly once relative to the state before the drag.
    ApplySelectie(dc);
    m_previousColumn = m_currentColumn;
    m_previousRow = m_currentRow;
    m_currentColumn = column;
    m_currentRow = row;
    ApplySelectie(dc);
}

void CGrid::GetVisibleRange(const Canvas& dc, int& column1, int& row1, int& column2,
                            int& row2) const {
    Rect box = dc.GetClipBox();
    if (box.top > box.bottom) {
        box.top = -box.top;
        box.bottom = -box.bottom;
    }
    // The cells count whatever HitTest answers.
    HitTest(std::max<int>(box.left, m_leftMargin), std::max<int>(box.top, m_topMargin), column1,
            row1, 0);
    HitTest(std::max<int>(box.right, m_leftMargin), std::max<int>(box.bottom, m_topMargin), column2,
            row2, 0);
}

Point CGrid::GetScrollPointForRow(const Canvas& dc) const {
    int column1 = 0, row1 = 0, column2 = 0, row2 = 0;
    GetVisibleRange(dc, column1, row1, column2, row2);
    const int half = (row2 - row1) / 2;
    const int firstRow = std::max(0, m_highlightRow - half);
    int y = GetRangeRect(1, firstRow, 1, firstRow).top;
    if (y == m_topMargin + 1) y = 0;
    // Without header rows row 0 lies above the top margin; a scroll position
    // is never negative.
    return {0, std::max(0, y)};
}
