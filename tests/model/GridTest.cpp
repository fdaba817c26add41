/*
 * Checks the geometry, hit testing, drawing and drag selection of a grid, and a student grid that
 * turns a selected rectangle into calls on a department. Drawing goes to a recording canvas, whose
 * list of operations is compared in order with the expected one. For selection, StartSelectie sets
 * the corners and ExtendSelectie moves the current one, after which the grid's own ApplySelectie
 * handles the rectangle between them. ToggleGrid and FakeAfdeling record the outcome: the first
 * flips cells, so an old rectangle has to be undone, while the second receives fixed values that
 * can simply be set again.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "model/Grid.h"
#include "model/LeerlingGrid.h"
#include "support/RecordingCanvas.h"

namespace {

using Op = RecordingCanvas::Op;
using OpKind = RecordingCanvas::OpKind;

// A grid whose selection toggles cells, as the scheme grid does.
class ToggleGrid : public CGrid {
  public:
    using CGrid::CGrid;

    // Applying the same rectangle twice restores the cells, which is what the undo during a drag
    // relies on. The corners can be in either order, since a drag may go up or left, hence the min
    // and max.
    void ApplySelectie(Canvas*) override {
        ++applied;
        for (int c = std::min(m_anchorColumn, m_currentColumn);
             c <= std::max(m_anchorColumn, m_currentColumn); ++c)
            for (int r = std::min(m_anchorRow, m_currentRow);
                 r <= std::max(m_anchorRow, m_currentRow); ++r)
                if (!marked.erase({c, r})) marked.insert({c, r});
    }

    std::set<std::pair<int, int>> marked;
    // Counts the passes, because an undo followed by the same rectangle leaves the marked cells as
    // they were and would go unnoticed.
    int applied = 0;
};

// Both corners are included, and they must be given in ascending order or the result is empty.
std::set<std::pair<int, int>> Cells(int c1, int r1, int c2, int r2) {
    std::set<std::pair<int, int>> out;
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r) out.insert({c, r});
    return out;
}

TEST(GridTest, ConstructorsSetTheDocumentedDefaults) {
    ToggleGrid def;
    EXPECT_EQ(def.m_columns, 5);
    EXPECT_EQ(def.m_rows, 7);
    EXPECT_EQ(def.m_headerColumns, 2);
    EXPECT_EQ(def.m_headerRows, 3);
    EXPECT_EQ(def.m_topMargin, 10);
    EXPECT_EQ(def.m_leftMargin, 10);
    EXPECT_EQ(def.m_cellWidth, 32);
    EXPECT_EQ(def.m_cellHeight, 19);
    EXPECT_EQ(def.m_highlightRow, 0);
    // ToggleGrid does not override the class name, so the base class answers.
    EXPECT_EQ(def.GetRuntimeClass(), "CGrid");

    ToggleGrid args(12, 30, 8, 2);
    EXPECT_EQ(args.m_columns, 12);
    EXPECT_EQ(args.m_rows, 30);
    EXPECT_EQ(args.m_headerColumns, 8);
    EXPECT_EQ(args.m_headerRows, 2);
    // The top margin is 20 here against 10 for the default constructor, while the left margin is
    // the same for both.
    EXPECT_EQ(args.m_topMargin, 20);
    EXPECT_EQ(args.m_leftMargin, 10);
}

TEST(GridTest, CellAndRangeRectanglesLieInsideTheGridLines) {
    ToggleGrid g;  // x(c) = 10 + 32 (1 + c), y(r) = 10 + 19 (2 + r)
    EXPECT_EQ(g.XOf(-1), 10);
    EXPECT_EQ(g.YOf(-2), 10);
    // Column 1 lies between the grid lines x(1) = 74 and x(2) = 106, so its inside starts at 75.
    // The right and bottom of a rectangle are exclusive, so they equal the next grid line.
    EXPECT_EQ(g.GetCellRect(1, 1), (Rect{75, 68, 106, 86}));
    EXPECT_EQ(g.GetCellRect(1, 1).Width(), 31);  // the right grid line is not inside
    EXPECT_EQ(g.GetCellRect(-1, -2), (Rect{11, 11, 42, 29}));
    EXPECT_EQ(g.GetRangeRect(1, 1, 1, 1), g.GetCellRect(1, 1));
    // Two by three cells include the inner grid lines.
    EXPECT_EQ(g.GetRangeRect(2, 1, 3, 3), (Rect{107, 68, 170, 124}));

    // The range starts at (107, 68), exactly where this clip box ends, and touching is not enough.
    // One more pixel each way makes it visible.
    RecordingCanvas dc(Rect{0, 0, 107, 68});
    EXPECT_FALSE(g.RangeVisible(dc, 2, 1, 3, 3));
    dc.SetClipBox({0, 0, 108, 69});
    EXPECT_TRUE(g.RangeVisible(dc, 2, 1, 3, 3));
}

TEST(GridTest, HitTestStoresCellAndReportsWhetherItCounts) {
    // Dividing the distance to the margin by the cell size and taking off the headers gives the
    // cell: x 75 gives 65 / 32 = 2, less 1 is column 1. A grid line counts for the cell to its
    // right or below it, so y 67 is already row 1.
    ToggleGrid g;  // grid lines of column 1 at x 74 and 106, of row 1 at y 67 and 86
    struct Case {
        int x, y, extra;
        bool hit;
        int column, row;
    } cases[] = {
        {75, 67, 0, true, 1, 1},    // first data cell
        {105, 85, 0, true, 1, 1},   // still inside it
        {10, 10, 0, true, -1, -2},  // top-left header cell
        {70, 60, 0, true, 0, 0},    // header cell next to row 1
        {5, 67, 0, false, -1, 1},   // left of the margin: (5 - 10) / 32 truncates to 0
        {75, 9, 0, false, 1, -2},   // above the top margin
        {234, 67, 0, false, 6, 1},  // right of the last column
        {234, 67, 1, true, 6, 1},   // ... covered by an extra column
        {75, 200, 0, false, 1, 8},  // below the last row
        {75, 199, 0, true, 1, 7},   // last row
    };
    for (const Case& t : cases) {
        // The 99s show that the cell is stored on a miss too.
        int column = 99, row = 99;
        EXPECT_EQ(g.HitTest(t.x, t.y, column, row, t.extra), t.hit) << t.x << "," << t.y;
        EXPECT_EQ(column, t.column) << t.x << "," << t.y;
        EXPECT_EQ(row, t.row) << t.x << "," << t.y;
    }
}

TEST(GridTest, HitTestWithZeroCellSizeDoesNotDivide) {
    ToggleGrid g;
    g.m_cellWidth = 0;
    int column = 99, row = 99;
    // The direction without a size gives 0, while the other is still worked out: (100 - 10) / 19 =
    // 4, less 2 is row 2.
    EXPECT_FALSE(g.HitTest(100, 100, column, row));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 2);
    g.m_cellWidth = 32;
    g.m_cellHeight = 0;
    EXPECT_FALSE(g.HitTest(100, 100, column, row));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 0);

    RecordingCanvas dc;
    int c1, r1, c2, r2;
    // The values are not checked here; the call just has to return with a cell height of 0.
    g.GetVisibleRange(dc, c1, r1, c2, r2);
    EXPECT_EQ(g.GetScrollPointForRow(dc).y, 0);  // every row on the top margin
}

TEST(GridTest, DrawCellFillsFramesAndDrawsTextInOrder) {
    ToggleGrid g;
    RecordingCanvas dc;
    dc.SetPen({Rgb(200, 200, 200), 1, true});
    const Color pink = Rgb(255, 170, 170);
    EXPECT_EQ(g.DrawCell(dc, "A&B", 1, 1, pink, 1, DtLeft, false, Rgb(240, 100, 100), true),
              dc.GetFont().height);

    const Rect cell{75, 68, 106, 86};
    const auto& ops = dc.Ops();
    // The seven operations are a white fill, the fill in the cell's colour, four outline lines and
    // the text. The text has to come last or the fills would cover it.
    ASSERT_EQ(ops.size(), 7u);
    EXPECT_EQ(ops[0].kind, OpKind::Fill);
    EXPECT_EQ(ops[0].color, kWhite);
    EXPECT_EQ(ops[1].kind, OpKind::Fill);
    EXPECT_EQ(ops[1].color, pink);
    EXPECT_EQ(ops[1].rect, cell);
    // The outline runs on the grid lines around the cell, with the caller's pen.
    const std::vector<std::pair<Point, Point>> outline = {
        {{74, 86}, {74, 67}}, {{74, 67}, {106, 67}}, {{106, 67}, {106, 86}}, {{106, 86}, {74, 86}}};
    for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(ops[2 + i].kind, OpKind::Line);
        EXPECT_EQ(ops[2 + i].from, outline[i].first);
        EXPECT_EQ(ops[2 + i].to, outline[i].second);
        EXPECT_EQ(ops[2 + i].pen.color, Rgb(200, 200, 200));
    }
    const Op& text = ops[6];
    EXPECT_EQ(text.kind, OpKind::Text);
    EXPECT_EQ(text.text, "A&B");
    EXPECT_EQ(text.rect, cell);
    // DtNoPrefix is added to the caller's alignment, because text drawing would otherwise take the
    // & as an underline mark and not show it.
    EXPECT_EQ(text.format, unsigned{DtLeft | DtNoPrefix});
    EXPECT_EQ(text.bkMode, BkMode::Transparent);
    EXPECT_EQ(text.color, Rgb(240, 100, 100));
    // The text colour stays set; the pen is untouched.
    EXPECT_EQ(dc.GetTextColor(), Rgb(240, 100, 100));
    EXPECT_EQ(dc.GetPen().color, Rgb(200, 200, 200));
}

TEST(GridTest, DrawCellSpanWithoutFrameAndOutsideTheClip) {
    ToggleGrid g;
    RecordingCanvas dc;
    g.DrawCell(dc, "x", 1, 1, kWhite, 3, DtCenter, false, kBlack, false);
    ASSERT_EQ(dc.OpsOf(OpKind::Line).size(), 0u);
    // A span of three columns runs from 75 to the grid line at 171, which is left out, and takes
    // in the two grid lines between the columns.
    EXPECT_EQ(dc.OpsOf(OpKind::Text)[0].rect, (Rect{75, 68, 75 + 3 * 32 - 1, 86}));
    dc.Clear();
    g.DrawCell(dc, "x", 1, 1, kWhite, 0, DtCenter);  // span 0 is one column
    EXPECT_EQ(dc.OpsOf(OpKind::Text)[0].rect.right, 106);

    // Outside the clip nothing happens, not even the text colour.
    RecordingCanvas clipped(Rect{0, 0, 75, 68});
    clipped.SetTextColor(Rgb(1, 2, 3));
    // The clip box ends where the cell begins. The return value is 0 instead of the text height,
    // so a caller can tell that nothing was drawn.
    EXPECT_EQ(g.DrawCell(clipped, "x", 1, 1, kWhite, 1, DtCenter, false, kBlack), 0);
    EXPECT_TRUE(clipped.Ops().empty());
    EXPECT_EQ(clipped.GetTextColor(), Rgb(1, 2, 3));
}

TEST(GridTest, DrawCellDarkensTheHighlightedRowAndOnlyWhenOnScreen) {
    ToggleGrid g;
    const Color base = Rgb(250, 193, 88);
    // Integer division rounds each part down: 250 * 9 / 10 = 225, 193 * 9 / 10 = 173 and 88 * 9 /
    // 10 = 79.
    const Color dark = Rgb(225, 173, 79);  // 9/10 in integers; 0.9f would give 224 for 250
    EXPECT_EQ(CGrid::Darken(base), dark);
    struct Case {
        int highlightRow, row;
        bool flag, printing;
        Color fill;
    } cases[] = {
        {3, 3, false, false, dark},  // the highlighted row
        {3, 2, false, false, base},  // another row
        {0, 0, false, false, base},  // row 0 never follows the highlighted row
        {0, -2, true, false, dark},  // the flag darkens any row
        {3, 3, true, true, kWhite},  // a printer gets white only
        {0, 1, false, true, kWhite},
    };
    for (const Case& t : cases) {
        g.m_highlightRow = static_cast<std::uint16_t>(t.highlightRow);
        RecordingCanvas dc(Rect{-100000, -100000, 100000, 100000}, t.printing);
        g.DrawCell(dc, "", 1, t.row, base, 1, DtCenter, t.flag, kBlack);
        const auto fills = dc.OpsOf(OpKind::Fill);
        // On screen a white fill comes before the coloured one, while a printer gets the white
        // fill alone. The last fill is the one that stays visible.
        ASSERT_EQ(fills.size(), t.printing ? 1u : 2u);
        EXPECT_EQ(fills.back().color, t.fill) << t.highlightRow << " " << t.row;
    }
}

TEST(GridTest, NumberCellsRoundWithoutSign) {
    // Halves round away from zero, and then the sign is dropped, so 2.5 and -2.5 both give 3.
    const std::pair<double, const char*> cases[] = {
        {-3.6, "4"},
        {12.5, "13"},
        {2.5, "3"},
        {-2.5, "3"},
        {0.4, "0"},
        {-0.4, "0"},
        {0.0, "0"},
        {1234.49, "1234"},
        {0.49999999999999994, "0"},                // floor(x + 0.5) would give 1
        {4503599627370497.0, "4503599627370497"},  // above 2^52 x + 0.5 rounds up
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CGrid::FormatRounded(value), text) << value;

    ToggleGrid g;
    RecordingCanvas dc;
    // An odd text colour is set first to show that these calls draw in black instead of using the
    // current colour.
    dc.SetTextColor(Rgb(9, 9, 9));
    g.DrawCellDouble(dc, -3.6, 1, 1, kWhite, 1, DtRight);
    // Whole numbers keep their sign, unlike the rounded doubles.
    g.DrawCellInt(dc, -5, 2, 1, kWhite, 1, DtRight, true);
    g.DrawCellMarked(dc, "m", 3, 1, true);
    g.DrawCellMarked(dc, "u", 4, 1, false);
    EXPECT_EQ(dc.Texts(), (std::vector<std::string>{"4", "-5", "m", "u"}));
    const auto texts = dc.OpsOf(OpKind::Text);
    for (const Op& t : texts) EXPECT_EQ(t.color, kBlack);
    EXPECT_EQ(texts[2].format, unsigned{DtCenter | DtNoPrefix});
    const auto fills = dc.OpsOf(OpKind::Fill);
    // Each cell makes two fills, white and then its colour, so the colours are at the odd indexes:
    // 3 for the second cell, 5 for the third and 7 for the fourth.
    EXPECT_EQ(fills[3].color, CGrid::Darken(kWhite));  // the int cell's highlight
    EXPECT_EQ(fills[5].color, Rgb(35, 207, 79));
    EXPECT_EQ(fills[7].color, kWhite);
    EXPECT_EQ(dc.OpsOf(OpKind::Line).size(), 16u);  // all four framed
}

// Keeps the drawing order and the direction of each line, so a line drawn from the other end does
// not compare equal.
std::vector<std::pair<Point, Point>> LinesOf(const RecordingCanvas& dc) {
    std::vector<std::pair<Point, Point>> out;
    for (const Op& op : dc.OpsOf(OpKind::Line)) out.push_back({op.from, op.to});
    return out;
}

TEST(GridTest, DrawGridWholeGridAndAStrip) {
    ToggleGrid g;  // x(-1) = 10 .. x(6) = 234; y(-2) = 10 .. y(8) = 200
    RecordingCanvas dc;
    // Zero for both arguments draws the whole grid, headers included. Two header and five data
    // columns need 8 vertical lines, and three header and seven data rows need 11 horizontal ones.
    g.DrawGrid(dc, 0, 0);
    auto lines = LinesOf(dc);
    ASSERT_EQ(lines.size(), 8u + 11u);
    for (int i = 0; i < 8; ++i) {
        const int x = 10 + 32 * i;
        EXPECT_EQ(lines[i], std::make_pair(Point{x, 10}, Point{x, 200}));
    }
    for (int i = 0; i < 11; ++i) {
        const int y = 10 + 19 * i;
        EXPECT_EQ(lines[8 + i], std::make_pair(Point{10, y}, Point{234, y}));
    }

    // A strip from column 3 starts at its right edge.
    dc.Clear();
    // The vertical lines are those at x(4) and x(5). All 11 horizontal lines are still drawn, but
    // they run just between these two.
    g.DrawGrid(dc, 3, 4);
    lines = LinesOf(dc);
    ASSERT_EQ(lines.size(), 2u + 11u);
    EXPECT_EQ(lines[0].first.x, g.XOf(4));
    EXPECT_EQ(lines[1].first.x, g.XOf(5));
    EXPECT_EQ(lines[2], std::make_pair(Point{g.XOf(4), 10}, Point{g.XOf(5), 10}));

    dc.Clear();
    g.DrawGrid(dc, 6, 4);  // nothing in range
    EXPECT_TRUE(dc.Ops().empty());
}

TEST(GridTest, ToggleSelectionUndoesTheOldRectangleWhileDragging) {
    ToggleGrid g;
    // This cell lies outside both dragged rectangles and must come through the undo passes
    // untouched.
    g.marked = {{5, 5}};
    g.StartSelectie(nullptr, 1, 1);
    EXPECT_EQ(g.applied, 1);
    bool changed = false;
    g.ExtendSelectie(nullptr, 3, 2, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(g.marked, [] {
        auto s = Cells(1, 1, 3, 2);
        s.insert({5, 5});
        return s;
    }());
    // The old rectangle is toggled back before the new one is applied. Without that, the cells in
    // both, columns 1 and 2 by rows 1 and 2, would be switched off by the second pass.
    g.ExtendSelectie(nullptr, 2, 3, changed);
    EXPECT_EQ(g.m_previousColumn, 3);
    EXPECT_EQ(g.m_previousRow, 2);
    auto expected = Cells(1, 1, 2, 3);
    expected.insert({5, 5});
    EXPECT_EQ(g.marked, expected);

    const int before = g.applied;
    // The corner has not moved, so no pass may run and changed must go from true back to false.
    g.ExtendSelectie(nullptr, 2, 3, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(g.applied, before);
    EXPECT_EQ(g.marked, expected);
}

// Records what the student grid asks of the department.
class FakeAfdeling : public CLeerlingSelectieDoel {
  public:
    // Three students against four grid rows leave a row that has no student behind it.
    int SelectieAantalLeerlingen() const override { return 3; }
    int SelectieAantalVakken() const override { return 4; }
    // The student comes first here, while the grid gives the column, which is the subject, first.
    // The sets merge repeated calls, so the call counter is needed to see them.
    void SelectieZetVak(int leerling, int vak, bool vast) override {
        vakken.insert({leerling, vak, vast});
        ++calls;
    }
    void SelectieZetLeerling(int leerling, bool vast) override {
        heel.insert({leerling, vast});
        ++calls;
    }

    std::set<std::tuple<int, int, bool>> vakken;
    std::set<std::pair<int, bool>> heel;
    int calls = 0;
};

class LeerlingGridTest : public ::testing::Test {
  protected:
    LeerlingGridTest() : grid(4, 4, 8, 2) { grid.m_afdeling = &afdeling; }

    // The grid holds a pointer to this member. The tests clear it by assigning a new value in
    // place, which keeps that pointer valid.
    FakeAfdeling afdeling;
    CLeerlingGrid grid;
};

TEST_F(LeerlingGridTest, DefaultsArePinModeWithoutKeptCorner) {
    CLeerlingGrid g;
    EXPECT_TRUE(g.m_lockMode);
    EXPECT_FALSE(g.m_keepCorner);
    EXPECT_EQ(g.m_afdeling, nullptr);
    g.StartSelectie(nullptr, 0, 0);  // no department: nothing to act on
}

TEST_F(LeerlingGridTest, HeaderCornerPinsEveryStudentWhole) {
    grid.StartSelectie(nullptr, 0, 0);
    // Selecting the corner gives one call for each whole student instead of one for each subject.
    EXPECT_EQ(afdeling.heel, (std::set<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}}));
    EXPECT_TRUE(afdeling.vakken.empty());

    afdeling = FakeAfdeling{};
    grid.m_lockMode = false;
    // With eight header columns -7 is the leftmost, and on row 0 it acts like column 0. With the
    // lock mode off the same calls pass false.
    grid.StartSelectie(nullptr, -7, 0);
    EXPECT_EQ(afdeling.heel, (std::set<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}}));
}

TEST_F(LeerlingGridTest, RectangleActsOnCellsHeaderRowAndSkipsTheRest) {
    // Columns 3..6 by rows 0..5: subjects 3 and 4 for every student (row 0
    // and rows 1..3); columns above the subjects and rows above the students
    // are left alone.
    grid.m_lockMode = false;
    grid.StartSelectie(nullptr, 3, 0);
    bool changed = false;
    // Forgets the calls made by StartSelectie, so what follows counts those of the extension
    // alone.
    afdeling = FakeAfdeling{};
    grid.ExtendSelectie(nullptr, 6, 5, changed);
    EXPECT_TRUE(changed);
    std::set<std::tuple<int, int, bool>> expected;
    for (int l = 1; l <= 3; ++l)
        for (int v = 3; v <= 4; ++v) expected.insert({l, v, false});
    EXPECT_EQ(afdeling.vakken, expected);
    EXPECT_TRUE(afdeling.heel.empty());
    // Each of the two subjects is set three times through row 0 and three times through rows 1 to
    // 3, which makes 12 calls. The set above holds just six entries and cannot show this.
    EXPECT_EQ(afdeling.calls, 2 * (3 + 3));  // row 0 for all three, then rows 1..3
}

TEST_F(LeerlingGridTest, ExtendAppliesOnlyTheNewRectangle) {
    grid.StartSelectie(nullptr, 2, 1);
    EXPECT_EQ(afdeling.calls, 1);
    bool changed = false;
    grid.ExtendSelectie(nullptr, 3, 2, changed);
    EXPECT_TRUE(changed);
    // The whole new rectangle of 2 by 2 cells is applied, including the cell from the start.
    // Setting a subject again gives the same state, so nothing has to be undone first.
    EXPECT_EQ(afdeling.calls, 1 + 4);  // no undo pass
    EXPECT_EQ(grid.m_previousColumn, 2);
    EXPECT_EQ(grid.m_previousRow, 1);

    grid.ExtendSelectie(nullptr, 3, 2, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(afdeling.calls, 5);
}

TEST_F(LeerlingGridTest, KeptCornerStretchesFromTheNewAnchor) {
    grid.StartSelectie(nullptr, 1, 1);
    // Set after the first start, so that call still placed both corners on (1, 1). From here a
    // start moves the anchor alone, and the rectangle runs from (2, 3) back to the old corner.
    grid.m_keepCorner = true;
    afdeling = FakeAfdeling{};
    grid.StartSelectie(nullptr, 2, 3);  // current corner stays at (1, 1)
    EXPECT_EQ(grid.m_currentColumn, 1);
    EXPECT_EQ(grid.m_anchorColumn, 2);
    std::set<std::tuple<int, int, bool>> expected;
    for (int l = 1; l <= 3; ++l)
        for (int v = 1; v <= 2; ++v) expected.insert({l, v, true});
    EXPECT_EQ(afdeling.vakken, expected);
}

TEST(GridTest, VisibleRangeFollowsTheClipBox) {
    ToggleGrid g(20, 50, 8, 2);  // x(c) = 10 + 32 (7 + c), y(r) = 20 + 19 (1 + r)
    int c1, r1, c2, r2;
    RecordingCanvas dc(Rect{0, 0, 400, 200});
    g.GetVisibleRange(dc, c1, r1, c2, r2);
    // The right edge gives (400 - 10) / 32 = 12, less 7 is column 5, and the bottom gives (200 -
    // 20) / 19 = 9, less 1 is row 8. The range starts at the first header column and row.
    EXPECT_EQ(std::make_tuple(c1, r1, c2, r2), std::make_tuple(-7, -1, 5, 8));

    dc.SetClipBox({330, 400, 650, 600});  // scrolled
    g.GetVisibleRange(dc, c1, r1, c2, r2);
    EXPECT_EQ(std::make_tuple(c1, r1, c2, r2), std::make_tuple(3, 19, 13, 29));

    // This is the previous clip box with its y values negated, so it must give the same cells.
    dc.SetClipBox({330, -400, 650, -600});  // y growing upward
    g.GetVisibleRange(dc, c1, r1, c2, r2);
    EXPECT_EQ(std::make_tuple(c1, r1, c2, r2), std::make_tuple(3, 19, 13, 29));
}

TEST(GridTest, ScrollPointCentresTheHighlightedRowAndIsNeverNegative) {
    RecordingCanvas dc(Rect{0, 0, 400, 200});  // rows -1..8 visible: half 4
    // The row at the top is the highlighted row less half the visible rows, but at least 0: 10 - 4
    // = 6. Its grid line is at 20 + 19 * 7 = 153, and the point lies one pixel below it, at 154.
    ToggleGrid g(20, 50, 8, 2);
    struct Case {
        int topMargin, headerRows, highlight, y;
    } cases[] = {
        {20, 2, 10, 20 + 19 * 7 + 1},  // row 6 at the top
        {20, 2, 3, 20 + 19 * 1 + 1},   // clamped to row 0
        {20, 2, 0, 20 + 19 * 1 + 1},
        {20, 1, 2, 0},  // row 0 directly under the margin
        {20, 0, 0, 2},  // row 0 reaches into the margin
        {10, 0, 0, 0},  // ... or above the surface's top
    };
    // The grid is shared by the cases, so each one sets all three fields and nothing carries over
    // from the case before.
    for (const Case& t : cases) {
        g.m_topMargin = static_cast<std::uint16_t>(t.topMargin);
        g.m_headerRows = static_cast<std::uint16_t>(t.headerRows);
        g.m_highlightRow = static_cast<std::uint16_t>(t.highlight);
        const Point p = g.GetScrollPointForRow(dc);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, t.y) << t.headerRows << " " << t.highlight;
    }
}

}  // namespace
