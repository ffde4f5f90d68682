/*
 * Checks on a memory bitmap that whip drawing becomes visible and then disappears without leaving
 * a changed byte. The fixture fills the bitmap with a known value; the tests take a copy of its
 * bytes, draw, and compare. Later tests drive a whole pick whip through the same painter, with a
 * cursor position that the test sets.
 */
#include "canvas_controls/WhipPainter.h"

#include "canvas_controls/UI_PickWhipBase.h"
#include "testing/CountingWhipPainter.h"
#include "testing/DropTargetWindow.h"
#include "winimaging/DibInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace zelui::ui;

// A screen-sized 32-bit bitmap the painter draws on.
class WhipBitmap : public ::testing::Test {
protected:
    WhipBitmap() {
        BITMAPINFO info = winimaging::topDownRgb32(kWidth, kHeight);
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // Every byte is 0x5a, so an untouched pixel reads as 0x5a5a5a in the tests.
        std::memset(bits, 0x5a, kWidth * kHeight * 4);
        old = SelectObject(dc, bitmap);
    }
    ~WhipBitmap() override {
        // The original bitmap goes back in first, because a bitmap still selected into a context
        // cannot be deleted properly.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    std::vector<unsigned char> Bytes() const {
        // GDI may batch its drawing, so it is flushed before the bits are read directly from
        // memory.
        GdiFlush();
        const auto* start = static_cast<const unsigned char*>(bits);
        return {start, start + kWidth * kHeight * 4};
    }
    std::uint32_t Pixel(int x, int y) const {
        GdiFlush();
        // The mask drops the top byte, which carries no colour in this format. Indexing by y needs
        // the rows to be stored from the top down.
        return static_cast<const std::uint32_t*>(bits)[y * kWidth + x] & 0xffffff;
    }

    static constexpr int kWidth = 1024, kHeight = 768;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
};

TEST_F(WhipBitmap, ALineChangesItsPathAndDrawingItAgainRestoresEveryByte) {
    WhipPainter painter(dc, nullptr);
    const auto before = Bytes();
    struct Case {
        POINT from, to, onPath, offPath;
    };
    // The first two cases probe the middle of the line, such as (350, 400) between (600, 700) and
    // (100, 100). The third has no length and must still leave a dot.
    const Case cases[] = {
        {{10, 10}, {500, 10}, {250, 10}, {250, 40}},
        {{600, 700}, {100, 100}, {350, 400}, {600, 100}},
        {{30, 30}, {30, 30}, {30, 30}, {300, 300}},
    };
    for (const Case& c : cases) {
        painter.DrawLine(c.from, c.to);
        EXPECT_NE(Pixel(c.onPath.x, c.onPath.y), 0x5a5a5au) << c.from.x;
        EXPECT_EQ(Pixel(c.offPath.x, c.offPath.y), 0x5a5a5au) << c.from.x;
        painter.DrawLine(c.from, c.to);
        EXPECT_EQ(Bytes(), before) << c.from.x;
    }
}

TEST_F(WhipBitmap, ACurveDrawnTwiceLeavesNothing) {
    WhipPainter painter(dc, nullptr);
    const auto before = Bytes();
    const POINT curve[4] = {{100, 100}, {300, 50}, {400, 500}, {700, 300}};
    painter.DrawCurve(curve);
    EXPECT_NE(Bytes(), before);
    painter.DrawCurve(curve);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(WhipBitmap, TheSnapBackShowsEachStepAndLeavesTheBitmapAsItWas) {
    struct Case {
        bool slow;
        int steps;
    };
    for (const Case c : {Case{false, 12}, Case{true, 120}}) {
        controls_testing::CountingWhipPainter painter(dc, nullptr);
        const auto before = Bytes();
        int shown = 0, waited = 0;
        // RunSnapBack calls this between drawing a curve and erasing it, so the bitmap should
        // differ from its starting state here.
        RunSnapBack(painter, {100, 100}, {800, 600}, c.slow, [&](DWORD milliseconds) {
            waited += int(milliseconds);
            if (Bytes() != before) ++shown;
        });
        // Each step draws its curve once to show it and once to erase it.
        EXPECT_EQ(painter.curves, 2 * c.steps);
        // The last step is a curve shrunk to the anchor and may cover nothing more.
        EXPECT_GE(shown, c.steps - 1);
        // The total is 192 milliseconds for the fast run and 1920 for the slow one.
        EXPECT_EQ(waited, 16 * c.steps);
        EXPECT_EQ(Bytes(), before);
    }
}

// A whip whose cursor the test moves.
class TestWhip : public UI_PickWhipBase {
public:
    zelcore::geom::PointT<float> GetAnchor() override { return {100, 100}; }
    zelcore::geom::PointT<float> CursorPosition() override { return cursor; }
    zelcore::geom::PointT<float> cursor{100, 100};
};

TEST_F(WhipBitmap, TheLineFollowsTheCursorAndEndingLeavesTheBitmapAndTheCursorAsTheyWere) {
    struct Case {
        bool begin;  // the press path never begins the whip; it is set active directly
    };
    for (const Case c : {Case{false}, Case{true}}) {
        WhipPainter painter(dc, nullptr);
        TestWhip whip;
        whip.SetPainter(&painter);
        const auto before = Bytes();
        // The display count must drop by one while the whip is active and return to this value at
        // the end.
        const int cursorBefore = windows_testing::cursorDisplayCount();
        whip.cursor = {400, 300};
        if (c.begin) {
            whip.BeginWhip();
            EXPECT_EQ(windows_testing::cursorDisplayCount(), cursorBefore - 1);
            EXPECT_TRUE(whip.IsLineShown());
        } else {
            whip.ResetLine();
            whip.SetActive(true);
        }
        whip.UpdateWhip();
        // (250, 200) is the midpoint between the anchor (100, 100) and the cursor (400, 300).
        EXPECT_NE(Pixel(250, 200), 0x5a5a5au) << c.begin;
        whip.cursor = {100, 600};
        whip.UpdateWhip();
        // The second update comes without any movement. The line must still be visible after it,
        // which the check at (100, 350) confirms.
        whip.UpdateWhip();
        EXPECT_EQ(Pixel(250, 200), 0x5a5a5au) << c.begin;
        EXPECT_NE(Pixel(100, 350), 0x5a5a5au) << c.begin;
        whip.EndWhip();
        // Ending twice must change nothing more: another inverting pass would bring the line back,
        // and another cursor change would upset the count.
        whip.EndWhip();
        EXPECT_FALSE(whip.IsActive());
        EXPECT_EQ(Bytes(), before) << c.begin;
        EXPECT_EQ(windows_testing::cursorDisplayCount(), cursorBefore) << c.begin;
    }
}

// If a line from the anchor to itself were taken for no line at all, its dot would never be erased
// and the final comparison would fail.
TEST_F(WhipBitmap, ALineOfNoLengthIsErasedToo) {
    WhipPainter painter(dc, nullptr);
    TestWhip whip;
    whip.SetPainter(&painter);
    const auto before = Bytes();
    whip.ResetLine();
    whip.SetActive(true);
    // The first tick comes before the cursor has left the anchor: the pen leaves a dot.
    whip.UpdateWhip();
    whip.cursor = {400, 300};
    whip.UpdateWhip();
    whip.cursor = {700, 500};
    whip.UpdateWhip();
    whip.EndWhip();
    EXPECT_EQ(Bytes(), before);
}

// The slow run has ten times the steps with the same wait for each, so it lasts longer but moves
// just as smoothly.
TEST(WhipTiming, ShiftSlowsTheSnapBackByStepsNotByFreezing) {
    EXPECT_EQ(SnapBackTimingFor(false).steps, 12);
    EXPECT_EQ(SnapBackTimingFor(true).steps, 120);
    EXPECT_EQ(SnapBackTimingFor(true).stepMilliseconds, SnapBackTimingFor(false).stepMilliseconds);
}

// Without a device context the painter returns before it creates a pen. There is nothing to
// compare, so the test passes if both calls return.
TEST(WhipPainterWithoutContext, DrawsNothingAndDoesNotFail) {
    WhipPainter painter(nullptr, nullptr);
    painter.DrawLine({0, 0}, {10, 10});
    const POINT curve[4] = {};
    painter.DrawCurve(curve);
}

}  // namespace
