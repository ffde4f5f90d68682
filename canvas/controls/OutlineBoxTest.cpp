#include "canvas_controls/UI_OutlineBox.h"
#include "testing/ControlTesting.h"
#include "testing/UpdateRegion.h"

#include <string>
#include <vector>

namespace {

using namespace controls_testing;

class OutlineBoxes : public ControlWindowTest {
protected:
    OutlineBoxes() { palette.Assign({UI_OutlineBox::kStrokeColor, UI_OutlineBox::kShadowStrokeColor}); }

    bool Stroked(const drawbot_testing::PngVerdict& picture, int x, int y) const {
        const auto [id, distance] = palette.Classify(picture.at(x, y) >> 8);
        return distance < 120;
    }

    testing_support::TempDir temp{L"outline-box"};
};

TEST_F(OutlineBoxes, TheFrameLeavesItsGapOpen) {
    CountedRef<UI_OutlineBox> box = addView<UI_OutlineBox>(window.get(), {10, 10, 200, 120});
    EXPECT_EQ(box->GetName(), "UI_OutlineBox");
    box->insetTop = 7;
    box->SetGapRect({4, 0, 60, 15});
    DibCanvas canvas(320, 200, RGB(255, 255, 255));
    canvas.Print(Handle());
    const auto picture = canvas.SaveAndJudge(temp.path() / "box.png");
    EXPECT_TRUE(picture.pngcheckPassed) << picture.pngcheckOutput;
    for (int x = 14; x < 74; ++x)
        for (int y = 10; y < 25; ++y) EXPECT_FALSE(Stroked(picture, x, y)) << x << ", " << y;
    // The top edge runs on beside the gap, and the sides and bottom are whole.
    auto strokedIn = [&](int x0, int x1, int y0, int y1) {
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (Stroked(picture, x, y)) return true;
        return false;
    };
    EXPECT_TRUE(strokedIn(120, 121, 15, 22)) << "top edge";
    EXPECT_TRUE(strokedIn(10, 14, 70, 71)) << "left edge";
    EXPECT_TRUE(strokedIn(205, 210, 70, 71)) << "right edge";
    EXPECT_TRUE(strokedIn(120, 121, 124, 130)) << "bottom edge";
    EXPECT_FALSE(strokedIn(30, 190, 40, 110)) << "inside";
}

TEST_F(OutlineBoxes, AMovedGapRepaintsTheOldAndTheNewArea) {
    CountedRef<UI_OutlineBox> box = addView<UI_OutlineBox>(window.get(), {10, 20, 200, 120});
    // Each step starts from the gap the step before left; the areas are in
    // window pixels and their union is the whole update region.
    struct Case {
        RectF gap;
        std::vector<RECT> areas;
    };
    const Case cases[] = {
        {{4, 0, 60, 15}, {{14, 20, 74, 35}}},
        {{4, 0, 60, 15}, {}},
        {{4.5f, 0.5f, 60, 15}, {{14, 20, 75, 36}}},
        {{100, 0, 40, 15}, {{14, 20, 75, 36}, {110, 20, 150, 35}}},  // moved: the old hole closes
        {{}, {{110, 20, 150, 35}}},  // removed: only the old area, an empty gap has none
        {{}, {}},
    };
    for (const Case& c : cases) {
        Pump();
        const HRGN update = UpdateRegionAfter(Handle(), [&] { box->SetGapRect(c.gap); });
        EXPECT_EQ(box->GetGapRect(), c.gap);
        std::string found;
        EXPECT_TRUE(RegionIsUnionOf(update, c.areas, found))
            << "gap at " << c.gap.x << ", " << c.gap.y << ": " << found;
    }
}

}  // namespace
