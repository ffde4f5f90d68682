/*
 * Tests layers: surfaces that collect drawing and hand it to a parent surface when flushed or
 * released. Each test starts from a fresh 40 by 40 bitmap parent, draws through a layer in the
 * parent's coordinates and reads the parent's pixels back. The saved state count of the parent
 * shows whether a layer has put back what it changed there. Further tests cover a layer with
 * nothing visible to draw on, the sharing of quality settings and the lifetime of the parent.
 */
#include "OSSurfaceInterface.h"
#include "canvas_drawbot/Handles.h"
#include "support/TempDir.h"
#include "testing/DrawbotTesting.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::drawbot;
using drawbot_testing::pixelAt;
using drawbot_testing::rgba;

constexpr ColorRGBA kRed{1, 0, 0, 1};
constexpr ColorRGBA kGreen{0, 1, 0, 1};

class LayerSurface : public testing::Test {
protected:
    // Rectangles are given as left, top, width and height, so {10, 10, 20, 20} covers pixels 10 to
    // 29 both ways.
    void clipParentTo(const RectT<long>& rect) {
        PathP clip(*supplier);
        clip->AddRect(rect);
        parent->ClipToPath(*clip, FillType::Winding);
    }
    // The cast to a reference throws std::bad_cast when the surface is of another kind, so a wrong
    // surface fails the test instead of yielding a null pointer.
    OSSurfaceInterface& os(SurfaceInterface& surface) { return dynamic_cast<OSSurfaceInterface&>(surface); }

    // Members are destroyed in reverse order, so the GDI+ session, declared first, outlasts the
    // supplier and the surface that depend on it.
    drawbot_testing::GdiPlusSession gdiplus;
    core_testing::ScopedRecordingErrorManager errors;
    zelui::utility::SharedPImpl<SupplierInterface> supplier = drawbot_testing::makeSupplier();
    zelui::utility::SharedPImpl<SurfaceInterface> parent{supplier->MakeBitmapSurface(40, 40)};
    // A borrowed pointer: it stays usable only while something still holds the parent's bitmap.
    Gdiplus::GpBitmap* parentBitmap = drawbot_testing::bitmapOf(*parent);
};

TEST_F(LayerSurface, LayerOverClippedParentReachesItOnlyInsideTheClip) {
    clipParentTo({10, 10, 20, 20});
    EXPECT_EQ(parent->GetClipBounds(), (RectT<long>{10, 10, 20, 20}));
    {
        SurfaceP layer(*supplier, *parent);
        EXPECT_EQ(layer->GetClipBounds(), (RectT<long>{10, 10, 20, 20}));
        // The layer's own bitmap begins at the clip's corner, so its transform shifts by -10.
        // Callers keep using parent coordinates: x = 12 lands in column 2 of the layer.
        EXPECT_EQ(layer->GetTransform().m[6], -10);
        layer->FillRect(kRed, {0, 0, 40, 40});
        layer->FillRect(kGreen, {12, 12, 2, 2});
        EXPECT_EQ(pixelAt(parentBitmap, 15, 15), 0u) << "nothing reaches the parent before a flush";
        // The layer holds one saved state of its parent for as long as it lives; leaving the block
        // flushes the drawing and restores that state.
        EXPECT_EQ(os(*parent).savedStateCount(), 1u);
    }
    EXPECT_EQ(os(*parent).savedStateCount(), 0u);
    testing_support::TempDir dir(L"layer");
    drawbot_testing::savePng(parentBitmap, dir / L"layer.png");
    const auto verdict = drawbot_testing::judgePng(dir / L"layer.png");
    EXPECT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    // The box gives left, top, right and bottom with the last two exclusive, so 10 + 20 = 30,
    // although the red fill covered the whole parent.
    EXPECT_EQ(std::vector<int>(verdict.box, verdict.box + 4), (std::vector<int>{10, 10, 30, 30}));
    EXPECT_EQ(verdict.at(12, 12), rgba(0, 255, 0, 255));
    EXPECT_EQ(verdict.at(29, 29), rgba(255, 0, 0, 255));
}

TEST_F(LayerSurface, LayerAreaNarrowsTheLayer) {
    const RectT<long> area{5, 5, 10, 10};
    zelui::utility::SharedPImpl<SurfaceInterface> layer(
        supplier->MakeLayerSurface(parent.Get(), true, &area));
    EXPECT_EQ(layer->GetClipBounds(), area);
    layer->FillRect(kRed, {0, 0, 40, 40});
    layer->Flush();
    EXPECT_FALSE(os(*parent).isDirty()) << "flushing a layer flushes its parent";
    // The area starts at 5 and is 10 wide, so 5 and 14 are its first and last pixels, while 4 and
    // 15 must stay untouched.
    EXPECT_EQ(pixelAt(parentBitmap, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(parentBitmap, 14, 14), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(parentBitmap, 15, 15), 0u);
    EXPECT_EQ(pixelAt(parentBitmap, 4, 4), 0u);
}

TEST_F(LayerSurface, LayerOutsideTheClipDrawsStraightIntoTheParent) {
    // The area lies wholly outside the 40 by 40 parent, so no part of it can be seen.
    const RectT<long> area{100, 100, 5, 5};
    {
        zelui::utility::SharedPImpl<SurfaceInterface> layer(
            supplier->MakeLayerSurface(parent.Get(), true, &area));
        EXPECT_EQ(os(*layer).graphics(), os(*parent).graphics());
        layer->FillRect(kRed, {1, 1, 2, 2});
        // Read without a flush: the layer shares its parent's graphics, so the fill is already in
        // the bitmap.
        EXPECT_EQ(pixelAt(parentBitmap, 1, 1), 0xFFFF0000u);
        // A straight-through layer has no bitmap of its own to hand out, so asking for its image
        // is reported and thrown as an int.
        EXPECT_THROW((void)layer->GetImage(), int);
        EXPECT_EQ(errors->reports.back().code, 35);
    }
    EXPECT_EQ(os(*parent).savedStateCount(), 0u)
        << "the parent is restored also after a straight-through layer";
}

TEST_F(LayerSurface, QualitySettingsReachTheParent) {
    SurfaceP layer(*supplier, *parent);
    layer->SetAntiAliasPolicy(AntiAliasPolicy::HighQuality);
    layer->SetInterpolationPolicy(InterpolationPolicy::LowQuality);
    EXPECT_EQ(parent->GetAntiAliasPolicy(), AntiAliasPolicy::HighQuality);
    EXPECT_EQ(parent->GetInterpolationPolicy(), InterpolationPolicy::LowQuality);
    SurfaceP inner(*supplier, *layer);
    EXPECT_EQ(inner->GetAntiAliasPolicy(), AntiAliasPolicy::HighQuality)
        << "a layer starts with its parent's quality";
}

TEST_F(LayerSurface, LayerKeepsItsParentAlive) {
    // Taken before the parent is let go, this reference keeps the bitmap alive, and with it the
    // raw pointer read at the end.
    const ImageP parentImage = parent->GetImage();
    SurfaceP layer(*supplier, *parent);
    parent.Reset();
    layer->FillRect(kRed, {2, 2, 2, 2});
    // Releasing the layer first flushes it into the parent and then drops the last hold on that
    // parent, which leaves the image with this test's reference alone.
    layer.Reset();
    EXPECT_EQ(pixelAt(parentBitmap, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(parentImage->refCount(), 1) << "the parent went with the layer";
}

}  // namespace
