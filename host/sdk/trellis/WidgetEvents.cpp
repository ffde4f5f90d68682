#include "WidgetEvents.h"

#include "GuardedCall.h"
#include "ListScrolling.h"
#include "PanelManager.h"
#include "PanelPainting.h"
#include "WidgetCursors.h"
#include "WidgetTree.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IEventHandler.h"

#include <windowsx.h>

#include <map>
#include <utility>
#include <vector>

namespace trellis {
namespace {

std::uint32_t heldModifiers = 0;

// The window whose message is being handled, and its point; a drag started
// from a handler runs in that window.
HWND handledWindow = nullptr;
TSPoint handledPoint;

// What a panel window remembers between messages: the widget with the focus,
// the one that had the last press and the one under the pointer, all counted.
struct WindowState {
    InterfacePtr<ITSUnknown> focus;
    InterfacePtr<ITSUnknown> pressed;
    InterfacePtr<ITSUnknown> hovered;
};

std::map<HWND, WindowState>& windows() {
    static std::map<HWND, WindowState> states;
    return states;
}

InterfacePtr<ITSUnknown> counted(ITSUnknown* widget) {
    if (widget) widget->AddRef();
    return InterfacePtr<ITSUnknown>(widget);
}

ITSUnknown* parentOf(ITSUnknown* widget) {
    const InterfacePtr<IWidgetParent> place(widget, IWidgetParent::kDefaultIID);
    return place ? place->GetParent() : nullptr;
}

bool shownAndEnabled(ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    return view && view->IsVisible() && view->IsEnabled();
}

// A widget takes events only while it and every widget above it are shown and
// enabled, and only while it is still in the window's tree.
bool reachable(ITSUnknown* root, ITSUnknown* widget) {
    const InterfacePtr<ITSUnknown> rootBoss(root, kBossIID);
    for (ITSUnknown* at = widget; at; at = parentOf(at)) {
        if (!shownAndEnabled(at)) return false;
        const InterfacePtr<ITSUnknown> boss(at, kBossIID);
        if (boss.get() == rootBoss.get()) return true;
    }
    return false;
}

ITSUnknown* deepest(ITSUnknown* widget, double x, double y) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    if (!view || !view->IsVisible() || !view->IsEnabled()) return nullptr;
    const TSRect frame = view->GetFrame();
    if (x < 0 || y < 0 || x >= frame.right - frame.left || y >= frame.bottom - frame.top) return nullptr;
    // Later children lie over earlier ones; a list's scroll bar over its rows.
    const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID);
    if (children && !scrollBarOf(widget).Contains(TSPoint{x, y})) {
        const double scrolled = scrolledBy(widget);
        for (std::int32_t i = children->Length() - 1; i >= 0; --i) {
            ITSUnknown* child = children->GetWidget(i);
            const InterfacePtr<IControlView> childView(child, IControlView::kDefaultIID);
            if (!childView) continue;
            const TSRect childFrame = childView->GetFrame();
            if (ITSUnknown* found = deepest(child, x - childFrame.left, y + scrolled - childFrame.top))
                return found;
        }
    }
    widget->AddRef();
    return widget;
}

// Offers the event to the widget, then to each widget above it that has not
// taken it. The point goes in the window's coordinates and reaches each
// handler in its widget's.
bool deliver(ITSUnknown* widget, WidgetEvent event, const TSPoint& inWindow) {
    for (InterfacePtr<ITSUnknown> at = counted(widget); at; at = counted(parentOf(at.get()))) {
        const InterfacePtr<IEventHandler> handler(at.get(), IEventHandler::kDefaultIID);
        if (!handler) continue;
        const TSPoint origin = originInWindow(at.get());
        event.where = {inWindow.x - origin.x, inWindow.y - origin.y};
        // A handler that throws took the event: its parents never see it.
        if (guardedCall("a widget's event handler", kTrue, [&] { return handler->HandleEvent(event); }))
            return true;
    }
    return false;
}

// The pointer's coming, moving and leaving go to the widget itself alone.
void offerPointer(ITSUnknown* widget, WidgetEventKind kind, const TSPoint& inWindow, std::uint32_t modifiers) {
    const InterfacePtr<IEventHandler> handler(widget, IEventHandler::kDefaultIID);
    if (!handler) return;
    const TSPoint origin = originInWindow(widget);
    WidgetEvent event;
    event.kind = kind;
    event.where = {inWindow.x - origin.x, inWindow.y - origin.y};
    event.modifiers = modifiers;
    guardedCall("a widget's event handler", kTrue, [&] { return handler->HandleEvent(event); });
}

// The widget under the pointer now: the one it left hears so first. A press
// holds the pointer: the pressed widget hears the moves wherever they are.
void trackPointer(WindowState& state, ITSUnknown* root, const TSPoint& inWindow, std::uint32_t modifiers) {
    const InterfacePtr<ITSUnknown> under(widgetAt(root, inWindow.x, inWindow.y));
    const InterfacePtr<ITSUnknown> boss(under.get(), kBossIID);
    // A handler told may close the panel: only references held here are used.
    const InterfacePtr<ITSUnknown> pressed = state.pressed;
    if (boss.get() == state.hovered.get()) {
        if (boss) offerPointer(boss.get(), WidgetEventKind::MouseMove, inWindow, modifiers);
    } else {
        const InterfacePtr<ITSUnknown> left = std::exchange(state.hovered, boss);
        if (left) offerPointer(left.get(), WidgetEventKind::MouseLeave, inWindow, modifiers);
        if (boss) offerPointer(boss.get(), WidgetEventKind::MouseEnter, inWindow, modifiers);
    }
    const InterfacePtr<ITSUnknown> pressedBoss(pressed.get(), kBossIID);
    if (pressedBoss && pressedBoss.get() != boss.get() && reachable(root, pressedBoss.get()))
        offerPointer(pressedBoss.get(), WidgetEventKind::MouseMove, inWindow, modifiers);
}

bool wantsFocus(ITSUnknown* widget) {
    const InterfacePtr<IEventHandler> handler(widget, IEventHandler::kDefaultIID);
    return handler && handler->WantsFocus();
}

void tellFocus(ITSUnknown* widget, bool16 gained) {
    if (const InterfacePtr<IEventHandler> handler(widget, IEventHandler::kDefaultIID); handler)
        guardedCall("a widget's focus change", 0, [&] {
            handler->FocusChanged(gained);
            return 0;
        });
}

void changeFocus(WindowState& state, ITSUnknown* widget) {
    const InterfacePtr<ITSUnknown> boss(widget, kBossIID);
    if (boss.get() == state.focus.get()) return;
    const InterfacePtr<ITSUnknown> old = std::exchange(state.focus, boss);
    // A handler told may close the panel, and its state with it: only the
    // references held here are used from now on.
    if (old) tellFocus(old.get(), kFalse);
    if (boss) tellFocus(boss.get(), kTrue);
}

// The widgets Tab stops at, in tree order.
void collectTabStops(ITSUnknown* widget, std::vector<ITSUnknown*>& stops) {
    if (!shownAndEnabled(widget)) return;
    if (wantsFocus(widget)) stops.push_back(widget);
    const InterfacePtr<IPanelControlData> children(widget, IPanelControlData::kDefaultIID);
    if (!children) return;
    for (std::int32_t i = 0; i < children->Length(); ++i) collectTabStops(children->GetWidget(i), stops);
}

void moveFocus(WindowState& state, ITSUnknown* root, bool backwards) {
    std::vector<ITSUnknown*> stops;
    collectTabStops(root, stops);
    if (stops.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < count; ++i)
        if (stops[static_cast<std::size_t>(i)] == state.focus.get()) at = i;
    std::ptrdiff_t next;
    if (at < 0)
        next = backwards ? count - 1 : 0;
    else
        next = ((backwards ? at - 1 : at + 1) + count) % count;
    changeFocus(state, stops[static_cast<std::size_t>(next)]);
}

std::uint32_t mouseModifiers(WPARAM wParam) {
    std::uint32_t modifiers = heldModifiers;
    if (wParam & MK_SHIFT) modifiers |= kShiftModifier;
    if (wParam & MK_CONTROL) modifiers |= kControlModifier;
    return modifiers;
}

bool mouseMessage(HWND window, ITSUnknown* root, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState& state = windows()[window];
    const TSPoint inWindow{static_cast<double>(GET_X_LPARAM(lParam)),
                           static_cast<double>(GET_Y_LPARAM(lParam))};
    WidgetEvent event;
    event.modifiers = mouseModifiers(wParam);
    // The system moves the pointer to where it presses or releases first.
    trackPointer(state, root, inWindow, event.modifiers);
    if (!IsWindow(window)) return true;
    if (message == WM_LBUTTONUP) {
        // The release belongs to the press, wherever the mouse is now.
        const InterfacePtr<ITSUnknown> pressed = std::exchange(state.pressed, {});
        if (!pressed || !reachable(root, pressed.get())) return true;
        event.kind = WidgetEventKind::ButtonUp;
        deliver(pressed.get(), event, inWindow);
        return true;
    }
    const InterfacePtr<ITSUnknown> target(widgetAt(root, inWindow.x, inWindow.y));
    state.pressed = target;
    if (!target) return true;
    if (wantsFocus(target.get())) changeFocus(state, target.get());
    event.kind = message == WM_LBUTTONDBLCLK ? WidgetEventKind::DoubleClick : WidgetEventKind::ButtonDown;
    deliver(target.get(), event, inWindow);
    return true;
}

// A right press goes to the widget under the pointer and up, as a left one
// does, but leaves the left button's press and the focus as they were.
bool rightButtonMessage(HWND window, ITSUnknown* root, WPARAM wParam, LPARAM lParam) {
    const TSPoint inWindow{static_cast<double>(GET_X_LPARAM(lParam)),
                           static_cast<double>(GET_Y_LPARAM(lParam))};
    WidgetEvent event;
    event.kind = WidgetEventKind::RightButtonDown;
    event.modifiers = mouseModifiers(wParam);
    trackPointer(windows()[window], root, inWindow, event.modifiers);
    if (!IsWindow(window)) return true;
    const InterfacePtr<ITSUnknown> target(widgetAt(root, inWindow.x, inWindow.y));
    if (target) deliver(target.get(), event, inWindow);
    return true;
}

// The system sends the wheel to the window with the focus, the point on the
// screen; the widget under the pointer and those above it are offered it.
bool wheelMessage(HWND window, ITSUnknown* root, WPARAM wParam, LPARAM lParam) {
    POINT onScreen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(window, &onScreen);
    const TSPoint inWindow{static_cast<double>(onScreen.x), static_cast<double>(onScreen.y)};
    const InterfacePtr<ITSUnknown> target(widgetAt(root, inWindow.x, inWindow.y));
    if (!target) return true;
    WidgetEvent event;
    event.kind = WidgetEventKind::Wheel;
    event.modifiers = mouseModifiers(GET_KEYSTATE_WPARAM(wParam));
    event.wheel = GET_WHEEL_DELTA_WPARAM(wParam);
    deliver(target.get(), event, inWindow);
    return true;
}

bool keyMessage(HWND window, ITSUnknown* root, UINT message, WPARAM wParam) {
    WindowState& state = windows()[window];
    if (message == WM_KEYDOWN && wParam == VK_TAB) {
        moveFocus(state, root, (heldModifiers & kShiftModifier) != 0);
        return true;
    }
    if (message == WM_CHAR && wParam == L'\t') return true;
    InterfacePtr<ITSUnknown> target = state.focus;
    if (target && !reachable(root, target.get())) {
        target.reset();
        changeFocus(state, nullptr);
    }
    if (!target) target = counted(root);
    WidgetEvent event;
    event.kind = message == WM_CHAR ? WidgetEventKind::Character : WidgetEventKind::KeyDown;
    event.key = static_cast<std::uint32_t>(wParam);
    event.modifiers = heldModifiers;
    deliver(target.get(), event, {});
    return true;
}

bool dispatchWidgetMessage(HWND window, ITSUnknown* root, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!root) return false;
    // A handler may close the panel: the tree stays alive until the event is done.
    const InterfacePtr<ITSUnknown> held = counted(root);
    // A drag's loop dispatches messages of its own: the outer message's
    // window and point come back when it ends.
    const HWND outerWindow = std::exchange(handledWindow, window);
    const TSPoint outerPoint = std::exchange(
        handledPoint, TSPoint{static_cast<double>(GET_X_LPARAM(lParam)), static_cast<double>(GET_Y_LPARAM(lParam))});
    struct Restore {
        HWND window;
        TSPoint point;
        ~Restore() {
            handledWindow = window;
            handledPoint = point;
        }
    } restore{outerWindow, outerPoint};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return mouseMessage(window, root, message, wParam, lParam);
    case WM_RBUTTONDOWN:
        return rightButtonMessage(window, root, wParam, lParam);
    case WM_RBUTTONUP:
        return true;
    case WM_KEYDOWN:
    case WM_CHAR:
        return keyMessage(window, root, message, wParam);
    case WM_MOUSEWHEEL:
        return wheelMessage(window, root, wParam, lParam);
    case WM_MOUSEMOVE:
        trackPointer(windows()[window], root,
                     {static_cast<double>(GET_X_LPARAM(lParam)), static_cast<double>(GET_Y_LPARAM(lParam))},
                     mouseModifiers(wParam));
        if (IsWindow(window))
            updateCursor(root, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), mouseModifiers(wParam));
        return true;
    }
    return false;
}

constexpr const wchar_t* kPanelProcedureProperty = L"TrellisPanelProcedure";

// The panel window's own procedure paints it; this one, put in front of it,
// gives its widgets their events.
LRESULT CALLBACK widgetEventProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto panelProcedure = reinterpret_cast<WNDPROC>(GetPropW(window, kPanelProcedureProperty));
    if (message == WM_NCDESTROY) {
        forgetWindow(window);
        RemovePropW(window, kPanelProcedureProperty);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(panelProcedure));
    } else if (message == WM_PAINT || message == WM_PRINTCLIENT) {
        // The panel paints its face; its widgets are drawn over it.
        const LRESULT painted = CallWindowProcW(panelProcedure, window, message, wParam, lParam);
        const InterfacePtr<ITSUnknown> view(panelViewOfWindow(window));
        RECT client{};
        GetClientRect(window, &client);
        HDC dc = message == WM_PAINT ? GetDC(window) : reinterpret_cast<HDC>(wParam);
        paintPanel(dc, view.get(), client.right, client.bottom);
        if (message == WM_PAINT) ReleaseDC(window, dc);
        return painted;
    } else {
        const InterfacePtr<ITSUnknown> view(panelViewOfWindow(window));
        if (dispatchWidgetMessage(window, view.get(), message, wParam, lParam)) return 0;
    }
    return CallWindowProcW(panelProcedure, window, message, wParam, lParam);
}

}  // namespace

void routeWidgetEvents(HWND window) {
    if (!IsWindow(window) || GetPropW(window, kPanelProcedureProperty)) return;
    const LONG_PTR panelProcedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
    SetPropW(window, kPanelProcedureProperty, reinterpret_cast<HANDLE>(panelProcedure));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(widgetEventProcedure));
}

ITSUnknown* widgetAt(ITSUnknown* root, double x, double y) { return root ? deepest(root, x, y) : nullptr; }

TSPoint originInWindow(ITSUnknown* widget) {
    TSPoint origin;
    for (ITSUnknown* at = widget; at && parentOf(at); at = parentOf(at)) {
        const InterfacePtr<IControlView> view(at, IControlView::kDefaultIID);
        if (!view) continue;
        origin.x += view->GetFrame().left;
        origin.y += view->GetFrame().top - scrolledBy(parentOf(at));
    }
    return origin;
}

ITSUnknown* focusedWidget(HWND window) {
    const auto found = windows().find(window);
    return found == windows().end() ? nullptr : counted(found->second.focus.get()).forget();
}

void setFocusedWidget(HWND window, ITSUnknown* widget) { changeFocus(windows()[window], widget); }

bool hasFocus(ITSUnknown* widget) {
    const InterfacePtr<ITSUnknown> boss(widget, kBossIID);
    if (!boss) return false;
    for (const auto& [window, state] : windows())
        if (state.focus.get() == boss.get()) return true;
    return false;
}

void forgetWindow(HWND window) {
    const auto found = windows().find(window);
    if (found == windows().end()) return;
    const WindowState state = std::move(found->second);
    windows().erase(found);
}

void setHeldModifiers(std::uint32_t modifiers) { heldModifiers = modifiers; }

std::uint32_t heldModifiersNow() { return heldModifiers; }

HWND eventWindow() { return handledWindow; }

TSPoint eventPointInWindow() { return handledPoint; }

}  // namespace trellis
