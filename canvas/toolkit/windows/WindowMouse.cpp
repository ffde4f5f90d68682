/*
 * Turns Win32 mouse messages into MouseEvents and carries them through the node tree.
 * HandleMouseMessage works out receiver, position, buttons and click count; WM_MOUSELEAVE and
 * outdated moves end there. The rest go to dispatchMouseEvent, which tells the recorder, then
 * tries an active capture, the receiver's own tree and at last its ancestors. True means that the
 * message was taken.
 */
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_Window.h"

#include <windowsx.h>

namespace zelui::ui {

namespace {

// Only the three button flags are carried over; MK_SHIFT and MK_CONTROL in the same word are
// dropped.
std::int32_t heldButtons(WPARAM keys) {
    std::int32_t buttons = 0;
    if (keys & MK_LBUTTON) buttons |= kButtonLeft;
    if (keys & MK_MBUTTON) buttons |= kButtonMiddle;
    if (keys & MK_RBUTTON) buttons |= kButtonRight;
    return buttons;
}

struct ButtonMessage {
    UINT message;
    std::int32_t button;
    std::int32_t kind;
    std::int32_t proposedCount;
};

// Windows sends the second press of a double click as a DBLCLK message in place of the DOWN one,
// hence a press with a proposed count of 2. Its release is an ordinary UP message with 1.
constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, kButtonLeft, kMousePress, 1},     {WM_LBUTTONUP, kButtonLeft, kMouseRelease, 1},
    {WM_LBUTTONDBLCLK, kButtonLeft, kMousePress, 2},   {WM_RBUTTONDOWN, kButtonRight, kMousePress, 1},
    {WM_RBUTTONUP, kButtonRight, kMouseRelease, 1},    {WM_RBUTTONDBLCLK, kButtonRight, kMousePress, 2},
    {WM_MBUTTONDOWN, kButtonMiddle, kMousePress, 1},   {WM_MBUTTONUP, kButtonMiddle, kMouseRelease, 1},
    {WM_MBUTTONDBLCLK, kButtonMiddle, kMousePress, 2},
};

PointT<float> toFloat(POINT p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

bool OS_Window::HandleMouseMessage(OS_Event& event) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    // The signed macros matter while the mouse is captured: 5 pixels left of the window is -5,
    // which LOWORD would read as 65531.
    PointT<float> position{static_cast<float>(GET_X_LPARAM(event.lParam)),
                           static_cast<float>(GET_Y_LPARAM(event.lParam))};
    const std::uint8_t modifiers = ReadModifiers();
    CountedRef<OS_Window> receiver(this);
    std::int32_t kind = 0, buttons = 0, proposedCount = 0, wheelSteps = 0;
    bool skipOSWindows = true;

    if (event.message == WM_MOUSEMOVE) {
        buttons = heldButtons(event.wParam);
        const MouseEvent hover(position, buttons, kMouseHoverUpdate, 0, modifiers, event, 0);
        // A leave request is used up by the WM_MOUSELEAVE it brings, so it is renewed with each
        // move.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, HOVER_DEFAULT};
        TrackMouseEvent(&track);
        if (manager) manager->UpdateHoverAt(this, hover);
        // Moves are coalesced: only the last of those queued reaches the nodes.
        MSG queued;
        // The newer move stays queued and arrives as a message of its own. The hover above is
        // updated even for a skipped move. A null window_ is ruled out first, because PeekMessageW
        // would then look at all the thread's windows.
        if (window_ && PeekMessageW(&queued, window_, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)) return false;
        kind = kMouseMove;
    } else if (event.message == WM_MOUSEWHEEL) {
        kind = kMouseWheel;
        buttons = heldButtons(LOWORD(event.wParam));
        wheelSteps = WheelStepsOf(event.wParam);
        skipOSWindows = false;
        // Unlike the other mouse messages the wheel comes with screen coordinates, and Windows
        // usually sends it to the focus window. The enabled toolkit window under the cursor takes
        // it over; without one this window stays the receiver. The position is then mapped again
        // for whichever it is.
        const POINT screen{GET_X_LPARAM(event.lParam), GET_Y_LPARAM(event.lParam)};
        OS_Window* under = FindOSWindowAtPoint(screen);
        if (under && under->window_ && IsWindowEnabled(under->window_)) receiver = under;
        position = receiver->RootToLocalPoint(toFloat(screen));
    } else if (event.message == WM_MOUSELEAVE) {
        if (!manager) return true;
        POINT cursor{};
        GetCursorPos(&cursor);
        // The message carries no position, so the cursor is asked. If it is now over a toolkit
        // window of this thread the hover moves there in that window's coordinates; otherwise the
        // hover is cleared with the position still in screen coordinates.
        MouseEvent hover(toFloat(cursor), 0, kMouseHoverUpdate, 0, modifiers, event, 0);
        if (CountedRef<OS_Window> under{FindOSWindowAtPoint(cursor)}) {
            hover.position = under->RootToLocalPoint(toFloat(cursor));
            manager->UpdateHoverAt(under.get(), hover);
        } else {
            manager->ClearHoverBelow(hover, this);
        }
        return true;
    } else {
        const ButtonMessage* found = nullptr;
        for (const ButtonMessage& candidate : kButtonMessages)
            if (candidate.message == event.message) found = &candidate;
        if (!found) return false;
        buttons = found->button;
        kind = found->kind;
        proposedCount = found->proposedCount;
    }

    // The cast drops the fraction, so 12.7 counts as pixel 12. The count is kept by the receiver,
    // which for the wheel may be another window than this one.
    const zelcore::geom::PointT<long> pixel{static_cast<long>(position.x), static_cast<long>(position.y)};
    const std::int32_t clicks =
        receiver->clicks_.Count(kind, buttons, pixel, proposedCount, CaptureTimestamp());
    const MouseEvent mouse(position, buttons, kind, clicks, modifiers, event, wheelSteps);
    return dispatchMouseEvent(receiver.get(), mouse, skipOSWindows);
}

bool OS_Window::dispatchMouseEvent(OS_Window* receiver, const MouseEvent& event, bool skipOSWindows) {
    // Handlers further down may let go of the receiver, which is still needed for the walk up its
    // ancestors.
    CountedRef<OS_Window> held(receiver);
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (ActionRecorder* recorder = GetActionRecorder()) recorder->RecordMouseEvent(receiver, event);
    if (manager && event.kind == kMouseMove) manager->SetMouseNode(receiver);
    // An active capture ends the dispatch whatever the capturing side makes of the event; neither
    // the tree nor the ancestors see it.
    if (manager && manager->GetActiveCaptureFor(nullptr)) {
        manager->CaptureMouseEvent(receiver, event);
        return true;
    }
    if (RouteMouseEvent(receiver, event, event.position, skipOSWindows)) return true;
    // Nobody in the window's tree took it: the window's ancestors are asked, with the
    // deepest node under the point as the target.
    PointT<float> point = event.position;
    PointT<float> inChild = point;
    const ChildHit hit = receiver->FindChildAt(true, skipOSWindows, inChild);
    CountedRef<UI_Node> target(hit.found ? hit.Deepest() : receiver);
    CountedRef<UI_Node> current(receiver);
    // The point is mapped one level per turn, so each parent gets it in its own coordinates: for a
    // child shifted by 100, 50 the point 10, 10 becomes 110, 60. The target stays the same all the
    // way up.
    while (CountedRef<UI_Node> parent{current->GetParentNode()}) {
        point = current->GetTransformToParent().Map(point);
        if (DeliverMouseEvent(parent.get(), event, target.get(), point)) return true;
        current = parent;
    }
    return false;
}

}  // namespace zelui::ui
