/*
 * Drives a slider in a real window and checks its range, its thumb and the messages it sends. A
 * test sets limits and values through the fixture, which also empties the log, then acts by direct
 * calls or by posted mouse, wheel and key input, and finally compares the low and high values with
 * the numbers expected. The log shows how each gesture is reported, from begin through the updates
 * to commit or cancel. Most of the arithmetic uses limits of 0 to 100 on a track 200 long, so one
 * unit of value is two units of length.
 */
#include "canvas_controls/UI_SliderT.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace controls_testing;

// Presses on a slider's thumb belong to the slider.
class PlainThumb : public UI_Button {
public:
    // Nothing is painted, because these tests look at the thumb's bounds and visibility and not at
    // its pixels.
    void Draw(Drawbot&) override {}
    bool OnMouseEvent(UI_Node*, const MouseEvent&) override { return false; }
};

// A bare range control with a plain thumb, as the concrete sliders build one.
class TestSlider : public UI_SliderT<float> {
public:
    // The local reference ends with the constructor, so from then on the thumb lives through its
    // place among the slider's children.
    explicit TestSlider(bool horizontal) : UI_SliderT<float>(horizontal) {
        CountedRef<PlainThumb> thumb(new PlainThumb);
        InsertChildAt(0, thumb.get());
    }
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Slider : public ControlWindowTest {
protected:
    Slider() {
        slider = addView<TestSlider>(window.get(), {10, 10, 200, 13}, true);
        // The log is attached to this first slider alone. A test that puts another one into the
        // member gets no messages from it, although the callback would read the new slider's low
        // value.
        log.Attach(*slider, [this] { return static_cast<int>(slider->GetLow()); });
    }

    // The limits go in before the values, and the log is emptied last so that messages from the
    // setup are not counted with those of the action under test.
    void Set(float minimum, float maximum, float low, float high) {
        slider->SetRange(minimum, maximum);
        slider->SetValues(low, high);
        log.entries.clear();
    }
    std::pair<float, float> Range() const { return {slider->GetLow(), slider->GetHigh()}; }

    // The log's kinds with the updates it leaves out.
    std::vector<std::string> AllKinds() const {
        std::vector<std::string> kinds;
        for (const LoggedMessage& entry : log.entries) kinds.push_back(entry.kind);
        return kinds;
    }

    CountedRef<TestSlider> slider;
    MessageLog log;
};

// ValueChanged is called on the untouched values to show that even an explicit refresh leaves a
// new control without a visible thumb.
TEST_F(Slider, ANewControlIsUndeterminedAndUnscrollableWithItsThumbHidden) {
    EXPECT_EQ(slider->GetName(), "UI_SliderT");
    EXPECT_TRUE(slider->IsUndetermined());
    slider->ValueChanged();
    EXPECT_FALSE(slider->IsScrollable());
    EXPECT_FALSE(slider->GetThumb()->IsVisible());
}

// A stored size of 0 asks for a derived step. Both ends move by the same amount, so the extent is
// kept: 85 to 95 would page by 10 but has room for 5 and ends at 90 to 100.
TEST_F(Slider, StepsMoveByTheStoredOrDerivedAmount) {
    struct Case {
        float low, high, line, page;
        bool decrease, pageStep;
        int count;
        float wantLow, wantHigh;
    };
    const Case cases[] = {
        {0, 10, 0, 0, false, false, 1, 1, 11},    // a line is a tenth of the visible extent
        {0, 10, 0, 0, false, true, 1, 10, 20},    // a page is the whole extent
        {0, 10, 0, 0, true, false, 1, 0, 10},     // no room below
        {0, 10, 0, 0, false, false, 3, 3, 13},    // derived steps scale with the count
        {0, 10, 4, 0, false, false, 3, 4, 14},    // a stored step ignores the count
        {20, 30, 0, 7, true, true, 1, 13, 23},
        {50, 50, 0, 0, false, true, 1, 70, 70},   // a single value pages a fifth of the limits
        {50, 50, 0, 0, true, false, 1, 48, 48},   // and steps a fiftieth
        {95, 100, 0, 0, false, true, 1, 95, 100},
        {85, 95, 0, 0, false, true, 1, 90, 100},  // clamped at the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " line " << c.line << " page "
                                        << c.page << " count " << c.count);
        Set(0, 100, c.low, c.high);
        // The same slider serves each row, so both sizes are set again, zeros included, or a step
        // stored by an earlier row would carry over.
        slider->SetLineSize(c.line);
        slider->SetPageSize(c.page);
        slider->Step(c.decrease, c.pageStep, c.count);
        EXPECT_EQ(Range(), std::make_pair(c.wantLow, c.wantHigh));
    }
}

// The distance is cut to the room left in its direction and applied to both ends. An infinite
// distance from 5 to 15 becomes 85, the room above 15, and gives 90 to 100; a NaN distance moves
// nothing.
TEST_F(Slider, ScrollByStaysInsideTheLimits) {
    struct Case {
        float low, high, delta, wantLow, wantHigh;
    };
    const Case cases[] = {
        {95, 100, 10, 95, 100},  // no room
        {92, 97, 10, 95, 100},   // room for 3
        {5, 15, -10, 0, 10},
        {5, 15, -3, 2, 12},
        {5, 15, 0, 5, 15},
        {5, 15, kNaN, 5, 15},
        {5, 15, std::numeric_limits<float>::infinity(), 90, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " by " << c.delta);
        Set(0, 100, c.low, c.high);
        slider->ScrollBy(c.delta);
        EXPECT_EQ(Range(), std::make_pair(c.wantLow, c.wantHigh));
    }
}

TEST_F(Slider, ScrollingNaNValuesOrLimitsMovesNothing) {
    Set(kNaN, 100, 5, 15);
    slider->ScrollBy(-10);
    EXPECT_EQ(Range(), std::make_pair(5.0f, 15.0f));
    Set(0, 100, 5, kNaN);
    slider->ScrollBy(10);
    // NaN never equals itself, so comparing the whole pair would fail even when nothing moved; the
    // low value alone is checked.
    EXPECT_EQ(slider->GetLow(), 5.0f);
}

// The first call has no room below 0 and the second multiplies its derived step by a count of 0,
// so neither moves the range and neither may send a message. The third moves by a tenth of 10.
TEST_F(Slider, StepAndNotifyReportsAChangeAndAWholeGestureOnlyWhenTheRangeMoves) {
    Set(0, 100, 0, 10);
    slider->StepAndNotify(true, false, 1);
    slider->StepAndNotify(false, false, 0);
    EXPECT_TRUE(log.entries.empty());
    slider->StepAndNotify(false, false, 1);
    // For a step, changed comes before begin; for a drag it comes after commit.
    EXPECT_EQ(AllKinds(), (std::vector<std::string>{"changed", "begin", "update", "commit"}));
    EXPECT_EQ(Range(), std::make_pair(1.0f, 11.0f));
}

// The track is 200 for 100 units of value, so 25 to 50 starts at 50 and is 50 long. The range 0 to
// 1 would give a length of 2 and is raised to 13, the track's thickness; at 99 to 100 that longer
// thumb still ends on the track, at 187 + 13 = 200.
TEST_F(Slider, TheThumbShowsTheRangeAlongTheTrack) {
    struct Case {
        RectF bounds;
        bool horizontal;
        float low, high;
        bool shown;
        RectF thumb;
    };
    const Case cases[] = {
        {{10, 10, 200, 13}, true, 25, 50, true, {50, 0, 50, 13}},
        {{10, 10, 200, 13}, true, 0, 1, true, {0, 0, 13, 13}},         // never shorter than the minimum
        {{10, 10, 200, 13}, true, 99, 100, true, {187, 0, 13, 13}},
        {{10, 10, 13, 200}, false, 50, 75, true, {0, 100, 13, 50}},
        {{10, 10, 20, 13}, true, 0, 10, true, {0, 0, 13, 13}},          // 20 is at least 1.5 x 13
        {{10, 10, 19, 13}, true, 0, 10, false, {}},                     // below 1.5 x 13: hidden
        {{10, 10, 200, 13}, true, 0, 100, false, {}},                   // nothing to scroll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.width << "x" << c.bounds.height << " " << c.low
                                        << ".." << c.high);
        // The direction is fixed by the constructor, so each row needs a new slider, and the old
        // one leaves the window first.
        window->RemoveChild(slider.get());
        slider = addView<TestSlider>(window.get(), c.bounds, c.horizontal);
        Set(0, 100, c.low, c.high);
        UI_Button* thumb = slider->GetThumb();
        ASSERT_EQ(thumb->IsVisible(), c.shown);
        // A hidden thumb keeps whatever bounds it had, so there is nothing useful to compare.
        if (c.shown) {
            EXPECT_EQ(thumb->GetBounds(true), c.thumb);
        }
    }
}

TEST_F(Slider, UnscrollableRangesHideTheThumbAndKeepItsBounds) {
    struct Case {
        float minimum, maximum, low, high;
    };
    const Case cases[] = {
        {100, 0, 10, 20},    // unordered limits
        {50, 50, 50, 50},    // no extent
        {0, 100, -1, 20},    // below the limits
        {0, 100, 90, 101},   // above them
        {kNaN, 100, 10, 20},
        {0, kNaN, 10, 20},
        {0, 100, kNaN, 20},
        {0, 100, 10, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum << " " << c.low << ".."
                                        << c.high);
        // A valid range comes first so that the thumb has real bounds, 50 to 100, that the bad
        // setting could disturb.
        Set(0, 100, 25, 50);
        const RectF placed = slider->GetThumb()->GetBounds(true);
        Set(c.minimum, c.maximum, c.low, c.high);
        EXPECT_FALSE(slider->IsScrollable());
        EXPECT_FALSE(slider->GetThumb()->IsVisible());
        EXPECT_EQ(slider->GetThumb()->GetBounds(true), placed);
    }
}

TEST_F(Slider, ResizingPlacesTheThumbAgain) {
    Set(0, 100, 25, 50);
    slider->SetBounds({10, 10, 400, 13});
    // At 400 for 100 units, 25 starts at 100 and the extent of 25 is 100 long.
    EXPECT_EQ(slider->GetThumb()->GetBounds(true), (RectF{100, 0, 100, 13}));
}

// The extent of 10 gives a derived line of 1 and a page of 10, so each expected value is 20 plus
// or minus one of these. Down and right increase, up and left decrease.
TEST_F(Slider, ArrowKeysStepTheFocusedControlAndShiftPages) {
    struct Case {
        int key;
        std::uint8_t modifiers;
        float wantLow;
    };
    const Case cases[] = {
        {VK_DOWN, 0, 21}, {VK_RIGHT, 0, 21}, {VK_UP, 0, 19},
        {VK_LEFT, 0, 19}, {VK_DOWN, kModifierShift, 30}, {VK_LEFT, kModifierShift, 10},
    };
    // The arrow keys are tested through keyboard focus, so the slider must accept focus and hold
    // it before the first key.
    slider->SetWantsFocus(true);
    ASSERT_TRUE(slider->TakeFocus());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << int(c.modifiers));
        Set(0, 100, 20, 30);
        Tap(c.key, c.modifiers);
        EXPECT_EQ(slider->GetLow(), c.wantLow);
        EXPECT_EQ(AllKinds(), (std::vector<std::string>{"changed", "begin", "update", "commit"}));
    }
    Set(0, 100, 20, 30);
    // A disabled slider ignores the arrow key even though it took the focus earlier.
    slider->SetDisabled(true);
    Tap(VK_DOWN);
    EXPECT_EQ(slider->GetLow(), 20.0f);
}

TEST_F(Slider, TheWheelTurnedAwayFromTheUserDecreases) {
    Set(0, 100, 20, 30);
    POINT at = CentreOf(slider.get());
    // The pointer is moved while the point is still in client coordinates; the next call
    // overwrites it with the screen coordinates that WM_MOUSEWHEEL carries.
    MoveTo(at);
    ClientToScreen(Handle(), &at);
    // Two notches away from the user are two derived lines of 1 down, from 20 to 18. The single
    // notch back below then adds 1.
    PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    Pump();
    EXPECT_EQ(slider->GetLow(), 18.0f);
    PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    Pump();
    EXPECT_EQ(slider->GetLow(), 19.0f);
}

// Each position is worked out from the press and not from the move before: 30 along is 15 in value
// and gives 40, then 60 along is 30 and gives 55. The small move across the track has no effect.
// Far to the left the range stops at 0 to 25 with its extent intact.
TEST_F(Slider, EachDragMovePlacesTheRangeFromThePressAndTheReleaseCommits) {
    Set(0, 100, 25, 50);  // the thumb covers 50 to 100 of 200
    const POINT press = ClientPoint(slider.get(), {75, 6});
    Press(press);
    MoveTo({press.x + 30, press.y + 5});
    EXPECT_EQ(Range(), std::make_pair(40.0f, 65.0f));
    MoveTo({press.x + 60, press.y});
    EXPECT_EQ(Range(), std::make_pair(55.0f, 80.0f));
    MoveTo({press.x - 500, press.y});
    EXPECT_EQ(Range(), std::make_pair(0.0f, 25.0f));
    Release({press.x - 500, press.y});
    EXPECT_EQ(AllKinds(),
              (std::vector<std::string>{"begin", "update", "update", "update", "commit", "changed"}));
}

// Restoring the range is itself reported, so the second update comes from the escape and not from
// a move. A cancelled gesture sends no changed message, and the later release adds none.
TEST_F(Slider, EscapeDuringADragRestoresTheRangeOfThePress) {
    Set(0, 100, 25, 50);
    const POINT press = ClientPoint(slider.get(), {75, 6});
    Press(press);
    MoveTo({press.x + 30, press.y});
    Tap(VK_ESCAPE);
    EXPECT_EQ(Range(), std::make_pair(25.0f, 50.0f));
    EXPECT_EQ(AllKinds(), (std::vector<std::string>{"begin", "update", "update", "cancel"}));
    Release({press.x + 30, press.y});
    EXPECT_EQ(log.Count("changed"), 0);
}

// The press at 150 is 75 in value, and half the extent of 25 on either side gives 62.5 to 87.5.
// The move then counts from this new range: 15 along is 7.5, which gives 70 to 95.
TEST_F(Slider, AJumpCentresTheThumbOnThePressWithExactlyOneUpdate) {
    slider->clickBehavior = 1;
    Set(0, 100, 25, 50);
    const POINT press = ClientPoint(slider.get(), {150, 6});
    Press(press);
    EXPECT_EQ(Range(), std::make_pair(62.5f, 87.5f));
    EXPECT_EQ(AllKinds(), (std::vector<std::string>{"begin", "update"}));
    MoveTo({press.x + 15, press.y});
    EXPECT_EQ(Range(), std::make_pair(70.0f, 95.0f));
    Release({press.x + 15, press.y});
    EXPECT_EQ(log.Count("commit"), 1);
}

TEST_F(Slider, PressesOnTheTrackAreIgnoredForOtherClickBehaviours) {
    slider->clickBehavior = 7;
    Set(0, 100, 25, 50);
    Click(slider.get());
    EXPECT_EQ(Range(), std::make_pair(25.0f, 50.0f));
    EXPECT_TRUE(log.entries.empty());
}

// At 19 long the track is below 1.5 x 13, so the thumb is hidden but keeps its length of 180. The
// track less the thumb is then negative, and no usable scale from length to value can come from
// it.
TEST_F(Slider, AHiddenThumbWithStaleBoundsNeverDragsToInfinity) {
    Set(0, 100, 0, 90);  // a thumb 180 long
    slider->SetBounds({10, 10, 19, 13});
    ASSERT_FALSE(slider->GetThumb()->IsVisible());
    // The start values passed here differ from the current range on purpose: a result of 0 to 90
    // shows that the call applied neither the offset nor those values.
    slider->DragThumb({10, 0}, 0, 10, 0);
    EXPECT_EQ(Range(), std::make_pair(0.0f, 90.0f));
    slider->clickBehavior = 1;
    Press(ClientPoint(slider.get(), {15, 6}));
    EXPECT_TRUE(std::isfinite(slider->GetLow()));
    EXPECT_TRUE(std::isfinite(slider->GetHigh()));
    Release(ClientPoint(slider.get(), {15, 6}));
}

class SliderPaging : public Slider {
protected:
    // Dispatches messages as they come for the given time.
    void PumpFor(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        // The unsigned difference stays right when the tick count wraps to 0.
        while (GetTickCount() - start < milliseconds) {
            // Waits for a message but at most 10 ms, so the loop neither spins nor misses its end
            // when nothing arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
    }
};

// The press at 150 is 75 in value. One page at once gives 10 to 20, and six more reach 70 to 80,
// so seven updates are expected in all.
TEST_F(SliderPaging, APressOnTheTrackPagesOnceThenRepeatsAfterAPauseUntilTheThumbCoversThePointer) {
    slider->clickBehavior = 0;
    Set(0, 100, 0, 10);  // the thumb covers 0 to 20 of 200
    const POINT press = ClientPoint(slider.get(), {150, 6});
    const DWORD start = GetTickCount();
    Press(press);
    EXPECT_EQ(Range(), std::make_pair(10.0f, 20.0f));
    PumpFor(150);
    // On a slow machine the pause may already be over, so the check that nothing repeated yet
    // counts only while less than 240 ms have passed.
    if (GetTickCount() - start < 240) {
        EXPECT_EQ(Range(), std::make_pair(10.0f, 20.0f));
    }
    PumpFor(800);
    // At 70 to 80 the thumb covers 140 to 160, over the pointer.
    EXPECT_EQ(Range(), std::make_pair(70.0f, 80.0f));
    Release(press);
    EXPECT_EQ(log.Count("update"), 7);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit", "changed"}));
}

// The thumb covers 160 to 180 and the press is at 20, so the first page goes down by 10. Moving 40
// across leaves the 13 thick slider, and no further page may follow in 600 ms although the button
// is still held. Escape goes back to the range before the press, undoing the first page too.
TEST_F(SliderPaging, APressAboveTheThumbPagesDownwardAndNothingPagesWhileThePointerIsOutside) {
    slider->clickBehavior = 0;
    Set(0, 100, 80, 90);
    const POINT press = ClientPoint(slider.get(), {20, 6});
    Press(press);
    EXPECT_EQ(Range(), std::make_pair(70.0f, 80.0f));
    MoveTo({press.x, press.y + 40});
    PumpFor(600);
    EXPECT_EQ(Range(), std::make_pair(70.0f, 80.0f));
    Tap(VK_ESCAPE);
    EXPECT_EQ(Range(), std::make_pair(80.0f, 90.0f));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "cancel"}));
    Release({press.x, press.y + 40});
}

// The range fills the limits, so there is nothing to scroll, and the press must not even begin a
// gesture.
TEST_F(SliderPaging, APressOnTheTrackOfAHiddenThumbDoesNothing) {
    slider->clickBehavior = 0;
    Set(0, 100, 0, 100);
    Click(slider.get());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Slider, RandomSettingsNeverLetTheLowValuePassTheHighOneOrShowAnUnscrollableThumb) {
    // The fixed seed makes a failure repeatable. The values mix ordinary numbers with negative,
    // huge, infinite and NaN ones, so unordered and unusable settings come up as well.
    std::mt19937 random(85);
    const float values[] = {0, -1, 1, 5, 50, 100, -1e6f, 1e6f, 1e30f, kNaN,
                            std::numeric_limits<float>::infinity()};
    auto pick = [&] { return values[random() % std::size(values)]; };
    const int kSteps = testing_support::testDepth(3000, 30000);
    for (int i = 0; i < kSteps; ++i) {
        switch (random() % 6) {
        case 0: slider->SetValues(pick(), pick()); break;
        case 1: slider->SetRange(pick(), pick()); break;
        case 2: slider->SetLineSize(pick()); slider->SetPageSize(pick()); break;
        case 3: slider->SetBounds({0, 0, float(random() % 100001), float(random() % 50)}); break;
        case 4: {
            // SetValues may have stored an unordered range, so a step is held to the rule only
            // when the range was ordered before it. With NaN the comparison is false and the check
            // is skipped.
            const bool ordered = slider->GetLow() <= slider->GetHigh();
            slider->StepAndNotify(random() % 2, random() % 2, int(random() % 5) - 2);
            if (ordered) {
                EXPECT_LE(slider->GetLow(), slider->GetHigh());
            }
            break;
        }
        default: {
            const bool ordered = slider->GetLow() <= slider->GetHigh();
            slider->ScrollBy(pick());
            if (ordered) {
                EXPECT_LE(slider->GetLow(), slider->GetHigh());
            }
        }
        }
        // This holds after each step, whatever the setting was. The reverse is not checked,
        // because a scrollable slider also hides its thumb when the track is too short.
        if (!slider->IsScrollable()) {
            ASSERT_FALSE(slider->GetThumb()->IsVisible());
        }
    }
}

}  // namespace
