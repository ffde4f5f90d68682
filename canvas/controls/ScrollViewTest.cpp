/*
 * Checks a scroll view in a test window: when its bars appear, how far its content can be
 * scrolled, and how the wheel, the bar thumb and panning move it. Make builds and lays out a new
 * view for a test and then attaches the log, so only later input is recorded. Most checks read the
 * visible content rectangle, which moves opposite to the offset given to ScrollBy. A second
 * fixture adds middle-button drags on a view that scrolls both ways, and the last test applies
 * random changes and checks the bars after each one.
 */
#include "canvas_controls/UI_ScrollView.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"

#include <cmath>
#include <random>

namespace {

using namespace controls_testing;

class ScrollViews : public ControlWindowTest {
protected:
    // Replaces the view of an earlier call, so a test may call it once per case. The layout runs
    // before the log is attached, and old entries are dropped, which leaves setup out of the
    // record.
    CountedRef<UI_ScrollView> Make(std::uint32_t flags, RectF content, RectF bounds = {10, 10, 200, 200}) {
        if (view) window->RemoveChild(view.get());
        view = addView<UI_ScrollView>(window.get(), bounds, flags, nullptr);
        view->SetContentRect(content);
        view->LayoutToBounds();
        log.entries.clear();
        // No test here looks at the logged value, only at the kinds of messages, so a constant
        // will do.
        log.Attach(*view, [] { return 0; });
        return view;
    }

    void Wheel(int notches, std::uint8_t modifiers = 0) {
        SetModifierKeys(modifiers);
        POINT at = CentreOf(view.get());
        MoveTo(at);
        // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages, which use
        // client ones.
        ClientToScreen(Handle(), &at);
        const WPARAM keys = (modifiers & kModifierShift) ? MK_SHIFT : 0;
        // A negative count turns the wheel toward the user, which scrolls down. The delta travels
        // in the high word as a 16-bit value that the receiver reads as signed.
        PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, notches * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        Pump();
        // The modifiers are dropped only after the pump, since the message has to be handled while
        // they are held.
        SetModifierKeys(0);
    }

    CountedRef<UI_ScrollView> view;
    MessageLog log;
};

TEST_F(ScrollViews, BarsShowOnlyWhileTheContentDoesNotFit) {
    struct Case {
        std::uint32_t flags;
        RectF content;
        bool showH, showV;
        RectF hBar, vBar, viewport;
    };
    // Bars are 13 thick, so each one shown leaves 187 of 200. In the third case the height of 300
    // calls for a vertical bar, and the width of 195, which would have fitted in 200, no longer
    // fits in 187, so both appear. Two bars are 188 long each and overlap by one unit in the
    // corner; a single bar runs the full 200.
    const Case cases[] = {
        {0, {0, 0, 100, 100}, false, false, {}, {}, {0, 0, 200, 200}},
        {0, {0, 0, 300, 100}, true, false, {0, 187, 200, 13}, {}, {0, 0, 200, 187}},
        {0, {0, 0, 195, 300}, true, true, {0, 187, 188, 13}, {187, 0, 13, 188}, {0, 0, 187, 187}},
        {kScrollNoHorizontalBar, {0, 0, 100000, 100}, false, false, {}, {}, {0, 0, 200, 200}},
        {kScrollNoHorizontalBar, {0, 0, 10000000, 300}, false, true, {}, {187, 0, 13, 200}, {0, 0, 187, 200}},
        {kScrollAlwaysShowBars, {0, 0, 10, 10}, true, true, {0, 187, 188, 13}, {187, 0, 13, 188}, {0, 0, 187, 187}},
        {kScrollPanMode, {0, 0, 300, 300}, false, false, {}, {}, {0, 0, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " content " << c.content.width << "x"
                                        << c.content.height);
        Make(c.flags, c.content);
        UI_ScrollBar* h = view->GetHorizontalScrollBar();
        UI_ScrollBar* v = view->GetVerticalScrollBar();
        EXPECT_EQ(h->IsVisible(), c.showH);
        EXPECT_EQ(v->IsVisible(), c.showV);
        // The layout gives bounds only to a bar it shows, so a hidden bar's bounds are not
        // compared.
        if (c.showH) {
            EXPECT_EQ(h->GetBounds(true), c.hBar);
        }
        if (c.showV) {
            EXPECT_EQ(v->GetBounds(true), c.vBar);
        }
        // In pan mode the layout hides the bars without disabling them, hence the exception.
        if (!c.showH && !(c.flags & kScrollPanMode)) {
            EXPECT_TRUE(h->IsDisabled());
        }
        if (!c.showV && !(c.flags & kScrollPanMode)) {
            EXPECT_TRUE(v->IsDisabled());
        }
        EXPECT_EQ(view->GetViewport()->GetBounds(true), c.viewport);
    }
}

TEST_F(ScrollViews, AnEmptyViewportIsHidden) {
    // Bars 13 thick in a view of 10 leave the viewport a size of -3, which counts as empty.
    Make(0, {0, 0, 300, 300}, {10, 10, 10, 10});
    EXPECT_FALSE(view->GetViewport()->IsVisible());
    Make(0, {0, 0, 300, 300}, {10, 10, 0, 0});
    EXPECT_FALSE(view->GetViewport()->IsVisible());
}

TEST_F(ScrollViews, ShrinkingContentScrolledToItsEndMovesItBackButNotPastItsStart) {
    Make(0, {0, 0, 100, 1000});
    // The content is 1000 high and the view 200, so the request for 2000 stops at 800. Only the
    // vertical bar shows, which makes the viewport 187 by 200.
    view->ScrollBy({0, -2000}, std::nullopt, std::nullopt, false);
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{0, 800, 187, 200}));
    // At offset -800 the shorter content would end at -200, 400 above the viewport's bottom, so it
    // moves back by 400 and leaves 400 scrolled.
    view->SetContentRect({0, 0, 100, 600});
    view->LayoutToBounds();
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{0, 400, 187, 200}));
    // The gap to the bottom is now 450, but only 400 is scrolled, so the move stops at the start.
    // The bar goes too, and the viewport is 200 wide again.
    view->SetContentRect({0, 0, 100, 150});
    view->LayoutToBounds();
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{0, 0, 200, 200}));
}

TEST_F(ScrollViews, RevealRectScrollsTheLeastDistance) {
    struct Case {
        RectF reveal;
        RectF visible;
    };
    // The viewport is 187 each way. An edge at 420 is met by scrolling to 420 - 187 = 233, one at
    // 320 by 133 and one at 600 by 413; the farthest position is 1000 - 187 = 813.
    const Case cases[] = {
        {{10, 10, 20, 20}, {0, 0, 187, 187}},           // already in sight: nothing moves
        {{0, 400, 20, 20}, {0, 233, 187, 187}},         // below: its bottom edge meets the view's
        {{300, 0, 20, 20}, {133, 0, 187, 187}},
        {{0, 100, 20, 500}, {0, 413, 187, 187}},        // taller, starting in sight: its bottom edge
        {{0, -50, 20, 500}, {0, 0, 187, 187}},          // taller, starting before: its top edge
        {{5000, 5000, 1, 1}, {813, 813, 187, 187}},     // beyond the content: as far as it goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reveal.x << "," << c.reveal.y);
        // Every case starts from a new view at the origin, because the least distance depends on
        // where the view stands.
        Make(0, {0, 0, 1000, 1000});
        view->RevealRect(c.reveal, true);
        EXPECT_EQ(view->GetVisibleContentRect(), c.visible);
    }
}

TEST_F(ScrollViews, TheWheelScrollsVerticallyAndWithShiftHorizontally) {
    Make(0, {0, 0, 1000, 1000});
    Wheel(-2);
    const RectF down = view->GetVisibleContentRect();
    EXPECT_GT(down.y, 0);
    EXPECT_EQ(down.y, std::round(down.y));  // whole pixels at unit zoom
    // Two notches in one message make one gesture, with a single begin and commit.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit"}));
    Wheel(1);
    EXPECT_LT(view->GetVisibleContentRect().y, down.y);
    Wheel(-1, kModifierShift);
    EXPECT_GT(view->GetVisibleContentRect().x, 0);
    EXPECT_EQ(view->GetVisibleContentRect().y, std::round(view->GetVisibleContentRect().y));
}

TEST_F(ScrollViews, AShiftWheelScrollsNothingWithoutAHorizontalBar) {
    Make(kScrollNoHorizontalBar, {0, 0, 1000, 1000});
    Wheel(-1, kModifierShift);
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{0, 0, 187, 200}));
    // The plain wheel does scroll, which shows that the earlier turn reached the view and was
    // refused for its direction.
    Wheel(-1);
    EXPECT_GT(view->GetVisibleContentRect().y, 0);
}

TEST_F(ScrollViews, DraggingTheBarThumbScrollsByWholePixels) {
    Make(0, {0, 0, 100, 1000});
    UI_ScrollBar* bar = view->GetVerticalScrollBar();
    // The bar is 200 long for 1000 units of content, so a pixel of thumb travel is worth several
    // units and 7 pixels need not come to a whole number.
    const POINT press = CentreOf(bar->GetThumb());
    Press(press);
    MoveTo({press.x, press.y + 7});
    // Read before the release, so it shows that the content follows during the drag and not just
    // at its end.
    const RectF visible = view->GetVisibleContentRect();
    Release({press.x, press.y + 7});
    EXPECT_GT(visible.y, 0);
    EXPECT_EQ(visible.y, std::round(visible.y));
    EXPECT_EQ(bar->GetLow(), visible.y);
}

// A content row painted in one colour.
class ColorRow : public UI_SubView {
public:
    explicit ColorRow(ColorRGBA color) : color_(color) {}
    void Draw(Drawbot& drawbot) override { FillRectColor(GetBounds(false), drawbot, color_); }

private:
    ColorRGBA color_;
};

TEST_F(ScrollViews, TheContentShowsTheRowsTheBarsSayAreVisible) {
    // Neighbouring rows differ in colour, and the pattern repeats every five rows, or 100 units.
    const ColorRGBA colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    Make(0, {0, 0, 100, 1000});
    for (int row = 0; row < 50; ++row)
        addView<ColorRow>(view->GetContentView(), {0, row * 20.0f, 100, 20}, colors[row % 5]);
    view->ScrollBy({0, -137}, std::nullopt, std::nullopt, true);
    UI_ScrollBar* bar = view->GetVerticalScrollBar();
    // The expected rows are worked out from this value, so a wrong one must stop the test before
    // the pixels are compared.
    ASSERT_EQ(bar->GetLow(), 137.0f);
    Pump();
    DibCanvas canvas(320, 240, RGB(255, 255, 255));
    canvas.Print(Handle());
    const testing_support::TempDir dir(L"scroll-view");
    const auto verdict = canvas.SaveAndJudge(dir.path() / "scrolled.png");
    // The view sits at (10, 10): its first pixel row shows content row 6, three
    // pixels further down row 7 begins.
    auto rowAt = [&](int clientY) {
        // Client y 12 is content 139, in row 6, and y 13 is content 140, where row 7 starts.
        const int y = int(bar->GetLow()) + clientY - 10;
        return rgbOf(colors[(y / 20) % 5]);
    };
    // The pairs 12 and 13, and 32 and 33, lie on either side of a row boundary, so an error of one
    // pixel shows up.
    for (int y : {10, 12, 13, 32, 33, 150, 196}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(verdict.at(50, y) >> 8, rowAt(y));
    }
}

// Starts each test with content of 1000 by 1000, which leaves a viewport of 187 by 187 with room
// to pan both ways.
class Panning : public ScrollViews {
protected:
    Panning() { Make(0, {0, 0, 1000, 1000}); }

    // The modifiers stay set until MiddleRelease, so the moves in between run with them held; each
    // press needs its release.
    void MiddlePress(POINT at, std::uint8_t modifiers) {
        SetModifierKeys(modifiers);
        MoveTo(at);
        WPARAM keys = MK_MBUTTON;
        // Mouse messages have a flag for Control but none for Caps Lock, which shows only in the
        // key state set above.
        if (modifiers & kModifierControl) keys |= MK_CONTROL;
        PostMouse(WM_MBUTTONDOWN, at, keys);
    }
    void MiddleRelease(POINT at) {
        MoveTo(at);
        PostMouse(WM_MBUTTONUP, at, 0);
        SetModifierKeys(0);
    }
};

TEST_F(Panning, TheMiddleButtonDragsTheContentFromThePressAndTheReleaseCommits) {
    // Starting at (100, 100) leaves room to drag the content either way without meeting its start.
    view->ScrollBy({-100, -100}, std::nullopt, std::nullopt, false);
    const POINT press = CentreOf(view.get());
    MiddlePress(press, 0);
    // Dragging 30 left and 40 up adds the same amounts to the visible position, 130 and 140;
    // ending 10 right of the press gives 100 - 10 = 90.
    MoveTo({press.x - 30, press.y - 40});
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{130, 140, 187, 187}));
    MoveTo({press.x + 10, press.y});
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{90, 100, 187, 187}));
    MiddleRelease({press.x + 10, press.y});
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "commit", "changed"}));
}

TEST_F(Panning, EscapeRestoresTheExactPositionOfThePress) {
    view->ScrollBy({-33, -71}, std::nullopt, std::nullopt, false);
    const RectF before = view->GetVisibleContentRect();
    const POINT press = CentreOf(view.get());
    MiddlePress(press, 0);
    MoveTo({press.x - 57, press.y + 21});
    // Escape arrives while the button is still down, so the cancel and not the release has to
    // restore the position.
    Tap(VK_ESCAPE);
    EXPECT_EQ(view->GetVisibleContentRect(), before);
    EXPECT_EQ(view->GetViewport()->GetContentTransform(), ScaleOffsetMatrix(-33, -71, 1, 1));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "cancel"}));
    // The button goes up after the checks, which ends the input state that MiddlePress set.
    MiddleRelease({press.x - 57, press.y + 21});
}

TEST_F(Panning, ControlHeldIsNotHandledButCapsLockAloneStarts) {
    const POINT press = CentreOf(view.get());
    MiddlePress(press, kModifierControl);
    MoveTo({press.x - 30, press.y - 30});
    MiddleRelease({press.x - 30, press.y - 30});
    EXPECT_EQ(view->GetVisibleContentRect().y, 0);
    // Not even a begin is logged: the press starts no gesture, as opposed to one that moves
    // nothing.
    EXPECT_TRUE(log.entries.empty());
    MiddlePress(press, kModifierCapsLock);
    MoveTo({press.x - 30, press.y - 30});
    MiddleRelease({press.x - 30, press.y - 30});
    EXPECT_EQ(view->GetVisibleContentRect().y, 30);
}

TEST_F(Panning, InPanModeALeftDragPansButNotOverContentThatFits) {
    // Content of 100 in a view of 200 has nowhere to go, so the drag must not open a gesture.
    Make(kScrollPanMode, {0, 0, 100, 100});
    const POINT press = CentreOf(view.get());
    Press(press);
    MoveTo({press.x - 30, press.y - 30});
    Release({press.x - 30, press.y - 30});
    EXPECT_TRUE(log.entries.empty());
    Make(kScrollPanMode, {0, 0, 1000, 1000});
    Press(press);
    MoveTo({press.x - 30, press.y - 20});
    // Pan mode shows no bars, so the whole 200 by 200 is content.
    EXPECT_EQ(view->GetVisibleContentRect(), (RectF{30, 20, 200, 200}));
    Release({press.x - 30, press.y - 20});
}

TEST_F(ScrollViews, RandomContentSizesAndInputNeverBreakTheLayout) {
    std::mt19937 random(85);
    Make(0, {0, 0, 300, 300});
    const int kSteps = testing_support::testDepth(300, 3000);
    for (int i = 0; i < kSteps; ++i) {
        switch (random() % 4) {
        case 0: {
            // The sizes include zero, values just around the initial view extent of 200, and one
            // large enough to strain float precision.
            const float sizes[] = {0, 1, 150, 199, 200, 201, 5000, 1e7f};
            view->SetContentRect({0, 0, sizes[random() % 8], sizes[random() % 8]});
            view->LayoutToBounds();
            break;
        }
        case 1: view->SetBounds({10, 10, float(random() % 300), float(random() % 300)}); break;
        case 2: view->ScrollBy({float(int(random() % 2000) - 1000), float(int(random() % 2000) - 1000)},
                               std::nullopt, std::nullopt, random() % 2); break;
        default: view->RevealRect({float(random() % 20000), float(random() % 20000), 10, 10}, false);
        }
        for (UI_ScrollBar* bar : {view->GetHorizontalScrollBar(), view->GetVerticalScrollBar()}) {
            // The layout sets the high value to the low one plus the viewport size, floored at
            // zero, so the order holds even when the bars are thicker than the view.
            ASSERT_LE(bar->GetLow(), bar->GetHigh());
            // A disabled bar is held only to the ordering above, not to its minimum.
            if (!bar->IsDisabled()) {
                ASSERT_GE(bar->GetLow(), bar->GetMinimum());
            }
        }
    }
}

}  // namespace
