/*
 * Checks the slider's proportions, pointer placement, mouse handling and painting. The fixture
 * puts a slider without a track in a window, logs its messages and reads colours back from a
 * printed bitmap. Expected positions follow from a pointer 13 long on horizontal sliders and 14 on
 * vertical ones, scaled by thickness and rounded half up. A closing random run looks for states
 * that break the pointer's invariants.
 */
#include "canvas_controls/UI_Slider.h"

#include "canvas_nodes/UI_NodeManager.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <limits>
#include <random>

namespace {

using namespace controls_testing;

TEST(SliderThickness, TheIdealThicknessFollowsTheDirectionAndTheTrack) {
    struct Case {
        int direction;
        float without, with;
    };
    // The last two rows lie just outside the known directions on either side and must give 0.
    const Case cases[] = {
        {X_POINTER_UP, 18, 27},
        {X_POINTER_DOWN, 18, 27},
        {X_POINTER_UP_AND_DOWN, 25, 27},
        {Y_POINTER_LEFT, 17, 29},
        {Y_POINTER_RIGHT, 17, 29},
        {Y_POINTER_LEFT_AND_RIGHT, 24, 29},
        {-1, 0, 0},
        {7, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UI_Slider::GetIdealThickness(c.direction, false), c.without) << c.direction;
        EXPECT_EQ(UI_Slider::GetIdealThickness(c.direction, true), c.with) << c.direction;
    }
}

// The slider is 25 thick, the ideal for a pointer that points both ways, so its length is exactly
// 13 without scaling. The log records the low value with its messages.
class Sliders : public ControlWindowTest {
protected:
    Sliders() {
        slider = addView<UI_Slider>(window.get(), {10, 10, 200, 25}, X_POINTER_UP_AND_DOWN);
        log.Attach(*slider, [this] { return static_cast<int>(slider->GetLow()); });
    }

    UI_SliderThumb* Pointer() { return dynamic_cast<UI_SliderThumb*>(slider->GetThumb()); }

    // Prints the whole window again for one pixel and names the closest palette colour. A pixel 60
    // or more away from it matches nothing, so blended edges do not pass for a themed colour.
    ColorID IdAt(int x, int y) {
        DibCanvas canvas(320, 240, RGB(255, 255, 255));
        canvas.Print(Handle());
        const auto [id, distance] = palette.Classify(canvas.At(x, y));
        return distance < 60 ? id : kNoColorID;
    }

    CountedRef<UI_Slider> slider;
    MessageLog log;
};

TEST_F(Sliders, ANewSliderHoldsAPointerOfItsDirectionAndJumpsOnPresses) {
    EXPECT_EQ(slider->GetName(), "UI_Slider");
    EXPECT_EQ(slider->clickBehavior, 1);
    EXPECT_TRUE(slider->IsHorizontal());
    EXPECT_TRUE(slider->IsUndetermined());
    EXPECT_FALSE(slider->HasTrack());
    ASSERT_EQ(slider->ChildCount(), 1);
    ASSERT_NE(Pointer(), nullptr);
    EXPECT_EQ(Pointer()->GetName(), "UI_SliderThumb");
    EXPECT_EQ(Pointer()->GetDirection(), X_POINTER_UP_AND_DOWN);
    // The loop relies on the direction constants being consecutive, with the horizontal ones
    // first.
    for (int direction = X_POINTER_UP; direction <= Y_POINTER_LEFT_AND_RIGHT; ++direction)
        EXPECT_EQ(CountedRef<UI_Slider>(new UI_Slider(direction))->IsHorizontal(),
                  direction <= X_POINTER_UP_AND_DOWN)
            << direction;
}

TEST_F(Sliders, ThePointerLengthScalesWithTheThickness) {
    struct Case {
        int direction;
        RectF bounds;
        float length;
    };
    // The lengths are thickness over ideal times the design length: 36 / 18 * 13 = 26, 20 / 25 *
    // 13 = 10.4 rounded to 10, and 12 / 24 * 14 = 7. A thickness of 0 skips the scaling and keeps
    // 13 or 14.
    const Case cases[] = {
        {X_POINTER_UP, {0, 0, 100, 18}, 13},
        {X_POINTER_UP, {0, 0, 100, 36}, 26},
        {X_POINTER_UP, {0, 0, 100, 0}, 13},
        {X_POINTER_UP_AND_DOWN, {0, 0, 100, 25}, 13},
        {X_POINTER_UP_AND_DOWN, {0, 0, 100, 20}, 10},
        {Y_POINTER_LEFT, {0, 0, 17, 100}, 14},
        {Y_POINTER_LEFT_AND_RIGHT, {0, 0, 12, 100}, 7},
        {Y_POINTER_RIGHT, {0, 0, 0, 100}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << ": " << c.bounds.width << "x" << c.bounds.height);
        slider->SetDirection(c.direction);
        slider->SetBounds(c.bounds);
        EXPECT_EQ(slider->GetMinThumbLength(), c.length);
        EXPECT_EQ(slider->GetTrackRect(), c.bounds);
    }
}

TEST_F(Sliders, SetDirectionReplacesThePointerAndTurnsTheSlider) {
    slider->SetBounds({10, 10, 100, 18});
    slider->SetDirection(X_POINTER_UP);
    slider->SetRange(0, 100);
    slider->SetValue(50);
    // The pointer is 13 long and the free track 87: the value's place is 43.5.
    EXPECT_EQ(slider->GetThumb()->GetBounds(true), (RectF{44, 0, 13, 18}));
    EXPECT_TRUE(slider->GetThumb()->IsVisible());
    // Holding the old pointer keeps its address in use, so the new one cannot be created there and
    // pass for the same object.
    const CountedRef<UI_Node> before(slider->GetThumb());
    slider->SetBounds({10, 10, 17, 100});
    slider->SetDirection(Y_POINTER_RIGHT);
    EXPECT_NE(slider->GetThumb(), before.get());
    EXPECT_EQ(slider->ChildCount(), 1);
    EXPECT_EQ(Pointer()->GetDirection(), Y_POINTER_RIGHT);
    EXPECT_FALSE(slider->IsHorizontal());
    EXPECT_TRUE(slider->GetThumb()->IsVisible());
    // A thickness of 17 is ideal here, so the pointer is 14 long and half of the remaining 86 is
    // 43.
    EXPECT_EQ(slider->GetThumb()->GetBounds(true), (RectF{0, 43, 17, 14}));
}

TEST_F(Sliders, APressOnTheTrackJumpsThePointerThereWithOneUpdate) {
    slider->SetRange(0, 100);
    slider->SetValue(0);
    log.entries.clear();
    // The pointer's centre starts at 6.5, so this press is 93.5 away, half of the 187 free pixels.
    const POINT at = ClientPoint(slider.get(), {100, 12});
    Press(at);
    Release(at);
    EXPECT_NEAR(slider->GetLow(), 50.0, 0.5);
    EXPECT_EQ(slider->GetLow(), slider->GetHigh());
    // The value already is the minimum, so the jump's first step changes nothing and the one
    // update comes from the drag.
    EXPECT_EQ(log.Count("update"), 1);
    EXPECT_EQ(log.Kinds().back(), "changed");
}

TEST_F(Sliders, ThePrintedSliderShowsTheBarThePointerTheFocusAndTheDrag) {
    // The ids examined below get colours of their own, so a printed pixel can be traced back to
    // the part that drew it. The shared pairs count as one id.
    palette.Assign({177, 201, 207});
    for (ColorID first : {185, 189, 195}) palette.AssignShared({first, ColorID(first + 1)});
    // Without this the press would not take the focus, and the focused outline could not be seen.
    slider->SetWantsFocus(true);
    slider->SetRange(0, 100);
    slider->SetValue(0);
    // The pointer is 13 long at 0 to 13; the groove's top row is 10.
    Pump();
    EXPECT_EQ(IdAt(10 + 100, 10 + 10), 177);
    EXPECT_EQ(IdAt(10 + 0, 10 + 12), 201);
    EXPECT_EQ(IdAt(10 + 1, 10 + 12), 185);
    EXPECT_EQ(IdAt(10 + 6, 10 + 14), 189);

    // A press on the pointer gives the slider the focus, and the pointer looks
    // hovered while it is dragged, even with the mouse away from it.
    const POINT press = ClientPoint(slider.get(), {6, 14});
    Press(press);
    // Only the horizontal part of the move counts on a horizontal slider; the 60 downwards takes
    // the mouse off it.
    MoveTo({press.x + 87, press.y + 60});
    Pump();
    ASSERT_TRUE(UI_NodeManager::Get()->HasCapture());
    const RectF dragged = slider->GetThumb()->GetBounds(true);
    // The value becomes 87 / 187 of the limits, and placing the pointer from that value leads back
    // to 87.
    EXPECT_EQ(dragged.x, 87);
    EXPECT_EQ(IdAt(10 + 87, 10 + 12), 207);
    EXPECT_EQ(IdAt(10 + 87 + 6, 10 + 14), 195);
    Release({press.x + 87, press.y + 60});
    Pump();
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    // With the mouse still away, ending the drag removes the hovered look.
    EXPECT_EQ(IdAt(10 + 87 + 6, 10 + 14), 189);
    EXPECT_EQ(log.Kinds().back(), "changed");
}

TEST_F(Sliders, RandomDirectionsSizesAndValuesPaintWithoutFault) {
    // The fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937 random(85);
    // 1e300 is too large for a float and NaN fails comparisons, so both reach the checks that hide
    // the pointer.
    const double values[] = {0, -5, 50, 100, 1e300, std::numeric_limits<double>::quiet_NaN()};
    auto pick = [&] { return values[random() % std::size(values)]; };
    const int kSteps = testing_support::testDepth(120, 1200);
    for (int i = 0; i < kSteps; ++i) {
        switch (random() % 4) {
        case 0:
            // Gives -1 to 7, which takes in an unknown direction at both ends.
            slider->SetDirection(int(random() % 9) - 1);
            break;
        case 1:
            slider->SetRange(pick(), pick());
            break;
        case 2:
            slider->SetValue(pick());
            break;
        default:
            // Either side can be 0, which covers a slider without thickness or length.
            slider->SetBounds({10, 10, float(random() % 300), float(random() % 60)});
        }
        if (i % 10 == 0) {
            DibCanvas canvas(320, 240, RGB(255, 255, 255));
            canvas.Print(Handle());
        }
        ASSERT_EQ(slider->ChildCount(), 1);
        // This holds in one direction only: a scrollable slider may hide its pointer as well, for
        // instance on a track too short for it.
        if (!slider->IsScrollable()) {
            ASSERT_FALSE(slider->GetThumb()->IsVisible());
        }
    }
}

}  // namespace
