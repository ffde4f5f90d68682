/*
 * Exercises a splitter that divides its area between two views with a draggable bar. The tests set
 * the views, direction and position, then press, move, release or escape through the window and
 * check the position, the views' bounds, the mouse capture and the cursor. The splitter is usually
 * 200 x 100 with a bar 6 thick, and a position is the fraction of the length at which the bar's
 * middle lies.
 */
#include "canvas_controls/UI_SplitterView.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"
#include "testing/ProcessUsage.h"

#include <random>
#include <vector>

namespace {

using namespace controls_testing;

class Splitters : public ControlWindowTest {
protected:
    Splitters() {
        splitter = addView<UI_SplitterView>(window.get(), {10, 10, 200, 100}, 0.5f, 6.0f);
        first = addView<UI_SubView>(window.get(), {0, 0, 1, 1});
        second = addView<UI_SubView>(window.get(), {0, 0, 1, 1});
        // Both views leave the window again so that they have no parent until a test hands them to
        // the splitter.
        window->RemoveChild(first.get());
        window->RemoveChild(second.get());
        // Positions are recorded in the order they are notified, so the last entry is what a
        // listener would now believe.
        splitter->AddPositionHandler(std::make_shared<std::function<void(float)>>(
            [this](float position) { positions.push_back(position); }));
    }

    CountedRef<UI_SplitterView> splitter;
    CountedRef<UI_SubView> first, second;
    std::vector<float> positions;
};

bool sameRect(const RectF& a, const RectF& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// At 0.5 of 100 the bar's middle is 50, so it covers 47 to 53 and each view gets 47. At 0.25 of
// 200 the middle is again 50, but the second view gets 147. At 0.305 the bar starts at 30.5 - 3 =
// 27.5, the first view rounds to 28, and the second starts at 28 + 6 = 34. A lone view takes the
// whole area.
TEST_F(Splitters, TheViewsShareTheAreaAroundTheBar) {
    struct Case {
        bool withFirst, withSecond, sideBySide;
        float position;
        RectF firstRect, secondRect, bar;
    };
    const Case cases[] = {
        {false, true, false, 0.5f, {}, {0, 0, 200, 100}, {}},
        {true, false, false, 0.5f, {0, 0, 200, 100}, {}, {}},
        {true, true, false, 0.5f, {0, 0, 200, 47}, {0, 53, 200, 47}, {0, 47, 200, 6}},
        {true, true, true, 0.25f, {0, 0, 47, 100}, {0 + 53, 0, 147, 100}, {47, 0, 6, 100}},
        // The first view is rounded to whole units; the second takes the rest.
        {true, true, false, 0.305f, {0, 0, 200, 28}, {0, 34, 200, 66}, {0, 27.5f, 200, 6}},
    };
    for (const Case& c : cases) {
        CountedRef<UI_SplitterView> view =
            addView<UI_SplitterView>(window.get(), {0, 0, 200, 100}, c.position, 6.0f);
        view->SetSplitHorizontal(c.sideBySide);
        CountedRef<UI_SubView> a(new UI_SubView), b(new UI_SubView);
        if (c.withFirst) view->SetFirstView(a.get());
        if (c.withSecond) view->SetSecondView(b.get());
        if (c.withFirst) {
            EXPECT_TRUE(sameRect(a->GetBounds(true), c.firstRect)) << c.position;
        }
        if (c.withSecond) {
            EXPECT_TRUE(sameRect(b->GetBounds(true), c.secondRect)) << c.position;
        }
        // The bar is compared only when both views are present, as there is nothing to divide
        // otherwise.
        if (c.withFirst && c.withSecond) {
            EXPECT_TRUE(sameRect(view->GetBarRect(), c.bar)) << c.position;
        }
        window->RemoveChild(view.get());
    }
}

TEST_F(Splitters, ReplacingAViewTakesTheOldOneOut) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    CountedRef<UI_SubView> other(new UI_SubView);
    splitter->SetFirstView(other.get());
    EXPECT_EQ(first->GetParentNode(), nullptr);
    EXPECT_EQ(other->GetParentNode(), splitter.get());
    EXPECT_EQ(splitter->GetFirstView().get(), other.get());
    // A null view empties the first place, and the remaining view then takes the whole area.
    splitter->SetFirstView(nullptr);
    EXPECT_TRUE(sameRect(second->GetBounds(true), {0, 0, 200, 100}));
}

// With a bar of 6 on a length of 100, the position stays between 0.06 and 0.94. Overshooting
// leaves no trace: the move to 70 is 20 from the press at 50 and gives 0.5 + 0.2 = 0.7, so the
// first view is 70 - 3 = 67 high.
TEST_F(Splitters, ADragBeyondTheEdgeStopsABarSizeFromIt) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    Press(ClientPoint(splitter.get(), {100, 50}));
    MoveTo(ClientPoint(splitter.get(), {100, -80}));
    EXPECT_FLOAT_EQ(splitter->GetPosition(), 0.06f);
    MoveTo(ClientPoint(splitter.get(), {100, 400}));
    EXPECT_FLOAT_EQ(splitter->GetPosition(), 0.94f);
    MoveTo(ClientPoint(splitter.get(), {100, 70}));
    Release(ClientPoint(splitter.get(), {100, 70}));
    EXPECT_FLOAT_EQ(splitter->GetPosition(), 0.7f);
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    EXPECT_FLOAT_EQ(first->GetBounds(true).height, 67);
}

// Side by side the length is 200, so 50 to the right adds 0.25. The escape must end the capture,
// restore 0.5 and also notify it, or listeners would be left with 0.75. The later release must not
// move the bar again.
TEST_F(Splitters, EscapeRestoresThePositionAndNotifiesIt) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    splitter->SetSplitHorizontal(true);
    splitter->SetPosition(0.5f);
    positions.clear();
    Press(ClientPoint(splitter.get(), {100, 50}));
    MoveTo(ClientPoint(splitter.get(), {150, 50}));
    EXPECT_FLOAT_EQ(splitter->GetPosition(), 0.75f);
    Tap(VK_ESCAPE);
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    EXPECT_FLOAT_EQ(splitter->GetPosition(), 0.5f);
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 0.5f);
    Release(ClientPoint(splitter.get(), {150, 50}));
    EXPECT_FLOAT_EQ(splitter->GetPosition(), 0.5f);
}

// The first point lies at 10, inside the first view that ends at 47. The second is on the bar, but
// with the right button.
TEST_F(Splitters, PressesOnAChildOrWithAnotherButtonStartNoDrag) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    Press(ClientPoint(splitter.get(), {100, 10}));
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    Release(ClientPoint(splitter.get(), {100, 10}));
    PostMouse(WM_RBUTTONDOWN, ClientPoint(splitter.get(), {100, 50}), MK_RBUTTON);
    Pump();
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    PostMouse(WM_RBUTTONUP, ClientPoint(splitter.get(), {100, 50}));
    Pump();
}

// The last call uses a point on the bar but names a child as the node under the pointer, so the
// position alone is not enough.
TEST_F(Splitters, OnlyTheBarAsksForTheSplitCursor) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    EXPECT_TRUE(splitter->AdjustCursor(splitter.get(), {100, 50}, 0));
    EXPECT_FALSE(splitter->AdjustCursor(splitter.get(), {100, 20}, 0));
    EXPECT_FALSE(splitter->AdjustCursor(first.get(), {100, 50}, 0));
}

TEST_F(Splitters, TheBarAndItsDragShowTheModulesSplitCursor) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    const auto cursorAt = [&](PointT<float> local) {
        POINT at = ClientPoint(splitter.get(), local);
        ClientToScreen(Handle(), &at);
        SetCursorPos(at.x, at.y);
        // Clearing the cursor first means that the one read back was set by the WM_SETCURSOR
        // message and is not left over from an earlier call.
        SetCursor(nullptr);
        SendMessageW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    for (const bool sideBySide : {false, true}) {
        splitter->SetSplitHorizontal(sideBySide);
        splitter->SetPosition(0.5f);
        // LoadCursorW gives back the same handle for a cursor already loaded, so handles can be
        // compared directly. The point 100, 50 is on the bar in both directions, and 20, 20 is on
        // the first view in both.
        const HCURSOR split = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(sideBySide ? 10 : 11));
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(cursorAt({100, 50}), split) << sideBySide;
        EXPECT_EQ(cursorAt({20, 20}), LoadCursorW(nullptr, IDC_ARROW)) << sideBySide;
        // The drag keeps the split cursor wherever the pointer goes.
        Press(ClientPoint(splitter.get(), {100, 50}));
        EXPECT_EQ(cursorAt({20, 20}), split) << sideBySide;
        Release(ClientPoint(splitter.get(), {100, 50}));
    }
}

// Each round starts between 0.2 and 0.79 and sends up to five moves, many of them far outside the
// window. The position must stay a bar's thickness from both ends, within a small allowance for
// float rounding.
TEST_F(Splitters, RandomDragsKeepTheBarInsideAndEscapePutsItBack) {
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    std::mt19937 random(82);
    const auto oneDrag = [&] {
        const bool sideBySide = random() % 2;
        const float extent = sideBySide ? 200 : 100;
        splitter->SetSplitHorizontal(sideBySide);
        const float start = 0.2f + float(random() % 60) / 100;
        splitter->SetPosition(start);
        const RectF bar = splitter->GetBarRect();
        const POINT press = ClientPoint(splitter.get(), {bar.x + bar.width / 2, bar.y + bar.height / 2});
        Press(press);
        EXPECT_TRUE(UI_NodeManager::Get()->HasCapture()) << start;
        for (int moves = int(random() % 6); moves > 0; --moves) {
            MoveTo({LONG(random() % 900) - 300, LONG(random() % 700) - 300});
            const float placed = splitter->GetPosition() * extent;
            EXPECT_GE(placed, 6.0f - 1e-3f);
            EXPECT_LE(placed, extent - 6.0f + 1e-3f);
        }
        const bool escape = random() % 2;
        if (escape) {
            Tap(VK_ESCAPE);
            // The loop may have made no move at all, and the start must still be both the position
            // and the last one notified.
            EXPECT_FLOAT_EQ(splitter->GetPosition(), start);
            EXPECT_FLOAT_EQ(positions.back(), start);
        }
        Release(press);
        EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
        // The views and the bar still share the whole area.
        const RectF a = first->GetBounds(true), b = second->GetBounds(true);
        // Only the first view is rounded and the second takes the rest, so the two views and the
        // bar add up exactly.
        EXPECT_FLOAT_EQ(sideBySide ? a.width + 6 + b.width : a.height + 6 + b.height, extent);
    };
    // Ten drags run before the first measurement, so anything allocated once on first use is not
    // counted as growth.
    for (int i = 0; i < 10; ++i) oneDrag();
    const std::size_t before = windows_testing::privateBytes();
    const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const int kDrags = testing_support::testDepth(60, 600);
    for (int i = 0; i < kDrags; ++i) oneDrag();
    // The number of GDI objects may not grow at all, while memory gets 4 MB of slack, part of
    // which the recorded positions use.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
    EXPECT_LT(windows_testing::privateBytes(), before + 4 * 1024 * 1024);
}

// The splitter is at 10, 10, so rows 57 and 62 are the first and last of the bar's six. They must
// show different colours, and row 30, in the first view, neither of them.
TEST_F(Splitters, TheBarShadesAcrossItsThickness) {
    palette.Assign({29, 30});
    splitter->SetFirstView(first.get());
    splitter->SetSecondView(second.get());
    DibCanvas canvas(250, 150, RGB(255, 255, 255));
    canvas.Print(Handle());
    const auto idAt = [&](int x, int y) {
        const auto [id, distance] = palette.Classify(canvas.At(x, y));
        return distance < 60 ? id : kNoColorID;
    };
    EXPECT_EQ(idAt(110, 10 + 47), 30u);
    EXPECT_EQ(idAt(110, 10 + 52), 29u);
    EXPECT_EQ(idAt(110, 10 + 20), kNoColorID);
}

}  // namespace
