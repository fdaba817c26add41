/*
 * Checks, with a canvas that records its operations, that a scoped save puts back pen, colours,
 * background mode, font and mapping when the scope ends, and that translations and scales combine
 * in call order. Each recorded operation keeps the mapping of its moment, so the fill can be
 * examined after the restore.
 */
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "support/RecordingCanvas.h"

using OpKind = RecordingCanvas::OpKind;

TEST(Canvas, ScopedStateRestoresWhatTheScopeChangedAndTheMappingComposes) {
    RecordingCanvas dc;
    dc.Translate(10, 20);
    {
        ScopedCanvasState bewaard(dc);
        EXPECT_EQ(dc.SaveDepth(), 1);
        dc.SetPen({Rgb(1, 2, 3), 2});
        dc.SetTextColor(Rgb(4, 5, 6));
        dc.SetBkColor(Rgb(7, 8, 9));
        dc.SetBkMode(BkMode::Transparent);
        dc.SetFont({"Tahoma", 20, true});
        dc.Scale(2, 3);
        dc.Translate(1, 1);  // in scaled units
        dc.FillRect({0, 0, 1, 1}, kBlack);
    }
    EXPECT_EQ(dc.SaveDepth(), 0);
    EXPECT_EQ(dc.GetPen(), Pen{});
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetBkColor(), kWhite);
    EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
    EXPECT_EQ(dc.GetFont(), Font{});
    // The first Translate came before the save, so it stays.
    EXPECT_EQ(dc.GetMapping(), (RecordingCanvas::Mapping{1, 1, 10, 20}));

    const auto vullingen = dc.OpsOf(OpKind::Fill);
    ASSERT_EQ(vullingen.size(), 1u);
    const RecordingCanvas::Mapping& m = vullingen[0].mapping;
    // X(0) is 10 + 2 * 1 = 12 and Y(0) is 20 + 3 * 1 = 23; X(1) lies one scaled unit further, at
    // 14.
    EXPECT_DOUBLE_EQ(m.X(0), 12);
    EXPECT_DOUBLE_EQ(m.Y(0), 23);
    EXPECT_DOUBLE_EQ(m.X(1), 14);
    EXPECT_EQ(dc.OpsOf(OpKind::Save).size(), 1u);
    EXPECT_EQ(dc.OpsOf(OpKind::Restore).size(), 1u);

    dc.Restore();  // nothing saved
    EXPECT_EQ(dc.GetMapping(), (RecordingCanvas::Mapping{1, 1, 10, 20}));
}
