// The Qt canvas keeps the canvas's pixel rules: painted offscreen into an
// image and read back pixel by pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "app/QtCanvas.h"

namespace {

// Paints small figures through QtCanvas into an image in memory and compares the pixels with
// worked-out results for lines, fills, frames, mapping, saved state and text. Teken runs a paint
// function on a new canvas, and the read-back helpers At, Getekend and Inkt then look at the
// image. The image is shared by the calls within one test and keeps its ink, so a test that paints
// several cases fills it white in between. Pens, fonts and mapping do not carry over from one
// Teken call to the next.
constexpr Color kRood = Rgb(255, 0, 0);

class QtCanvasTest : public ::testing::Test {
  protected:
    // Qt needs an application object before fonts can be used, so it is made once ahead of the
    // tests.
    static void SetUpTestSuite() { EnsureApplication(); }

    // A new QImage has undefined contents, so the fill is needed before "not white" can mean
    // "drawn".
    QtCanvasTest() : image(120, 80, QImage::Format_RGB32) { image.fill(Qt::white); }

    // Paints with a canvas over the image, which is white before.
    template <class Paint>
    void Teken(Paint paint) {
        // The canvas goes before the painter, and both are gone when Teken returns, so painting
        // has ended before a test reads pixels.
        QPainter painter(&image);
        QtCanvas dc(painter);
        paint(dc);
    }

    Color At(int x, int y) const {
        const QRgb p = image.pixel(x, y);
        return Rgb(qRed(p), qGreen(p), qBlue(p));
    }
    // The points that are not white, as "x,y".
    std::vector<std::string> Getekend() const {
        // The points come row by row and from left to right, whatever the drawing direction.
        // Expected lists must use that order: a line from (4,1) to (1,4) reads "4,1", "3,2",
        // "2,3".
        std::vector<std::string> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) != kWhite) out.push_back(std::to_string(x) + "," + std::to_string(y));
        return out;
    }
    // The bounding box of everything not white; empty when nothing is.
    Rect Inkt() const {
        // The box starts inside out, so the first drawn pixel sets all four sides. Right and
        // bottom are exclusive: a single pixel at (3,4) gives {3,4,4,5}.
        Rect r{image.width(), image.height(), 0, 0};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) != kWhite)
                    r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                         std::max(r.bottom, y + 1)};
        // Without ink the box is still {120,80,0,0}; it is turned into a plain empty Rect so that
        // callers can compare it.
        return r.IsEmpty() ? Rect{} : r;
    }

    QImage image;
};

}  // namespace

TEST_F(QtCanvasTest, LinesLeaveOutTheirEndPoint) {
    struct Geval {
        const char* wat;
        Point van, tot;
        std::vector<std::string> punten;
    };
    // The start is painted and the end is not, so reversing a line changes its pixels: (2,5) to
    // (5,5) covers columns 2 to 4, the way back 3 to 5. Equal ends paint nothing.
    const std::vector<Geval> gevallen{
        {"to the right", {2, 5}, {5, 5}, {"2,5", "3,5", "4,5"}},
        {"to the left", {5, 5}, {2, 5}, {"3,5", "4,5", "5,5"}},
        {"down", {7, 1}, {7, 4}, {"7,1", "7,2", "7,3"}},
        {"up", {7, 4}, {7, 1}, {"7,2", "7,3", "7,4"}},
        {"slanted", {1, 1}, {4, 4}, {"1,1", "2,2", "3,3"}},
        {"slanted back", {4, 1}, {1, 4}, {"4,1", "3,2", "2,3"}},
        {"of no length", {3, 3}, {3, 3}, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        image.fill(Qt::white);
        Teken([&](Canvas& dc) { dc.LineSegment(g.van, g.tot); });
        EXPECT_EQ(Getekend(), g.punten);
    }
}

TEST_F(QtCanvasTest, APolylineDrawsEachCornerOnceAndTheNullPenNothing) {
    Teken([](Canvas& dc) {
        // The cell frame of the grids: on the lines around (10,10)-(14,13).
        dc.SetPen({kRood});
        // Each segment leaves out its end, which the next one paints as its start. The last one
        // ends where the first began, so the frame closes.
        dc.MoveTo({9, 13});
        dc.LineTo({9, 9});
        dc.LineTo({14, 9});
        dc.LineTo({14, 13});
        dc.LineTo({9, 13});
        // The false makes this the null pen. If it did draw, the line on row 40 would stretch the
        // box checked below.
        dc.SetPen({kBlack, 1, false});
        dc.LineSegment({0, 40}, {50, 40});
    });
    EXPECT_EQ(Inkt(), (Rect{9, 9, 15, 14}));
    for (Point p : {Point{9, 9}, Point{14, 9}, Point{14, 13}, Point{9, 13}})
        EXPECT_EQ(At(p.x, p.y), kRood) << p.x << "," << p.y;
    EXPECT_EQ(At(11, 11), kWhite);
    EXPECT_EQ(Getekend().size(), 18u);  // the border of a 6 by 5 box
}

TEST_F(QtCanvasTest, WideLinesAreCentredOnTheirPath) {
    Teken([](Canvas& dc) {
        dc.SetPen({kBlack, 3});
        dc.LineSegment({10, 10}, {20, 10});
    });
    // Width 3 on row 10 covers rows 9, 10 and 11. The ends stay flat: columns 10 to 19, with
    // nothing added for the width.
    EXPECT_EQ(Inkt(), (Rect{10, 9, 20, 12}));
}

TEST_F(QtCanvasTest, FillsCoverTheRectangleAndFramesStayInsideIt) {
    Teken([](Canvas& dc) {
        dc.FillRect({30, 30, 34, 33}, kRood);
        dc.FillRect({50, 50, 50, 60}, kRood);  // empty
    });
    EXPECT_EQ(Inkt(), (Rect{30, 30, 34, 33}));
    EXPECT_EQ(Getekend().size(), 12u);

    struct Geval {
        Rect r;
        std::size_t punten;
    };
    // The frame is one pixel thick and lies within its rectangle: 10 by 6 gives 2*10 + 2*6 - 4 =
    // 28 pixels. At one pixel wide or high, or at 2 by 2, the border is the whole rectangle, and
    // no pixel may fall outside it.
    for (const Geval& g : std::vector<Geval>{{{10, 10, 20, 16}, 28},
                                             {{10, 10, 11, 16}, 6},
                                             {{10, 10, 20, 11}, 10},
                                             {{10, 10, 12, 12}, 4}}) {
        image.fill(Qt::white);
        Teken([&](Canvas& dc) { dc.FrameRect(g.r, kRood); });
        EXPECT_EQ(Inkt(), g.r);
        EXPECT_EQ(Getekend().size(), g.punten);
    }
    EXPECT_EQ(At(10, 10), kRood);
    EXPECT_EQ(At(11, 11), kRood);
}

TEST_F(QtCanvasTest, TranslateAndScaleMapLogicalUnits) {
    Teken([](Canvas& dc) {
        dc.Translate(50, 10);
        dc.Scale(2, 3);
        // A pixel is 50 + 2x across and 10 + 3y down. The left side is (0-50)/2 = -25 and the
        // right (120-50)/2 = 35; the top, -3.33, and the bottom, 23.33, are rounded outwards to -4
        // and 24.
        EXPECT_EQ(dc.GetClipBox(), (Rect{-25, -4, 35, 24}));  // 120 by 80, mapped back
        dc.FillRect({0, 0, 3, 2}, kRood);
        // Translating after scaling moves by scaled units.
        dc.Translate(10, 0);
        dc.SetPen({kBlack});
        // Ten more units are 20 pixels, so the line starts at 50 + 20 = 70, on row 10 + 3*5 = 25.
        dc.LineSegment({0, 5}, {3, 5});
    });
    EXPECT_EQ(At(50, 10), kRood);
    EXPECT_EQ(At(55, 15), kRood);
    EXPECT_EQ(At(56, 10), kWhite);
    EXPECT_EQ(At(55, 16), kWhite);
    // The line: units 0..2 of row 5, two pixels wide and three high each.
    EXPECT_EQ(At(70, 25), kBlack);
    EXPECT_EQ(At(75, 27), kBlack);
    EXPECT_EQ(At(76, 25), kWhite);
    EXPECT_EQ(At(70, 28), kWhite);
    EXPECT_EQ(Getekend().size(), 6u * 6u + 6u * 3u);
}

TEST_F(QtCanvasTest, LinesKeepOnePixelWhenTheMappingShrinks) {
    // A scheme on a small page: a unit is a quarter of a pixel.
    Teken([](Canvas& dc) {
        // Row 41 lands at 10.25 and column 201 at 50.25, so pixels 10 and 50 must be black. A line
        // a quarter of a pixel wide could otherwise vanish. The frame's corner (40,160) becomes
        // (10,40).
        dc.Scale(0.25, 0.25);
        dc.SetPen({kBlack});
        dc.LineSegment({0, 41}, {400, 41});
        dc.LineSegment({201, 0}, {201, 300});
        dc.FrameRect({40, 160, 120, 240}, kRood);
    });
    for (int x : {0, 30, 99}) EXPECT_EQ(At(x, 10), kBlack) << x;
    for (int y : {0, 40, 74}) EXPECT_EQ(At(50, y), kBlack) << y;
    EXPECT_EQ(At(10, 50), kRood) << "the frame's left side";
    EXPECT_EQ(At(20, 40), kRood) << "its top";
    EXPECT_EQ(At(20, 50), kWhite) << "inside it";
}

TEST_F(QtCanvasTest, RestoreBringsBackTheStateSaveTook) {
    Teken([](Canvas& dc) {
        const Pen pen = dc.GetPen();
        const Font font = dc.GetFont();
        const Size breed = dc.GetTextExtent("WWW");
        {
            ScopedCanvasState bewaard(dc);
            dc.SetPen({kRood, 4});
            dc.SetTextColor(kRood);
            dc.SetBkColor(kRood);
            dc.SetBkMode(BkMode::Transparent);
            dc.SetFont({"DejaVu Sans", 40, true});
            EXPECT_GT(dc.GetTextExtent("WWW").cx, breed.cx);
            dc.Translate(30, 30);
            dc.Scale(4, 4);
            {
                // Leaving this block may undo only the inner translation. If that stayed, the fill
                // would start at 34 instead of 30, one unit being four pixels.
                ScopedCanvasState nogEens(dc);
                dc.Translate(1, 1);
            }
            dc.FillRect({0, 0, 1, 1}, kRood);  // (30,30)-(33,33): the inner translation is gone
        }
        dc.Restore();  // nothing saved: nothing happens
        EXPECT_EQ(dc.GetPen(), pen);
        EXPECT_EQ(dc.GetTextColor(), kBlack);
        EXPECT_EQ(dc.GetFont(), font);
        EXPECT_EQ(dc.GetTextExtent("WWW"), breed);
        // One unit must be one pixel at the origin again; (1,1) staying white shows that the scale
        // of 4 is gone.
        dc.FillRect({0, 0, 1, 1}, kBlack);
        // Opaque text on white again: its background does not show red.
        dc.DrawText("x", {60, 0, 100, 20}, DtLeft | DtSingleLine);
    });
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(At(30, 30), kRood);
    EXPECT_EQ(At(33, 33), kRood);
    EXPECT_EQ(At(34, 34), kWhite);
    for (int x = 60; x < 100; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_NE(At(x, y), kRood) << x << "," << y;
}

TEST_F(QtCanvasTest, Windows1252TextIsDrawnInsideItsRectangle) {
    // Each character is one byte here. Read as Latin-1, 0x80 would be a control character, and the
    // comparison with Qt's own text would fail.
    const std::string tekst = "Caf\xE9 \x80";  // the euro sign lives at 0x80
    Size maat;
    Teken([&](Canvas& dc) {
        dc.SetFont({"DejaVu Sans", 14});
        maat = dc.GetTextExtent(tekst);
        dc.SetBkMode(BkMode::Transparent);
        dc.DrawText(tekst, {10, 10, 110, 40}, DtLeft | DtSingleLine | DtNoPrefix);
    });
    EXPECT_GT(maat.cx, 0);
    EXPECT_GE(maat.cy, 14);
    const Rect inkt = Inkt();
    EXPECT_FALSE(inkt.IsEmpty());
    EXPECT_GE(inkt.left, 10);
    EXPECT_LE(inkt.right, 10 + maat.cx + 1);
    EXPECT_LE(inkt.bottom, 40);

    // The same as Qt draws the Unicode text itself.
    QImage eigen(image.size(), QImage::Format_RGB32);
    eigen.fill(Qt::white);
    {
        QPainter painter(&eigen);
        painter.setFont(QtCanvas::ToQFont({"DejaVu Sans", 14}));
        painter.setPen(Qt::black);
        // QRectF takes a width and a height, so this is the rectangle {10, 10, 110, 40} used
        // above.
        painter.drawText(QRectF(10, 10, 100, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"));
    }
    EXPECT_EQ(image, eigen);
}

TEST_F(QtCanvasTest, TextIsPlacedByTheFormatFlagsAndClipped) {
    const Rect r{10, 10, 110, 70};
    struct Geval {
        const char* wat;
        unsigned format;
        bool rechts, onder;
    };
    // The rectangle's middle is (60,40), and the checks below use it to tell the sides apart. In
    // the last case DtBottom has no effect without DtSingleLine, so the text stays at the top.
    for (const Geval& g : std::vector<Geval>{
             {"left top", DtLeft | DtSingleLine, false, false},
             {"right bottom", DtRight | DtBottom | DtSingleLine, true, true},
             {"vertical only on a single line", DtRight | DtBottom, true, false},
         }) {
        SCOPED_TRACE(g.wat);
        image.fill(Qt::white);
        Teken([&](Canvas& dc) {
            dc.SetFont({"DejaVu Sans", 12});
            dc.SetBkMode(BkMode::Transparent);
            dc.DrawText("ab", r, g.format);
        });
        const Rect inkt = Inkt();
        ASSERT_FALSE(inkt.IsEmpty());
        EXPECT_EQ(inkt.left > 60, g.rechts);
        EXPECT_EQ(inkt.top > 40, g.onder);
    }

    // Opaque text fills behind its characters, clipped to the rectangle
    // like the text; with DtNoClip it runs on.
    image.fill(Qt::white);
    Teken([&](Canvas& dc) {
        dc.SetFont({"DejaVu Sans", 12});
        dc.SetBkColor(kRood);
        dc.DrawText("abcdefghijklmnop", {10, 10, 30, 30}, DtSingleLine);
    });
    EXPECT_EQ(At(10, 10), kRood);
    EXPECT_LE(Inkt().right, 30);
    image.fill(Qt::white);
    Teken([&](Canvas& dc) {
        dc.SetFont({"DejaVu Sans", 12});
        // The background is white here, so the ink measured is that of the letters. It must run
        // well past the rectangle's right side at 30.
        dc.DrawText("abcdefghijklmnop", {10, 10, 30, 30}, DtSingleLine | DtNoClip);
    });
    EXPECT_GT(Inkt().right, 40);
}
