/*
 * Tests a text button and the free text layout helpers. One fixture puts a focusable button in the
 * test window and logs its messages together with its value, for checks of key activation, label
 * changes and ideal sizes. The layout tests call the alignment and prefix functions with plain
 * numbers. The last fixture paints the window into a bitmap and tells from a single pixel whether
 * the button has a frame.
 */
#include "canvas_controls/TextLayout.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "testing/ControlTesting.h"

#include <cmath>

namespace {

using namespace controls_testing;

class TextButtons : public ControlWindowTest {
protected:
    TextButtons() {
        button = addView<UI_TextButton>(window.get(), {20, 20, 80, 24});
        button->SetText(u"Enter");
        button->SetWantsFocus(true);
        log.Attach(*button, [this] { return button->GetValue(); });
    }

    CountedRef<UI_TextButton> button;
    MessageLog log;
};

TEST_F(TextButtons, EnterOnTheFocusedButtonChangesOnceWithoutInteraction) {
    ASSERT_TRUE(button->TakeFocus());
    // Return with Control held must not activate the button, so the log has to be empty still
    // before the plain Return is sent.
    Tap(VK_RETURN, kModifierControl);
    EXPECT_TRUE(log.entries.empty());
    Tap(VK_RETURN);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0], (LoggedMessage{"changed", 0, 0}));
}

TEST_F(TextButtons, SettingTheSameLabelReportsNoChange) {
    EXPECT_FALSE(button->SetTextChanged(u"Enter"));
    EXPECT_TRUE(button->SetTextChanged(u"Other"));
    EXPECT_EQ(button->GetText(), u"Other");
}

TEST_F(TextButtons, IdealSizes) {
    const auto [width, height] = UI_TextButton::MeasureIdealSize(u"", *supplier, 11);
    // An empty label measures 20 by 20 here, yet an empty button asked through CalcIdealSize below
    // answers 0 by 0.
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 20);
    const auto [textWidth, textHeight] = UI_TextButton::MeasureIdealSize(u"Wide label", *supplier, 11);
    EXPECT_GT(textWidth, 40);
    EXPECT_EQ(textWidth, std::floor(textWidth));
    EXPECT_EQ(textHeight, 20);
    CountedRef<UI_TextButton> empty = addView<UI_TextButton>(window.get(), {0, 0, 10, 10});
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface(
        supplier->MakeBitmapSurface(10, 10));
    Drawbot drawbot(supplier.Get(), surface.Get());
    EXPECT_EQ(empty->CalcIdealSize(drawbot), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(button->CalcIdealSize(drawbot).second, 24);
}

TEST(TextLayout, AlignedAnchorsAndResizes) {
    const RectF rect{10, 20, 30, 40};
    EXPECT_EQ(AlignedAnchorPoint(rect, 0), (std::pair<PointT<float>, int>{{10, 20}, 0}));
    // Alignment 1 is the centre: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40. Alignment 2 is the far
    // corner, 40 and 60, and an unknown value falls back to the near corner and returns 0.
    EXPECT_EQ(AlignedAnchorPoint(rect, 1), (std::pair<PointT<float>, int>{{25, 40}, 1}));
    EXPECT_EQ(AlignedAnchorPoint(rect, 2), (std::pair<PointT<float>, int>{{40, 60}, 2}));
    EXPECT_EQ(AlignedAnchorPoint(rect, 9), (std::pair<PointT<float>, int>{{10, 20}, 0}));
    struct Case {
        int alignment;
        float x, width, y, height;
    };
    // A side of 10 shrinks to 4: centred it starts at 5 - 2 = 3, held at the far end at 10 - 4 =
    // 6. The unknown alignment 7 leaves it at 10.
    const Case cases[] = {{1, 3, 4, 3, 4}, {2, 6, 4, 6, 4}, {0, 0, 4, 0, 4}, {7, 0, 10, 0, 10}};
    for (const Case& c : cases) {
        const RectF resized = ResizeAligned({0, 0, 10, 10}, c.alignment, 4, 4);
        EXPECT_EQ(resized.x, c.x) << c.alignment;
        EXPECT_EQ(resized.width, c.width) << c.alignment;
        EXPECT_EQ(resized.y, c.y) << c.alignment;
        EXPECT_EQ(resized.height, c.height) << c.alignment;
    }
}

TEST(TextLayout, StartsWithIgnoresOnlyLatinLetterCase) {
    EXPECT_TRUE(TextStartsWithNoCase(u"Hello", u"hEL"));
    // An empty text matches nothing, not even the empty prefix that any other text matches.
    EXPECT_FALSE(TextStartsWithNoCase(u"", u""));
    EXPECT_TRUE(TextStartsWithNoCase(u"x", u""));
    EXPECT_FALSE(TextStartsWithNoCase(u"\u00e9t\u00e9", u"\u00c9"));
    EXPECT_FALSE(TextStartsWithNoCase(u"ab", u"abc"));
}

}  // namespace

namespace {

using namespace controls_testing;

class BorderlessButtons : public ControlWindowTest {};

TEST_F(BorderlessButtons, AFrameShowsOnlyWhileHoveredAndEnabled) {
    palette.Assign({20, 22});
    CountedRef<UI_TextButton> button = addView<UI_TextButton>(window.get(), {20, 20, 80, 24});
    button->SetDisplayBorderNever();
    auto frameAt = [&] {
        DibCanvas canvas(320, 200, RGB(255, 255, 255));
        canvas.Print(Handle());
        // The pixel lies one unit inside the left edge, 20 + 1, and half way down, 20 + 12. A
        // palette colour too far from it counts as no frame.
        const auto [id, distance] = palette.Classify(canvas.At(21, 32));
        return distance < 60 ? id : kNoColorID;
    };
    EXPECT_EQ(frameAt(), kNoColorID);
    MoveTo(CentreOf(button.get()));
    EXPECT_EQ(frameAt(), 22u);
    // The pointer is still over the button, so disabling alone has to remove the frame.
    button->SetDisabled(true);
    EXPECT_EQ(frameAt(), kNoColorID);
}

}  // namespace
