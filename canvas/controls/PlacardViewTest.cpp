/*
 * Checks a strip that places added views from left to right, separated by a gap, and widens to
 * hold them. One test compares bounds without putting the strip in the window; the other paints it
 * there and reads pixels from the view and from the gaps on both sides, with and without a
 * background colour.
 */
#include "canvas_controls/UI_PlacardView.h"
#include "testing/ControlTesting.h"

#include <vector>

namespace {

using namespace controls_testing;

class PlacardViews : public ControlWindowTest {
protected:
    PlacardViews() { palette.Assign({UI_PlacardView::kBackgroundColor, 200}); }

    testing_support::TempDir temp{L"placard"};
};

TEST_F(PlacardViews, ViewsStackAlongTheStripWithTheirGaps) {
    struct Case {
        float gap;
        std::vector<float> xs;
        float width;
    };
    // With a gap of 4 the first view starts at 4, the second at 4 + 30 + 4 = 38, and the width is
    // 38 + 40 + 4 = 82. A negative gap counts as 0.
    const Case cases[] = {{0, {0, 30}, 70}, {4, {4, 38}, 82}, {-3, {0, 30}, 70}};
    for (const Case& c : cases) {
        CountedRef<UI_PlacardView> placard(new UI_PlacardView(c.gap, 18));
        EXPECT_EQ(placard->GetName(), "UI_PlacardView");
        EXPECT_EQ(placard->GetBounds(true), (RectF{0, 0, c.gap > 0 ? c.gap : 0, 18})) << c.gap;
        // Moves the strip off the origin, so the later check shows that adding views changes its
        // width and keeps its position.
        placard->SetBounds({5, 7, placard->GetBounds(true).width, 18});
        CountedRef<UI_SubView> first(new UI_SubView), second(new UI_SubView);
        placard->AddView(first.get(), 30);
        placard->AddView(second.get(), 40);
        EXPECT_EQ(first->GetBounds(true), (RectF{c.xs[0], 0, 30, 18})) << c.gap;
        EXPECT_EQ(second->GetBounds(true), (RectF{c.xs[1], 0, 40, 18})) << c.gap;
        EXPECT_TRUE(first->IsVisible() && second->IsVisible());
        EXPECT_EQ(placard->GetBounds(true), (RectF{5, 7, c.width, 18})) << c.gap;
        ASSERT_EQ(placard->ChildCount(), 2);
        EXPECT_EQ(placard->GetChild(1).get(), second.get());
    }
}

TEST_F(PlacardViews, TheBackgroundIsPaintedUnlessItsColourIsNone) {
    for (const bool background : {true, false}) {
        CountedRef<UI_PlacardView> placard(new UI_PlacardView(4, 18));
        if (!background) placard->backgroundColorId = UI_PlacardView::kNoBackground;
        placard->SetBounds({10, 10, placard->GetBounds(true).width, 18});
        placard->SetVisible(true);
        window->AddChild(placard.get());
        CountedRef<FillView> view(new FillView(ThemeGetColor(kColor_SliderThumbRolloverKnobHighlight)));
        placard->AddView(view.get(), 30);
        const auto picture = PrintWindow(temp.path() / "placard.png");
        // The view at x 4 to 34 of the strip, the gaps at 0 to 4 and 34 to 38.
        EXPECT_EQ(palette.Classify(picture.at(25, 20) >> 8).first, 200u);
        // The strip starts at x 10, so pixel 12 is 2 units into the leading gap and pixel 46 is at
        // 36, in the trailing one. The shift drops the low byte and leaves 24 bits of colour.
        const std::uint32_t gap = picture.at(12, 20) >> 8, after = picture.at(46, 20) >> 8;
        if (background) {
            EXPECT_EQ(palette.Classify(gap).first, UI_PlacardView::kBackgroundColor);
            EXPECT_EQ(palette.Classify(after).first, UI_PlacardView::kBackgroundColor);
        } else {
            EXPECT_EQ(gap, 0xFFFFFFu);
            EXPECT_EQ(after, 0xFFFFFFu);
        }
        // Both rounds use the same place in the window, so the first strip has to go before the
        // second is painted.
        window->RemoveChild(placard.get());
    }
}

}  // namespace
