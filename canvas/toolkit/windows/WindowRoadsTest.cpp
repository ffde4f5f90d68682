/*
 * Drives real toolkit windows with Win32 messages and checks what arrives at the node tree: mouse,
 * wheel, key, timer, menu, cursor, close and resize traffic. A typical test builds a window node
 * with a few views, sends or posts messages to the window's handle, and reads what the views and
 * the recorder noted down. SendMessageW runs the window procedure before it returns, so its
 * effects can be checked at once; posted messages and timers need the queue pumped first.
 * Coordinates are chosen so that the expected local position follows from the nested offsets. The
 * wheel and cursor tests depend on real screen positions.
 */
#include "canvas_nodes/InputCapture.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/WindowClass.h"
#include "testing/WindowTesting.h"

#include <stdexcept>

namespace {

using namespace windows_testing;

// Filters by kind and keeps arrival order, so checks on the number of moves are not upset by other
// events a view has recorded.
std::vector<MouseEvent> movesOf(const std::vector<MouseEvent>& events) {
    std::vector<MouseEvent> moves;
    for (const MouseEvent& event : events)
        if (event.kind == kMouseMove) moves.push_back(event);
    return moves;
}

class WindowRoads : public ToolkitTest {
protected:
    // Runs once per test, after the ToolkitTest constructor and before the test body, because
    // gtest builds a new fixture object for each test. The recorder's lists are compared with
    // exact sizes, so they must not carry entries over from another test.
    RecordingActionRecorder* recorder = RecordingActionRecorder::Install();
};

TEST_F(WindowRoads, QueuedMovesReachTheNodesOncePerDrainWhileEachUpdatesTheHover) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> left = addView(window.get(), {0, 0, 100, 150}, ColorRGBA{1, 0, 0, 1});
    CountedRef<FillView> right = addView(window.get(), {100, 0, 100, 150}, ColorRGBA{0, 1, 0, 1});
    HWND handle = window->GetWindowHandle();
    // Empties the queue of what creating the window left behind, so the burst below is handled in
    // one drain of its own.
    pumpMessages();
    // The views meet at x = 100, so the path alternates left, right, left, right, left. It ends on
    // the left, which makes the left view the one to receive the single delivered move.
    const POINT path[] = {{10, 10}, {150, 20}, {20, 30}, {160, 40}, {30, 50}};
    for (POINT p : path) PostMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    MSG probe;
    // PM_NOREMOVE looks at the queue without taking anything out. Finding (10, 10) at the front
    // shows that the posted moves were not merged in the queue, so the reduction to one happens
    // while they are drained.
    EXPECT_TRUE(PeekMessageW(&probe, handle, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    EXPECT_EQ(probe.lParam, MAKELPARAM(10, 10));
    pumpMessages();
    // Only the last move of the burst is delivered...
    const std::vector<MouseEvent> leftMoves = movesOf(left->mouse), rightMoves = movesOf(right->mouse);
    ASSERT_EQ(leftMoves.size(), 1u);
    EXPECT_EQ(leftMoves[0].position, (PointT<float>{30, 50}));
    EXPECT_TRUE(rightMoves.empty());
    // ...but the hover followed every one: the right view was entered and left twice.
    EXPECT_EQ(right->hoverChanges, 4);
    EXPECT_EQ(UI_NodeManager::Get()->HoveredNode(), left.get());
    EXPECT_EQ(UI_NodeManager::Get()->MouseNode(), window.get());
    // The recorder follows delivery, not hovering: five messages leave one record, and it names
    // the window node rather than the view that was hit.
    ASSERT_EQ(recorder->mouse.size(), 1u);
    EXPECT_EQ(recorder->mouse[0].first, window.get());
}

TEST_F(WindowRoads, ButtonsAreRoutedToTheDeepestNodeAndUnhandledOnesClimbToTheWindow) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> outer = addView(window.get(), {20, 20, 100, 100}, ColorRGBA{1, 0, 0, 1});
    // The offsets add up: inner starts at 20 + 10 = 30 on both axes of the window, so the message
    // point (35, 36) must arrive as (5, 6).
    CountedRef<FillView> inner = addView(outer.get(), {10, 10, 20, 20}, ColorRGBA{0, 0, 1, 1});
    HWND handle = window->GetWindowHandle();
    const struct {
        UINT message;
        WPARAM keys;
        std::int32_t kind, button, count;
    } cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, kMousePress, kButtonLeft, 1},
        {WM_LBUTTONUP, 0, kMouseRelease, kButtonLeft, 1},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, kMousePress, kButtonLeft, 2},
        {WM_RBUTTONDOWN, MK_RBUTTON, kMousePress, kButtonRight, 1},
        {WM_MBUTTONUP, 0, kMouseRelease, kButtonMiddle, 1},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that the size check below counts this message alone.
        inner->mouse.clear();
        EXPECT_EQ(SendMessageW(handle, c.message, c.keys, MAKELPARAM(35, 36)), 0);
        ASSERT_EQ(inner->mouse.size(), 1u);
        EXPECT_EQ(inner->mouse[0].kind, c.kind);
        EXPECT_EQ(inner->mouse[0].button, c.button);
        // Only a lower bound, so a press that is counted into a series of quick clicks at the same
        // point passes as well.
        EXPECT_GE(inner->mouse[0].clickCount, c.count);
        EXPECT_EQ(inner->mouse[0].position, (PointT<float>{5, 6}));
    }
    // Inner handled all five messages, so none climbed to its parent. This also gives the count of
    // one below a start from zero.
    EXPECT_TRUE(outer->mouse.empty());
    inner->handlesMouse = false;
    outer->handlesMouse = false;
    SendMessageW(handle, WM_RBUTTONUP, 0, MAKELPARAM(35, 36));
    EXPECT_EQ(outer->mouse.size(), 1u);
    ASSERT_EQ(window->mouse.size(), 1u);
    // The position is translated for each node on the way up: the window sees the point in its own
    // coordinates, without the offsets of the views.
    EXPECT_EQ(window->mouse[0].position, (PointT<float>{35, 36}));
}

TEST_F(WindowRoads, WheelTurnsGoToTheEnabledToolkitWindowUnderTheCursor) {
    // Away from the windows other test programs of the run put up.
    CountedRef<TestWindow> receiver(new TestWindow({640, 20, 100, 100}));
    CountedRef<TestWindow> under(new TestWindow({800, 560, 100, 100}));
    // WM_MOUSEWHEEL carries screen coordinates, unlike the button messages with their client
    // coordinates. The point lies in the second window at 850 - 800 = 50 and 620 - 560 = 60.
    const LPARAM overUnder = MAKELPARAM(850, 620);
    // One wheel step is WHEEL_DELTA, 120, so 240 makes two steps. The message is sent to the other
    // window on purpose: the cursor position must decide who gets it, not the handle it came in
    // on.
    SendMessageW(receiver->GetWindowHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 240), overUnder);
    ASSERT_EQ(under->mouse.size(), 1u);
    EXPECT_EQ(under->mouse[0].kind, kMouseWheel);
    EXPECT_EQ(under->mouse[0].wheelSteps, 2);
    EXPECT_EQ(under->mouse[0].position, (PointT<float>{50, 60}));
    EXPECT_TRUE(receiver->mouse.empty());

    under->SetDisabled(true);
    EXPECT_FALSE(IsWindowEnabled(under->GetWindowHandle()));
    // The cast keeps the 16 bits of -120 in the high word; the receiving side must read them back
    // as a signed number to get -1 and not a large positive turn.
    SendMessageW(receiver->GetWindowHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)),
                 overUnder);
    EXPECT_EQ(under->mouse.size(), 1u);
    ASSERT_EQ(receiver->mouse.size(), 1u);
    EXPECT_EQ(receiver->mouse[0].wheelSteps, -1);
    // With the window under the cursor disabled, the turn falls back to the window that got the
    // message. The position is still relative to that window, 850 - 640 and 620 - 20, and so lies
    // outside its 100 by 100 area.
    EXPECT_EQ(receiver->mouse[0].position, (PointT<float>{210, 600}));
}

TEST_F(WindowRoads, RestoringAnUnchangedMinimizedWindowIsNoResize) {
    CountedRef<TestWindow> window(
        new TestWindow({50, 50, 200, 150}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    pumpMessages();
    // Drops the sizes reported during creation; from here on an entry can only come from
    // minimizing or restoring.
    window->resized.clear();
    // Minimized by the window menu and by the program.
    SendMessageW(window->GetWindowHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(window->IsMinimized());
    window->SetMinimized(false);
    EXPECT_FALSE(window->IsMinimized());
    window->SetMinimized(true);
    window->SetMinimized(false);
    pumpMessages();
    EXPECT_TRUE(window->resized.empty());
    // A real change of size is told.
    window->SetWindowRect({50, 50, 300, 250});
    ASSERT_FALSE(window->resized.empty());
    // The expected size is read back from the client area, since the frame of an overlapped window
    // takes its share of the 300 by 250 asked for.
    const RectL client = window->GetIntBounds(false);
    EXPECT_EQ(window->resized.back(), (RectF{0, 0, float(client.width), float(client.height)}));
}

TEST_F(WindowRoads, MaximizedWindowsAreRestoredToTheRequestedRectangle) {
    CountedRef<TestWindow> window(
        new TestWindow({50, 50, 200, 150}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    ShowWindow(window->GetWindowHandle(), SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window->GetWindowHandle()));
    const RectL wanted{70, 80, 320, 240};
    window->SetWindowRect(wanted);
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be filled in before the call.
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(window->GetWindowHandle(), &placement));
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_FALSE(IsZoomed(window->GetWindowHandle()));
    EXPECT_EQ(window->GetWindowRect(), wanted);
    // While the rectangle is applied a window may become as small as asked.
    const RectL tiny{10, 10, 40, 30};
    // Windows by default does not let a captioned window get this small, so the rectangle only
    // comes back unchanged if that minimum is lifted during the call.
    window->SetWindowRect(tiny);
    EXPECT_EQ(window->GetWindowRect(), tiny);
}

TEST_F(WindowRoads, WindowsReportTheOpacityTheyWereGiven) {
    CountedRef<TestWindow> window(new TestWindow);
    HWND handle = window->GetWindowHandle();
    window->SetOpacity(0.5f);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(handle, nullptr, &alpha, &flags));
    // 0.5 * 255 is 127.5, so the value must be rounded; cutting it off would give 127.
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
    const LONG layered = GetWindowLongW(handle, GWL_EXSTYLE);
    EXPECT_TRUE(layered & WS_EX_LAYERED);
    EXPECT_TRUE(layered & WS_EX_TRANSPARENT);
    // Values outside 0 to 1 must be ignored, not clamped: clamping 1.2 to 1 would remove the
    // layered style, as full opacity does below.
    for (float ignored : {1.2f, -0.1f}) {
        window->SetOpacity(ignored);
        EXPECT_EQ(GetWindowLongW(handle, GWL_EXSTYLE), layered);
    }
    window->SetOpacity(1.0f);
    EXPECT_FALSE(GetWindowLongW(handle, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT));
}

// A container that keeps its children when asked to let one go.
class KeepingView : public FillView {
public:
    KeepingView() : FillView({0, 0, 0, 1}) {}
    // While removal is refused the base class is not called at all, so the child list stays as it
    // was and the caller sees false.
    bool RemoveChild(UI_Node* node) override { return allowRemoval && FillView::RemoveChild(node); }
    bool allowRemoval = false;
};

TEST_F(WindowRoads, CloseAsksTheContainerWhichMayRefuse) {
    CountedRef<TestWindow> host(new TestWindow);
    CountedRef<KeepingView> keeper = addView<KeepingView>(host.get(), {0, 0, 100, 100});
    CountedRef<TestWindow> child(new TestWindow({0, 0, 50, 50}));
    keeper->AddChild(child.get());
    HWND handle = child->GetWindowHandle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(keeper->ChildCount(), 1);
    keeper->allowRemoval = true;
    // Gives up the test's own reference, which would otherwise keep the child alive after the
    // container lets it go. The handle was copied earlier because the node can no longer be
    // reached through this pointer.
    child.reset();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(keeper->ChildCount(), 0);
}

TEST_F(WindowRoads, KeysGoToTheFocusNodeEvenInAnotherWindow) {
    CountedRef<TestWindow> first(new TestWindow({0, 0, 100, 100}));
    CountedRef<TestWindow> second(new TestWindow({200, 0, 100, 100}));
    CountedRef<FillView> field = addView(second.get(), {0, 0, 50, 20}, ColorRGBA{1, 1, 1, 1});
    field->focusable = true;
    UI_NodeManager::Get()->MoveFocusTo(field.get());
    ASSERT_EQ(UI_NodeManager::Get()->FocusNode(), field.get());
    // The message goes to the first window while the focus is in the second: the focus node
    // decides, and the window that received the key does not see it.
    EXPECT_EQ(SendMessageW(first->GetWindowHandle(), WM_KEYDOWN, 'Q', 0), 0);
    ASSERT_EQ(field->keys.size(), 1u);
    EXPECT_EQ(field->keys[0], 'Q');
    EXPECT_TRUE(first->keys.empty());
    ASSERT_EQ(recorder->keys.size(), 1u);
    EXPECT_EQ(recorder->keys[0], field.get());
    // Unhandled, the key climbs to the window node and then to default processing.
    field->handlesKeys = false;
    SendMessageW(first->GetWindowHandle(), WM_KEYUP, 'Q', 0);
    // The climb follows the parents of the focus node, so it ends at the second window, although
    // the message was sent to the first.
    EXPECT_EQ(second->keys.size(), 1u);
}

TEST_F(WindowRoads, NodeTimersRunOnRealTimerMessages) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> once = addView(window.get(), {0, 0, 10, 10}, ColorRGBA{1, 0, 0, 1});
    CountedRef<FillView> repeating = addView(window.get(), {10, 0, 10, 10}, ColorRGBA{1, 0, 0, 1});
    repeating->timerRepeats = true;
    once->StartTimer(0.02f, 7);
    repeating->StartTimer(0.02f, 8);
    EXPECT_EQ(window->GetTimerManager(false)->size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return repeating->timers.size() >= 3; }, 3000));
    // Both timers have the same period, so three ticks of the repeating one leave time for a wrong
    // second tick here. The value 7 is the argument given to StartTimer, handed back to the node.
    EXPECT_EQ(once->timers, (std::vector<std::intptr_t>{7}));
    EXPECT_EQ(window->GetTimerManager(false)->size(), 1u);
    // A timer is stopped by the node and the argument it was started with, not by a Win32 id.
    repeating->StopTimer(8);
    EXPECT_EQ(window->GetTimerManager(false)->size(), 0u);
    // Timer messages that name no record of the window are left alone.
    for (WPARAM bogus : {WPARAM(0), WPARAM(1), WPARAM(0xDEADBEEF), reinterpret_cast<WPARAM>(once.get())})
        SendMessageW(window->GetWindowHandle(), WM_TIMER, bogus, 0);
    EXPECT_EQ(once->timers.size(), 1u);
}

TEST_F(WindowRoads, HandlersThatThrowEndAsAnswerZero) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> view = addView(window.get(), {0, 0, 100, 100}, ColorRGBA{1, 0, 0, 1});
    view->onEvent = [] { throw std::runtime_error("handler failed"); };
    EXPECT_EQ(SendMessageW(window->GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)), 0);
    // An int is not a std::exception, so this passes only if the window procedure stops exceptions
    // of other types too.
    window->onEvent = [] { throw 1; };
    EXPECT_EQ(SendMessageW(window->GetWindowHandle(), WM_CHAR, 'x', 0), 0);
    EXPECT_TRUE(IsWindow(window->GetWindowHandle()));
}

TEST_F(WindowRoads, MenuCommandsAreRecorded) {
    CountedRef<TestWindow> window(new TestWindow);
    // For a menu command the low word of wParam is the command id, the high word is 0 and lParam
    // is 0.
    SendMessageW(window->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(42, 0), 0);
    EXPECT_EQ(recorder->commands, (std::vector<unsigned>{42}));
}

TEST_F(WindowRoads, ChildWindowsTakePartInTheTreesCoordinates) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    CountedRef<OS_ViewContainer> container(new OS_ViewContainer(false));
    window->AddChild(container.get());
    container->SetBounds({20, 30, 60, 40});
    container->SetVisible(true);
    EXPECT_EQ(GetAncestor(container->GetWindowHandle(), GA_PARENT), window->GetWindowHandle());
    EXPECT_TRUE(GetWindowLongW(container->GetWindowHandle(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(container->GetIntBounds(true), (RectL{20, 30, 60, 40}));
    const PointT<float> screen = container->LocalToRootPoint({1, 2});
    RECT client{};
    GetClientRect(window->GetWindowHandle(), &client);
    POINT origin{0, 0};
    ClientToScreen(window->GetWindowHandle(), &origin);
    // The local point (1, 2) plus the container's offset (20, 30) gives (21, 32) in the parent's
    // client area. Adding that area's screen origin shows that root coordinates are screen
    // coordinates here.
    EXPECT_EQ(screen, (PointT<float>{float(origin.x + 21), float(origin.y + 32)}));
    // Detached, the container is hidden; attached again it shows where it was.
    window->RemoveChild(container.get());
    EXPECT_FALSE(container->IsVisible());
    window->AddChild(container.get());
    EXPECT_TRUE(container->IsVisible());
    EXPECT_EQ(container->GetIntBounds(true), (RectL{20, 30, 60, 40}));
}

// A drag that keeps what it is handed.
class DragCapture : public InputCapture {
public:
    using InputCapture::InputCapture;
    bool OnMouseEvent(const MouseEvent& event) override {
        kinds.push_back(event.kind);
        return true;
    }
    std::vector<std::int32_t> kinds;
};

TEST_F(WindowRoads, AnActiveCaptureTakesTheMouseUntilTheWindowLosesIt) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> view = addView(window.get(), {0, 0, 100, 100}, ColorRGBA{1, 0, 0, 1});
    HWND handle = window->GetWindowHandle();
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The press was delivered to the view before the capture began; clearing it leaves only what
    // gets past the capture.
    view->mouse.clear();
    CountedRef<DragCapture> drag(new DragCapture(MouseEvent(), view.get()));
    UI_NodeManager::Get()->StartCapture(drag.get());
    EXPECT_EQ(SendMessageW(handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 20)), 0);
    EXPECT_EQ(SendMessageW(handle, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 30)), 0);
    // The right button press is taken as well, although the drag began with the left button down:
    // the capture gets events before hit testing does.
    EXPECT_EQ(drag->kinds, (std::vector<std::int32_t>{kMouseMove, kMousePress}));
    EXPECT_TRUE(movesOf(view->mouse).empty());
    // Losing the Win32 capture cancels the drag.
    SendMessageW(handle, WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
    EXPECT_TRUE(drag->IsCancelled());
}

// A view that sets a cursor of the module's where the pointer is over it.
class CursorView : public FillView {
public:
    CursorView() : FillView({0, 0, 1, 1}) {}
    bool AdjustCursor(UI_Node*, const PointT<float>&, std::uint8_t) override {
        UI_NodeManager::Get()->GetResourceManager()->SetCursor(15);
        return true;
    }
};

TEST_F(WindowRoads, TheCursorIsAskedOfTheNodesInsideTheClientArea) {
    CountedRef<TestWindow> window(new TestWindow({660, 400, 120, 80}));
    addView<CursorView>(window.get(), {0, 0, 60, 80});
    HWND handle = window->GetWindowHandle();
    // WM_SETCURSOR carries no position, so the real pointer has to be moved. The window starts at
    // (660, 400), which puts this point at (10, 10), inside the 60 wide view; x = 750 further down
    // is 90, beside the view but still within the window.
    SetCursorPos(670, 410);
    // Clears the current cursor, so the check cannot pass on one left from before.
    SetCursor(nullptr);
    EXPECT_EQ(SendMessageW(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              0);
    EXPECT_EQ(GetCursor(), LoadCursorW(ToolkitModule(), MAKEINTRESOURCEW(15)));
    // Beside the view a top-level window shows the arrow.
    SetCursorPos(750, 410);
    SendMessageW(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(WindowRoads, ATimersIdIsItsRecordsAddress) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> view = addView(window.get(), {0, 0, 10, 10}, ColorRGBA{1, 0, 0, 1});
    // Ten seconds is long enough that the timer does not fire before the test kills it.
    view->StartTimer(10.0f, 3);
    const auto records = window->GetTimerManager(false)->Records();
    ASSERT_EQ(records.size(), 1u);
    // Windows knows the timer by that id: killing it succeeds once.
    EXPECT_TRUE(KillTimer(window->GetWindowHandle(), reinterpret_cast<UINT_PTR>(records[0])));
    EXPECT_FALSE(KillTimer(window->GetWindowHandle(), reinterpret_cast<UINT_PTR>(records[0])));
}

}  // namespace
