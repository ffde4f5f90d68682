// The stories' text in the front layout view: each text frame shows its share
// of its story where the frame's lines lay it out, in its run's type at the
// view's zoom and in its run's colour, clipped to the frame; a run in a font
// the host cannot make shows nothing.
#include "harness/DocumentBuilder.h"
#include "harness/Selection.h"
#include "lintel/IHierarchy.h"
#include "lintel/ISelection.h"
#include "lintel/TSMatrixInfo.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace model_testing {
namespace {

// Story 100 runs through frames 1 ("WWWW ") and 2 (the "i" after them), in
// blue 20-point type; story 101's line is wider than frame 3; story 102's
// font is a name the host cannot make; story 103 runs top to bottom.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "fonts": {"Sans": {"file": "Z:/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "face": "Liberation Sans"},
            "Named": {"file": "absent.ttf", "face": "Nothing"}},
  "paints": {"Blue": {"rgb": [0, 0, 1]}},
  "spreads": [{"uid": 20, "pages": [10]}],
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 120], "items": [
    {"uid": 1, "frame": [10, 10, 110, 40], "story": 100, "lines": [5]},
    {"uid": 2, "frame": [10, 60, 110, 90], "story": 100, "lines": [2]},
    {"uid": 3, "frame": [150, 10, 180, 40], "story": 101, "lines": [9]},
    {"uid": 4, "frame": [150, 60, 250, 90], "story": 102, "lines": [5]},
    {"uid": 5, "frame": [250, 10, 290, 110], "story": 103, "lines": [4]}]}],
  "stories": [
    {"uid": 100, "paragraphs": ["WWWW i"], "runs": [{"length": 7, "font": "Sans", "size": 20, "fill": "Blue"}]},
    {"uid": 101, "paragraphs": ["WWWWWWWW"], "runs": [{"length": 9, "font": "Sans", "size": 20}]},
    {"uid": 102, "paragraphs": ["WWWW"], "runs": [{"length": 5, "font": "Named", "size": 20}]},
    {"uid": 103, "paragraphs": ["WWW"], "runs": [{"length": 4, "font": "Sans", "size": 20}], "vertical": true}]})";

constexpr TSMatrix kZoom2{2, 0, 0, 2, 0, 0};

struct PixelBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    bool empty() const { return left > right; }
};

class LayoutViewText : public BuiltDocumentTest {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "stories.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
        const InterfacePtr<ITSUnknown> view(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
        painter_ = InterfacePtr<ILayoutViewPainter>(view.get(), ILayoutViewPainter::kDefaultIID);
        ASSERT_TRUE(painter_);
        ASSERT_TRUE(painter_->SetViewSize(600, 240));
        painter_->SetViewMatrix(kZoom2);
        painter_->Paint(0);
    }
    void TearDown() override {
        painter_.reset();
        BuiltDocumentTest::TearDown();
    }

    // The frame's bounds in the view's pixels.
    PixelBox frameBox(std::uint32_t described) const {
        const TSRect bounds = query<IGeometry>(described)->GetBounds(kInnerBounds);
        const TSRect box =
            TransformedBox(TransformedBox(bounds, query<ITransform>(described)->InnerToPasteboardMatrix()), kZoom2);
        return {int(std::lround(box.left)), int(std::lround(box.top)), int(std::lround(box.right)),
                int(std::lround(box.bottom))};
    }
    // The pixels inside the area that are ink as the test sees it.
    PixelBox inkIn(const PixelBox& area, const std::function<bool(std::uint32_t)>& ink) const {
        PixelBox found;
        for (int y = area.top; y <= area.bottom; ++y)
            for (int x = area.left; x <= area.right; ++x)
                if (ink(LintelBitmapPortPixel(painter_->GetPixels(), x, y) & 0xFFFFFF)) {
                    found.left = std::min(found.left, x);
                    found.right = std::max(found.right, x);
                    found.top = std::min(found.top, y);
                    found.bottom = std::max(found.bottom, y);
                }
        return found;
    }
    static PixelBox inset(const PixelBox& box, int by) {
        return {box.left + by, box.top + by, box.right - by, box.bottom - by};
    }

    InterfacePtr<ILayoutViewPainter> painter_;
};

// Blue ink: the run's paint and its anti-aliased edges, never the grey outline.
bool blue(std::uint32_t pixel) { return int(pixel & 0xFF) - int(pixel >> 16 & 0xFF) > 80; }
bool dark(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFF) < 100 && (pixel >> 8 & 0xFF) < 100 && (pixel & 0xFF) < 100;
}
bool anything(std::uint32_t pixel) { return pixel != 0xFFFFFF; }

TEST_F(LayoutViewText, AFramesLineShowsItsRunsTypeOnItsBaselineAtTheViewsZoom) {
    const PixelBox frame = frameBox(1);
    const PixelBox ink = inkIn(inset(frame, 1), blue);
    ASSERT_FALSE(ink.empty()) << "no blue text in frame 1";
    // 20-point capitals at zoom 2: about 0.69 em, 28 pixels high, not the
    // interface's 4/3 of that; standing on a baseline one ascent below the top.
    EXPECT_GE(ink.bottom - ink.top + 1, 24);
    EXPECT_LE(ink.bottom - ink.top + 1, 32);
    EXPECT_GE(ink.bottom - frame.top, 26);
    EXPECT_LE(ink.bottom - frame.top, 38);
    EXPECT_LE(ink.left - frame.left, 4) << "the line starts at the frame's left";
    EXPECT_GT(ink.right - ink.left, 120) << "four W's of 0.94 em each";
}

TEST_F(LayoutViewText, AThreadedFrameShowsWhatTheStorysEarlierFramesLeave) {
    const PixelBox ink = inkIn(inset(frameBox(2), 1), blue);
    ASSERT_FALSE(ink.empty()) << "no text in frame 2";
    EXPECT_LT(ink.right - ink.left, 12) << "only the i, not the story's start again";
}

TEST_F(LayoutViewText, TextIsClippedToItsFrame) {
    const PixelBox frame = frameBox(3);
    EXPECT_FALSE(inkIn(inset(frame, 1), dark).empty());
    const PixelBox beside{frame.right + 2, frame.top, frame.right + 120, frame.bottom};
    EXPECT_TRUE(inkIn(beside, anything).empty()) << "the line's rest is cut at the frame's right edge";
}

TEST_F(LayoutViewText, AVerticalStorysCharactersStandOneEmApartDownAColumnAtTheFramesRight) {
    const PixelBox frame = frameBox(5);
    const PixelBox ink = inkIn(inset(frame, 1), dark);
    ASSERT_FALSE(ink.empty()) << "no text in frame 5";
    EXPECT_LT(ink.right - ink.left, 45) << "one W wide";
    EXPECT_GT(ink.bottom - ink.top, 90) << "three W's one em (40 pixels) apart";
    EXPECT_NEAR((ink.left + ink.right) / 2.0, frame.right - 20, 4) << "centred half an em in from the right";
}

TEST_F(LayoutViewText, ARunInAFontTheHostCannotMakeShowsNothing) {
    EXPECT_TRUE(inkIn(inset(frameBox(4), 2), anything).empty());
}

}  // namespace
}  // namespace model_testing
