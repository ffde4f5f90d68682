/*
 * Exercises the drawing surfaces a supplier makes, both by their pixels and by the state and
 * errors they report. Scene tests pass a drawing callback to the fixture, which renders it on a
 * new bitmap surface, saves a PNG and returns a verdict with the size, the bounding box and the
 * pixels. Other tests hold a surface directly and look at its policies, dirty flag, saved states
 * or the recorded error reports.
 */
#include "OSSurfaceInterface.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/OSSupplier.h"
#include "support/TempDir.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zelui::drawbot;
using drawbot_testing::rgba;
using zelcore::geom::Matrix3x3;

constexpr ColorRGBA kRed{1, 0, 0, 1};
constexpr ColorRGBA kBlue{0, 0, 1, 1};

class BitmapSurface : public testing::Test {
protected:
    // Draws on a fresh bitmap surface, saves it as PNG and lets pngcheck and PIL judge it.
    drawbot_testing::PngVerdict drawScene(long width, long height,
                                          const std::function<void(SurfaceInterface&)>& draw) {
        zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(width, height));
        draw(*surface);
        // Flushed before the bitmap is read, so that pending drawing is in the saved picture.
        surface->Flush();
        const auto png = dir / L"scene.png";
        drawbot_testing::savePng(drawbot_testing::bitmapOf(*surface), png);
        auto verdict = drawbot_testing::judgePng(png);
        // Checked here, so each scene test also proves that its file is well formed and has the
        // requested size.
        EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
        EXPECT_EQ(verdict.width, width);
        EXPECT_EQ(verdict.height, height);
        return verdict;
    }

    // Verdict pixels hold red in the top byte and alpha in the lowest, unlike the ARGB words of a
    // buffer surface.
    static std::uint8_t alphaOf(std::uint32_t pixel) { return pixel & 0xFF; }

    // Members are built in this order and destroyed in reverse, so the GDI+ session starts before
    // the supplier is made and ends after it is gone.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    testing_support::TempDir dir{L"drawbot"};
};

TEST_F(BitmapSurface, WholeRectanglesFillExactPixelsWithAndWithoutAntiAliasing) {
    for (const auto policy : {AntiAliasPolicy::None, AntiAliasPolicy::AntiAlias}) {
        const auto verdict = drawScene(20, 20, [&](SurfaceInterface& s) {
            s.SetAntiAliasPolicy(policy);
            s.FillRect(kRed, {2, 3, 5, 4});
        });
        // The box is left, top, right, bottom with the last two exclusive: 2 + 5 = 7 and 3 + 4 =
        // 7.
        EXPECT_EQ(std::vector<int>(verdict.box, verdict.box + 4), (std::vector<int>{2, 3, 7, 7}))
            << static_cast<int>(policy);
        for (int y = 3; y < 7; ++y)
            for (int x = 2; x < 7; ++x) EXPECT_EQ(verdict.at(x, y), rgba(255, 0, 0, 255)) << x << "," << y;
    }
}

// Wine's GDI+ fills rectangles without coverage blending, so the half-pixel shift
// shows as the rectangle landing on pixels 0 to 4 rather than 1 to 5.
TEST_F(BitmapSurface, HalfPixelRectangleIsShiftedOntoWholePixelsWithAntiAliasing) {
    const auto verdict = drawScene(20, 10, [&](SurfaceInterface& s) {
        s.SetAntiAliasPolicy(AntiAliasPolicy::AntiAlias);
        s.FillRect(kRed, {0.5f, 2, 5, 4});
    });
    // From 0.5 to 5.5 the rectangle moves half a pixel left and covers columns 0 to 4; the
    // whole-numbered top stays at 2.
    EXPECT_EQ(std::vector<int>(verdict.box, verdict.box + 4), (std::vector<int>{0, 2, 5, 6}));
    for (int x = 0; x < 5; ++x) EXPECT_EQ(verdict.at(x, 3), rgba(255, 0, 0, 255)) << x;
}

TEST_F(BitmapSurface, HalfPixelRectangleWithoutAntiAliasingIsShiftedToWholePixels) {
    const auto verdict = drawScene(20, 10, [&](SurfaceInterface& s) {
        // No policy is set, so this runs with the default, None.
        s.FillRect(kRed, {0.5f, 2.5f, 5, 4});
    });
    // Shifted by half a pixel, the rectangle covers whole pixels without any blend.
    for (const auto pixel : verdict.rgba) EXPECT_TRUE(alphaOf(pixel) == 0 || alphaOf(pixel) == 255);
    // Only the size is pinned, not which way the half pixel went: a rectangle smeared over its
    // neighbours would measure 6 by 5.
    EXPECT_EQ(verdict.box[2] - verdict.box[0], 5);
    EXPECT_EQ(verdict.box[3] - verdict.box[1], 4);
}

TEST_F(BitmapSurface, StateRestoreUndoesTransformAndQuality) {
    const auto verdict = drawScene(40, 20, [&](SurfaceInterface& s) {
        {
            // Lives in an inner scope so that its destructor restores the state before the checks
            // that follow.
            SurfaceStateGuard guard(s);
            Matrix3x3 moved;
            moved.Translate(20, 0);
            s.ConcatTransform(moved);
            s.SetAntiAliasPolicy(AntiAliasPolicy::HighQuality);
            // Element 6 of the matrix holds the horizontal shift.
            EXPECT_EQ(s.GetTransform().m[6], 20);
            s.FillRect(kBlue, {0, 0, 4, 4});
        }
        EXPECT_EQ(s.GetTransform(), Matrix3x3());
        EXPECT_EQ(s.GetAntiAliasPolicy(), AntiAliasPolicy::None);
        s.FillRect(kRed, {0, 0, 4, 4});
    });
    // The blue square, drawn at 0 under the shift, covers columns 20 to 23, while the red one
    // drawn after the restore stays at 0 to 3. Column 10 lies between them and must remain
    // transparent.
    EXPECT_EQ(verdict.at(21, 1), rgba(0, 0, 255, 255));
    EXPECT_EQ(verdict.at(1, 1), rgba(255, 0, 0, 255));
    EXPECT_EQ(verdict.at(10, 1), 0u);
}

TEST_F(BitmapSurface, EveryPolicyReadsBackAsSet) {
    zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(4, 4));
    // With throwing off, a refused policy would show in the reports checked at the end instead of
    // cutting the loops short.
    errors->throwOnReport = false;
    for (const auto policy :
         {AntiAliasPolicy::None, AntiAliasPolicy::AntiAlias, AntiAliasPolicy::HighQuality}) {
        surface->SetAntiAliasPolicy(policy);
        EXPECT_EQ(surface->GetAntiAliasPolicy(), policy);
    }
    for (const auto policy : {InterpolationPolicy::NearestNeighbor, InterpolationPolicy::LowQuality,
                              InterpolationPolicy::HighQuality}) {
        surface->SetInterpolationPolicy(policy);
        EXPECT_EQ(surface->GetInterpolationPolicy(), policy);
    }
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(BitmapSurface, EmptyRectangleDrawsNothingAndLeavesTheSurfaceClean) {
    zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(8, 8));
    auto& os = dynamic_cast<OSSurfaceInterface&>(*surface);
    // One rectangle has zero width and the other a negative height; both count as empty.
    for (const zelcore::geom::RectF rect :
         {zelcore::geom::RectF{1, 1, 0, 5}, zelcore::geom::RectF{1, 1, 5, -2}})
        surface->FillRect(kRed, rect);
    EXPECT_FALSE(os.isDirty());
    // The counterpart to the empty cases: a single pixel is enough to set the dirty flag, and
    // Flush clears it.
    surface->FillRect(kRed, {1, 1, 1, 1});
    EXPECT_TRUE(os.isDirty());
    surface->Flush();
    EXPECT_FALSE(os.isDirty());
    // Neither the skipped nor the real fills may leave a saved state behind.
    EXPECT_EQ(os.savedStateCount(), 0u);
}

TEST_F(BitmapSurface, ImagesAtFullAndHalfOpacity) {
    zelui::utility::SharedPImpl<SurfaceInterface> source(supplier->MakeBitmapSurface(4, 4));
    source->FillRect(kBlue, {0, 0, 4, 4});
    source->Flush();
    ImageP image = source->GetImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 4u);
    const auto verdict = drawScene(20, 10, [&](SurfaceInterface& s) {
        s.FillRect(kRed, {0, 0, 20, 10});
        s.DrawImageAt(*image, {1, 1}, 1.0f);
        s.DrawImageAt(*image, {8, 1}, 0.5f);
        s.DrawImageAt(*image, {14, 1}, 0.0f);  // nothing
        // An opacity above 1 draws nothing; it is not clamped to opaque.
        s.DrawImageAt(*image, {14, 5}, 1.5f);  // nothing
    });
    EXPECT_EQ(verdict.at(2, 2), rgba(0, 0, 255, 255));
    const auto half = verdict.at(9, 2);
    // Half blue over opaque red gives about 127.5 in both channels, hence the tolerance of 2 for
    // rounding.
    EXPECT_NEAR(int(half >> 24), 128, 2);
    EXPECT_NEAR(int((half >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(verdict.at(15, 2), rgba(255, 0, 0, 255));
    EXPECT_EQ(verdict.at(15, 6), rgba(255, 0, 0, 255));
    // The image placed at 1 ends after column 4, so column 5 still shows the red background.
    EXPECT_EQ(verdict.at(5, 2), rgba(255, 0, 0, 255)) << "the image was scaled instead of placed";
}

TEST_F(BitmapSurface, ImageIsPlacedAndCroppedNotScaled) {
    zelui::utility::SharedPImpl<SurfaceInterface> source(supplier->MakeBitmapSurface(4, 4));
    source->FillRect(kBlue, {0, 0, 2, 4});
    source->FillRect(kRed, {2, 0, 2, 4});
    ImageP image = source->GetImage();
    const auto verdict = drawScene(20, 10, [&](SurfaceInterface& s) {
        // The target is 2 wide and the source 4, with blue on its left half and red on its right.
        // Cropping leaves columns 5 and 6 blue, whereas scaling would turn column 6 red.
        s.DrawImage(*image, {5, 0, 2, 4}, 1);
    });
    EXPECT_EQ(std::vector<int>(verdict.box, verdict.box + 4), (std::vector<int>{5, 0, 7, 4}));
    EXPECT_EQ(verdict.at(6, 1), rgba(0, 0, 255, 255));
}

TEST_F(BitmapSurface, BufferSurfaceDrawsIntoTheCallersPixels) {
    std::vector<std::uint32_t> pixels(6 * 4, 0);
    {
        // The third argument is the row length in bytes: 6 pixels of 4 bytes, or 24.
        zelui::utility::SharedPImpl<SurfaceInterface> surface(
            supplier->MakeBufferSurface(6, 4, 6 * 4, PixelFormat::ARGB32, pixels.data()));
        surface->FillRect(kRed, {1, 1, 2, 2});
        surface->Flush();
    }
    // Row 1, column 1 is index 7, and opaque red reads as FF alpha, FF red, then zeros. The
    // surface is already released here, so the pixels must stand in the caller's own memory.
    EXPECT_EQ(pixels[1 * 6 + 1], 0xFFFF0000u);
    EXPECT_EQ(pixels[0], 0u);
}

TEST_F(BitmapSurface, RestoreWithoutSaveIsRefused) {
    zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(4, 4));
    // One balanced pair comes first, so the refusal below concerns a stack that was used and
    // emptied, not one never touched.
    surface->SaveState();
    surface->RestoreState();
    EXPECT_THROW(surface->RestoreState(), int);
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].code, 30);
    EXPECT_EQ(errors->reports[0].messageKey,
              "$$$/zel/drawbot/Error/OSSupplier/Unspecified=Unspecified drawing error.");
}

TEST_F(BitmapSurface, RefusedArgumentsReportTheirErrors) {
    zelui::utility::SharedPImpl<SurfaceInterface> surface(supplier->MakeBitmapSurface(4, 4));
    struct Case {
        std::function<void()> action;
        int code;
    };
    // Each case pairs a call with the error code it must report; -1 marks a call that must
    // succeed.
    const Case cases[] = {
        {[&] { surface->SetAntiAliasPolicy(static_cast<AntiAliasPolicy>(3)); }, 23},
        {[&] { surface->SetInterpolationPolicy(static_cast<InterpolationPolicy>(-1)); }, 24},
        {[&] { supplier->MakeBufferSurface(4, 4, 0, static_cast<PixelFormat>(2), nullptr); }, 22},
        {[&] { supplier->MakeBitmapSurface(0, 4); }, 29},
        {[&] { supplier->MakeBitmapSurface(-3, -3); }, 29},
        {[&] { (void)surface->GetImage(); }, -1},  // a bitmap surface has one
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the last report read below cannot stem from an earlier one.
        errors->reports.clear();
        if (c.code < 0) {
            EXPECT_NO_THROW(c.action());
            continue;
        }
        EXPECT_THROW(c.action(), int) << c.code;
        ASSERT_FALSE(errors->reports.empty()) << c.code;
        EXPECT_EQ(errors->reports.back().code, c.code);
        EXPECT_EQ(errors->reports.back().category, 101);
    }
    // The refused calls must not leave a saved state on the shared surface.
    EXPECT_EQ(dynamic_cast<OSSurfaceInterface&>(*surface).savedStateCount(), 0u);
}

}  // namespace
