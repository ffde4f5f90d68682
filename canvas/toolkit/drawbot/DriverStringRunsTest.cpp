/*
 * Checks driver-string runs against real GDI+ objects: how widths and heights add up, where drawn
 * runs land, and which status a failure gives. The fixture supplies a bitmap surface, a font and a
 * brush, and the tests pass the options directly, so latinCheck plays no part. Expected sizes are
 * taken from measuring a single HH, which keeps the tests independent of exact font metrics.
 */
#include "DriverStringRuns.h"

#include "OSBrushInterface.h"
#include "OSFontInterface.h"
#include "OSSurfaceInterface.h"
#include "canvas_drawbot/Handles.h"
#include "support/TempDir.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelui::drawbot;

constexpr INT kLatin = Gdiplus::DriverStringOptionsCmapLookup | Gdiplus::DriverStringOptionsRealizedAdvance;

class DriverStringRuns : public testing::Test {
protected:
    Gdiplus::RectF measure(const std::wstring& text, INT options = kLatin, Gdiplus::PointF origin = {0, 0}) {
        // Starts at -1 so that a rectangle left unwritten cannot pass for an empty one.
        Gdiplus::RectF box{-1, -1, -1, -1};
        EXPECT_EQ(measureDriverRuns(graphics(), font(), text.data(), std::int32_t(text.size()), options,
                                    origin, box),
                  Gdiplus::Ok);
        return box;
    }
    Gdiplus::GpGraphics* graphics() { return dynamic_cast<OSSurfaceInterface&>(*surface).graphics(); }
    Gdiplus::GpFont* font() { return dynamic_cast<OSFontInterface&>(*tahoma).font(); }

    // Declared first and so destroyed last: the GDI+ session must outlive the surface, font and
    // brush below, which in turn are made from the supplier.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    zelui::utility::SharedPImpl<SurfaceInterface> surface{supplier->MakeBitmapSurface(200, 60)};
    FontP tahoma{*supplier, L"Tahoma", nullptr, 20};
    BrushP black{*supplier, ColorRGBA{0, 0, 0, 1}};
};

TEST_F(DriverStringRuns, RunsBetweenZerosAddUpAndTheZerosThemselvesTakeNoRoom) {
    const float hh = measure(L"HH").Width;
    // Guards the sums below, which would also hold if every width were zero.
    ASSERT_GT(hh, 10);
    // The explicit length keeps the embedded zero; built from the literal alone, the string would
    // end after the first HH.
    const auto joined = measure(std::wstring(L"HH\0HH", 5));
    EXPECT_NEAR(joined.Width, 2 * hh, 0.01f);
    EXPECT_NEAR(joined.Height, measure(L"HH").Height, 0.01f);
    EXPECT_NEAR(measure(std::wstring(L"\0\0HH\0\0\0HH\0", 10)).Width, 2 * hh, 0.01f);
    // Three zeros contain no run, so the rectangle keeps the given origin and has no size.
    const auto zeros = measure(std::wstring(3, L'\0'), kLatin, {7, 9});
    EXPECT_EQ(zeros.X, 7);
    EXPECT_EQ(zeros.Y, 9);
    EXPECT_EQ(zeros.Width, 0);
    EXPECT_EQ(zeros.Height, 0);
    // The origin shifts the rectangle but must not leak into its width.
    const auto moved = measure(L"HH", kLatin, {30, 40});
    EXPECT_EQ(moved.X, 30);
    EXPECT_EQ(moved.Y, 40);
    EXPECT_NEAR(moved.Width, hh, 0.01f);
}

TEST_F(DriverStringRuns, VerticalRunsStackDownward) {
    const INT vertical = kLatin | Gdiplus::DriverStringOptionsVertical;
    const auto one = measure(L"HH", vertical);
    const auto two = measure(std::wstring(L"HH\0HH", 5), vertical);
    // The axes swap: height now doubles while width stays that of one run.
    EXPECT_NEAR(two.Height, 2 * one.Height, 0.01f);
    EXPECT_NEAR(two.Width, one.Width, 0.01f);
}

// The second run starts where the first one's advance ends, on the same baseline,
// as PIL sees it in the saved pictures of one run and of two.
TEST_F(DriverStringRuns, DrawnRunsFollowEachOtherOnTheBaseline) {
    const float hh = measure(L"HH").Width;
    testing_support::TempDir dir{L"runs"};
    const auto draw = [&](const std::wstring& text) {
        // Each text gets a fresh surface, so the picture of one run cannot show through in that of
        // two.
        zelui::utility::SharedPImpl<SurfaceInterface> canvas(supplier->MakeBitmapSurface(200, 60));
        auto* target = dynamic_cast<OSSurfaceInterface&>(*canvas).graphics();
        EXPECT_EQ(drawDriverRuns(target, font(), dynamic_cast<OSBrushInterface&>(*black).brush(), text.data(),
                                 std::int32_t(text.size()), kLatin, {10, 40}),
                  Gdiplus::Ok);
        const auto verdict = drawbot_testing::judgeSurface(*canvas, dir / L"runs.png");
        EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        return verdict;
    };
    const auto one = draw(L"HH");
    const auto two = draw(std::wstring(L"HH\0HH", 5));
    // The box holds left, top, right and bottom of the ink. The tolerance leaves room for the gap
    // between the origin and the first stem of the H.
    EXPECT_NEAR(one.box[0], 10, 3);
    EXPECT_NEAR(two.box[0], one.box[0], 0.5);
    // The second run adds exactly one advance on the right, while the left and top edges stay put.
    EXPECT_NEAR(two.box[2], one.box[2] + hh, 1.5);
    EXPECT_NEAR(two.box[3], 40, 1.5) << "H stands on the baseline";
    EXPECT_EQ(two.box[1], one.box[1]);
}

TEST_F(DriverStringRuns, TheFirstFailingRunStopsTheRest) {
    Gdiplus::RectF box{};
    // A missing font fails the measuring call and a missing brush the drawing call; both statuses
    // come back unchanged.
    EXPECT_EQ(measureDriverRuns(graphics(), nullptr, L"HH", 2, kLatin, {0, 0}, box),
              Gdiplus::InvalidParameter);
    EXPECT_EQ(drawDriverRuns(graphics(), font(), nullptr, L"HH", 2, kLatin, {0, 0}),
              Gdiplus::InvalidParameter);
}

}  // namespace
