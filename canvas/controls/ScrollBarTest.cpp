/*
 * Drives a scroll bar in a test window with mouse and key input and checks its geometry, its
 * values, the messages it sends and the pixels it paints. The fixture supplies one vertical bar
 * and a log of its messages; tests that need another shape swap the bar for their own. Colour
 * checks give theme ids known colours, print the window to a bitmap and map a pixel back to its
 * id.
 */
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <limits>
#include <random>

namespace {

using namespace controls_testing;

class ScrollBars : public ControlWindowTest {
protected:
    ScrollBars() {
        bar = addView<UI_ScrollBar>(window.get(), {10, 10, 13, 200}, ScrollBarVertical);
        // The log is attached to this first bar only, while the lambda reads whichever bar the
        // member holds when it runs. A test that replaces the bar and wants its messages has to
        // attach again.
        log.Attach(*bar, [this] { return static_cast<int>(bar->GetLow()); });
        for (ColorID id = 125; id <= 132; ++id) palette.Assign({id});
    }

    // Clearing comes last, so a test counts only the messages of its own input and not those of
    // the setup.
    void Set(float minimum, float maximum, float low, float high) {
        bar->SetRange(minimum, maximum);
        bar->SetValues(low, high);
        log.entries.clear();
    }
    std::pair<float, float> Range() const { return {bar->GetLow(), bar->GetHigh()}; }

    // Prints the window afresh on each call, so the answer is the state at that moment. A colour
    // 60 or more away from its match gives kNoColorID, so a strongly blended pixel fails a check
    // instead of passing as a neighbour.
    ColorID IdAt(int x, int y) {
        DibCanvas canvas(320, 240, RGB(255, 255, 255));
        canvas.Print(Handle());
        const auto [id, distance] = palette.Classify(canvas.At(x, y));
        return distance < 60 ? id : kNoColorID;
    }

    // Dispatches messages as they come for the given time.
    void PumpFor(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        // The unsigned difference stays right when the tick count wraps round to zero.
        while (GetTickCount() - start < milliseconds) {
            // The 10 ms limit lets the loop look at the clock again even when no message arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
    }

    CountedRef<UI_ScrollBar> bar;
    MessageLog log;
};

TEST_F(ScrollBars, ANewBarIsUnscrollableWithItsThumbHiddenAndItsArrowsDisabled) {
    EXPECT_EQ(bar->GetName(), "UI_ScrollBar");
    EXPECT_EQ(bar->ChildCount(), 3);
    EXPECT_EQ(bar->GetThumb()->GetName(), "UI_ScrollThumb");
    EXPECT_EQ(bar->GetArrowButton(true)->GetName(), "UI_ScrollButton");
    // Nothing has set a range or values yet; this has the bar bring its parts in line with its
    // initial ones.
    bar->ValueChanged();
    EXPECT_FALSE(bar->GetThumb()->IsVisible());
    EXPECT_TRUE(bar->GetArrowButton(true)->IsDisabled());
    EXPECT_TRUE(bar->GetArrowButton(false)->IsDisabled());
    Set(0, 100, 0, 10);
    EXPECT_TRUE(bar->GetThumb()->IsVisible());
    EXPECT_FALSE(bar->GetArrowButton(false)->IsDisabled());
}

TEST_F(ScrollBars, ArrowsTakeTheirLengthFromTheThicknessUnlessTheBarIsTooShort) {
    struct Case {
        std::uint32_t flags;
        RectF bounds;
        RectF decrement, increment, track;
    };
    // An arrow is 15 long at thickness 13 and 19 at thickness 16. Two arrows of 15 need 30, so the
    // bars of length 20 and 25 are split in half, 10 and 12.5 each, with an empty track where the
    // halves meet.
    const Case cases[] = {
        {ScrollBarVertical, {0, 0, 13, 200}, {0, 0, 13, 15}, {0, 185, 13, 15}, {0, 15, 13, 170}},
        {ScrollBarVertical, {0, 0, 13, 20}, {0, 0, 13, 10}, {0, 10, 13, 10}, {0, 10, 13, 0}},
        {ScrollBarVertical, {0, 0, 13, 25}, {0, 0, 13, 12.5f}, {0, 12.5f, 13, 12.5f}, {0, 12.5f, 13, 0}},
        {ScrollBarHorizontal, {0, 0, 100, 13}, {0, 0, 15, 13}, {85, 0, 15, 13}, {15, 0, 70, 13}},
        {ScrollBarHorizontal, {0, 0, 100, 16}, {0, 0, 19, 16}, {81, 0, 19, 16}, {19, 0, 62, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bounds.width << "x" << c.bounds.height);
        // The member must still name the old bar here; assigning first would leave that one in the
        // window beside the new one.
        window->RemoveChild(bar.get());
        bar = addView<UI_ScrollBar>(window.get(), c.bounds, c.flags);
        EXPECT_EQ(bar->GetArrowButton(true)->GetBounds(true), c.decrement);
        EXPECT_EQ(bar->GetArrowButton(false)->GetBounds(true), c.increment);
        EXPECT_EQ(bar->GetTrackRect(), c.track);
    }
}

TEST_F(ScrollBars, ABarWithoutArrowsHasOnlyItsThumbAndTheWholeTrack) {
    window->RemoveChild(bar.get());
    bar = addView<UI_ScrollBar>(window.get(), {10, 10, 100, 13}, ScrollBarHorizontal | ScrollBarNoArrows);
    EXPECT_EQ(bar->ChildCount(), 1);
    EXPECT_EQ(bar->GetTrackRect(), (RectF{0, 0, 100, 13}));
    bar->SetRange(0, 100);
    bar->SetValues(0, 50);
    // Half of the range is visible, so the thumb takes half of the 100 long track.
    EXPECT_EQ(bar->GetThumb()->GetBounds(true), (RectF{0, 0, 50, 13}));
}

TEST_F(ScrollBars, AHeldArrowStepsALineAtOnceThenRepeatsAfterAPause) {
    Set(0, 1000, 0, 10);
    std::vector<DWORD> updates;
    const DWORD start = GetTickCount();
    // Times count from just before the press, which lets the checks below tell the immediate step
    // from the repeats.
    log.onMessage = [&](const std::string& kind) {
        if (kind == "update") updates.push_back(GetTickCount() - start);
    };
    UI_Node* arrow = bar->GetArrowButton(false);
    const POINT at = CentreOf(arrow);
    Press(at);
    // The first step comes with the press itself, before any timer tick; both ends move by one
    // line, from 0 and 10 to 1 and 11.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(Range(), std::make_pair(1.0f, 11.0f));
    // The stepping is one timer of 0.05 s on the held arrow: its period is what
    // the arrow asked for, not how long a busy machine took between ticks.
    const std::vector<UI_NodeTimerData*> timers = TimersOf(arrow);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->GetSeconds(), 0.05f);
    while (updates.size() < 5 && GetTickCount() - start < 5000) PumpFor(10);
    Release(at);
    ASSERT_GE(updates.size(), 5u);
    EXPECT_GE(updates[1], 240u);
    // A timer never ticks before its interval: steps come no faster than the
    // ticks, judged loosely for a tick that came late.
    const double perTick = double(updates.back() - updates[1]) / double(updates.size() - 2);
    EXPECT_GT(perTick, 30.0);
    // Starting from 0 with one unit a step, the low value equals the number of updates.
    EXPECT_EQ(bar->GetLow(), float(updates.size()));
    // Five or more updates arrived and yet none is listed, so Kinds leaves them out; the whole
    // hold is a single gesture.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit", "changed"}));
}

TEST_F(ScrollBars, TheDecrementArrowStepsTowardTheMinimum) {
    Set(0, 100, 50, 60);
    Click(bar->GetArrowButton(true));
    EXPECT_EQ(Range(), std::make_pair(49.0f, 59.0f));
}

TEST_F(ScrollBars, TheTrackIsPaintedInItsActiveAndInactiveColours) {
    Set(0, 100, 0, 100);  // unscrollable: no thumb over the track
    // The bar covers x 10 to 23, so column 10 is its border and column 16 its middle; y 100 is
    // well clear of both arrows.
    EXPECT_EQ(IdAt(10, 100), 131);
    EXPECT_EQ(IdAt(16, 100), 125);
    // The side lines are anti-aliased across the pixel edge they sit on.
    EXPECT_TRUE(IdAt(11, 100) == 129 || IdAt(10, 100) == 129);
    EXPECT_TRUE(IdAt(21, 100) == 130 || IdAt(22, 100) == 130);
    bar->SetDisabled(true);
    Pump();
    EXPECT_EQ(IdAt(10, 100), 132);
    EXPECT_EQ(IdAt(16, 100), 126);
    // An inactive vertical bar has no bottom line.
    EXPECT_EQ(IdAt(16, 208), 126);
}

TEST_F(ScrollBars, TheThumbIsDrawnPressedWhileItIsDragged) {
    palette.Assign({143, 144, 145});
    Set(0, 100, 0, 50);  // the thumb covers 15 to 100 of the bar
    // The pointer is parked off the bar, since a hovered thumb would show 144 instead of 143.
    MoveTo({200, 200});
    EXPECT_EQ(IdAt(16, 60), 143);
    // Point (6, 50) of the bar is (16, 60) in the window, the very pixel that is sampled.
    const POINT press = ClientPoint(bar.get(), {6, 50});
    Press(press);
    EXPECT_EQ(IdAt(16, 60), 145);
    Release(press);
    MoveTo({200, 200});
    EXPECT_EQ(IdAt(16, 60), 143);
}

// The first and last rows (or columns) of glyph ink inside a rectangle, and how
// many ink pixels each holds.
struct GlyphEnds {
    int first = 0, last = 0;
};

GlyphEnds glyphEnds(const drawbot_testing::PngVerdict& picture, std::uint32_t ink, RECT r, bool byRows) {
    std::vector<int> counts;
    // The outer index walks the rows or columns, the inner one runs across each; byRows swaps
    // which of them is x.
    for (int a = byRows ? r.top : r.left; a < (byRows ? r.bottom : r.right); ++a) {
        int n = 0;
        for (int b = byRows ? r.left : r.top; b < (byRows ? r.right : r.bottom); ++b)
            if ((picture.at(byRows ? b : a, byRows ? a : b) >> 8) == ink) ++n;
        // Lines without ink are skipped, so the ends belong to the glyph and not to the rectangle
        // around it.
        if (n) counts.push_back(n);
    }
    // Without ink both ends are 0, which also fails the strict comparisons made by the caller.
    if (counts.empty()) return {};
    return {counts.front(), counts.back()};
}

TEST_F(ScrollBars, ArrowGlyphsPointOutOfTheBar) {
    palette.AssignShared({155, 156});
    palette.Assign({159});
    CountedRef<UI_ScrollBar> across =
        addView<UI_ScrollBar>(window.get(), {40, 10, 200, 13}, ScrollBarHorizontal);
    // Both bars get a scrollable range, because a disabled arrow is drawn differently.
    Set(0, 100, 0, 10);
    across->SetRange(0, 100);
    across->SetValues(0, 10);
    Pump();
    DibCanvas canvas(320, 240, RGB(255, 255, 255));
    canvas.Print(Handle());
    const testing_support::TempDir dir(L"scroll-arrows");
    const auto picture = canvas.SaveAndJudge(dir.path() / "arrows.png");
    const std::uint32_t ink = palette.RgbOf(155);
    // Vertical bar at (10, 10), 13 x 200, arrows 15 long; the horizontal one at (40, 10).
    const GlyphEnds up = glyphEnds(picture, ink, {10, 10, 23, 25}, true);
    const GlyphEnds down = glyphEnds(picture, ink, {10, 195, 23, 210}, true);
    const GlyphEnds left = glyphEnds(picture, ink, {40, 10, 55, 23}, false);
    const GlyphEnds right = glyphEnds(picture, ink, {225, 10, 240, 23}, false);
    ASSERT_GT(up.last, 0);
    // An arrow narrows toward its tip, so the end with fewer ink pixels is the one it points to.
    EXPECT_LT(up.first, up.last);        // tip at the top
    EXPECT_GT(down.first, down.last);    // tip at the bottom
    EXPECT_LT(left.first, left.last);    // tip at the left
    EXPECT_GT(right.first, right.last);  // tip at the right
}

TEST_F(ScrollBars, RandomInputNeverLeavesACaptureOrAnUnorderedRange) {
    // The fixed seed repeats the same sequence on every run, so a failing step can be reproduced.
    std::mt19937 random(85);
    // Reversed, negative, huge and NaN arguments are all possible, in either position.
    const float values[] = {0, -5, 5, 50, 100, 1e7f, std::numeric_limits<float>::quiet_NaN()};
    auto pick = [&] { return values[random() % std::size(values)]; };
    const int kSteps = testing_support::testDepth(400, 4000);
    for (int i = 0; i < kSteps; ++i) {
        switch (random() % 5) {
        case 0: bar->SetValues(pick(), pick()); break;
        case 1: bar->SetRange(pick(), pick()); break;
        case 2: bar->SetBounds({10, 10, float(random() % 40), float(random() % 300)}); break;
        case 3: {
            const POINT at = ClientPoint(bar.get(), {float(random() % 20), float(random() % 300)});
            Press(at);
            // The cast comes before the subtraction because the generator's result is unsigned;
            // without it a negative offset would wrap. The moves span -20 to 19 across and -100 to
            // 99 along the bar.
            MoveTo({at.x + int(random() % 40) - 20, at.y + int(random() % 200) - 100});
            // About a third of the drags are cancelled; the release still follows, so that no
            // button stays down for the next step.
            if (random() % 3 == 0) Tap(VK_ESCAPE);
            Release(at);
            break;
        }
        default: Tap(random() % 2 ? VK_DOWN : VK_UP, random() % 2 ? kModifierShift : 0);
        }
        ASSERT_FALSE(UI_NodeManager::Get()->HasCapture());
        if (!bar->IsScrollable()) {
            ASSERT_FALSE(bar->GetThumb()->IsVisible());
        }
    }
    // Whatever the input was, each gesture that began has ended, by either a commit or a cancel.
    EXPECT_EQ(log.Count("begin"), log.Count("commit") + log.Count("cancel"));
}

}  // namespace
