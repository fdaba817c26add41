#pragma once
// The geometry of a table of equal cells in pixels: header columns and rows
// in front of the data, margins, cell drawing, hit testing, and a mouse
// rectangle selection whose effect each subclass decides.
//
// Numbering: data columns 1..m_columns, data rows 1..m_rows; header columns
// 0, -1, ..., 1 - m_headerColumns (leftmost), header rows likewise, 0 just
// above row 1. Column c's left grid line is at XOf(c), row r's upper line at
// YOf(r); the grid spans (m_leftMargin, m_topMargin) to
// (XOf(m_columns + 1), YOf(m_rows + 1)).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

class CGrid {
  public:
    // 5 columns, 7 rows, 2 header columns, 3 header rows, top margin 10.
    CGrid();
    // Top margin 20.
    CGrid(int columns, int rows, int headerColumns, int headerRows);
    virtual ~CGrid() = default;

    CGrid(const CGrid&) = default;
    CGrid& operator=(const CGrid&) = default;

    virtual std::string_view GetRuntimeClass() const { return "CGrid"; }

    // Left grid line of column c, upper grid line of row r.
    int XOf(int column) const;
    int YOf(int row) const;

    // Inside the grid lines of one cell (right and bottom exclusive).
    Rect GetCellRect(int column, int row) const;
    // Cells column1..column2 by row1..row2 including the inner grid lines.
    Rect GetRangeRect(int column1, int row1, int column2, int row2) const;
    bool RangeVisible(const Canvas& dc, int column1, int row1, int column2, int row2) const;

    // Always stores column and row, even when it returns false. True when
    // the point is right of and below the margins, column <= m_columns +
    // extraColumns and row <= m_rows; a header cell gives true with a
    // column or row <= 0, which callers test themselves.
    bool HitTest(int x, int y, int& column, int& row, int extraColumns = 0) const;

    // Colours are the background and the letters; span <= 1 means one
    // column; format holds TextFormat flags. Returns the text drawing's
    // result, 0 when the cell is not visible.
    int DrawCell(Canvas& dc, std::string_view text, int column, int row, Color colour, int span,
                 unsigned format, bool highlight = false, Color textColour = kBlack,
                 bool frame = true);
    // "%i".
    int DrawCellInt(Canvas& dc, int value, int column, int row, Color colour, int span,
                    unsigned format, bool highlight = false);
    // The value rounded half away from zero, digits only (no sign).
    int DrawCellDouble(Canvas& dc, double value, int column, int row, Color colour, int span,
                       unsigned format, bool highlight = false);
    // Centred, one column, green when marked, white otherwise.
    int DrawCellMarked(Canvas& dc, std::string_view text, int column, int row, bool marked);

    // Grid lines for columns first..last (last 0: the last data column).
    virtual void DrawGrid(Canvas& dc, int first, int last);

    // The rectangle selection. The context is the calling view's canvas and
    // may be null. These are not virtual: CLeerlingGrid has its own, called
    // through its own type.
    void StartSelectie(Canvas* dc, int column, int row);
    void ExtendSelectie(Canvas* dc, int column, int row, bool& changed);
    // Applies the rectangle between the anchor and the current corner.
    virtual void ApplySelectie(Canvas* dc) = 0;

    // Cells at the upper-left and lower-right corners of the visible area.
    void GetVisibleRange(const Canvas& dc, int& column1, int& row1, int& column2, int& row2) const;
    // The scroll position (0, y) that centres the highlighted row.
    Point GetScrollPointForRow(const Canvas& dc) const;

    void SetRows(int n) { m_rows = static_cast<std::uint16_t>(n); }

    // The cell drawing's darkening: each component times 9/10, truncated.
    static Color Darken(Color c);
    // The text DrawCellDouble shows.
    static std::string FormatRounded(double value);

    // Owners read and set these directly.
    std::uint16_t m_highlightRow = 0;  // data row drawn darkened; 0 none
    std::uint16_t m_cellWidth = 32;
    std::uint16_t m_cellHeight = 19;
    std::uint16_t m_columns = 5;
    std::uint16_t m_rows = 7;
    std::uint16_t m_headerColumns = 2;
    std::uint16_t m_headerRows = 3;
    std::uint16_t m_leftMargin = 10;
    std::uint16_t m_topMargin = 10;
    int m_anchorColumn = 1;
    int m_anchorRow = 1;
    int m_currentColumn = 1;
    int m_currentRow = 1;
    int m_previousColumn = 1;
    int m_previousRow = 1;
};
