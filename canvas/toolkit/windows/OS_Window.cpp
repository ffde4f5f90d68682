/*
 * Ties a node of the toolkit's tree to a Win32 window. A window is either created with the node as
 * its creation parameter or adopted by SubclassHWND. AttachHWND records the handle and the links
 * from it back to the node; DetachHWND undoes this and gives the handle away undestroyed. Events
 * enter at HandleOSEvent and may end in the default processing, while SyncParentHWND carries
 * changes of the node tree over to the window tree. window_ is null while nothing is attached,
 * which is why so many methods test it first.
 */
#include "canvas_windows/OS_Window.h"

#include "WindowProperty.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_nodes/UI_SubView.h"
#include "canvas_windows/OS_NodeTimerData.h"
#include "canvas_windows/WindowClass.h"

#include <cmath>

namespace zelui::ui {

namespace {

// RECT holds edges and RectL a size: the edges 100, 100, 420, 300 become the position 100, 100
// with the size 320 by 200.
RectL toRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Puts a value back when the scope ends, also when a call throws.
template <typename T>
class Restorer {
public:
    // saved_ takes the old value in the initialiser list, before the body overwrites it.
    Restorer(T& value, T replacement) : value_(value), saved_(value) { value_ = replacement; }
    ~Restorer() { value_ = saved_; }
    Restorer(const Restorer&) = delete;
    Restorer& operator=(const Restorer&) = delete;

private:
    T& value_;
    T saved_;
};

}  // namespace

OS_Window::OS_Window() : timerManager_(this, std::make_unique<OS_NodeTimerFactory>(this)) {}

OS_Window::~OS_Window() {
    UnregisterAttachedWindow(this);
    // Timers and children go while the handle is still attached. The window is detached before it
    // is destroyed, so the messages of its destruction no longer find this half-destroyed node
    // through the registries or the property.
    StopAllTimers();
    RemoveAllChildren();
    if (!window_) return;
    HWND window = DetachHWND();
    DestroyWindow(window);
}

RectL OS_Window::clientRect() const {
    RECT client{};
    if (window_) GetClientRect(window_, &client);
    return toRect(client);
}

ScaleOffsetMatrix OS_Window::GetTransformToParent() {
    UI_Node* parent = GetParentNode();
    if (dynamic_cast<UI_SubView*>(parent)) return ScaleOffsetMatrix(true);
    auto* parentWindow = dynamic_cast<OS_Window*>(parent);
    // The client area's corner 0, 0 is mapped into the parent window's client area, or to the
    // screen when the parent node is no OS_Window. The result is a pure offset with scale 1.
    POINT origin{0, 0};
    MapWindowPoints(window_, parentWindow ? parentWindow->window_ : HWND_DESKTOP, &origin, 1);
    return {static_cast<float>(origin.x), static_cast<float>(origin.y), 1.0f, 1.0f};
}

// The size is the client area's in both cases; inParent only moves the origin from 0, 0 to the
// place of the client area in the parent window.
RectL OS_Window::GetIntBounds(bool inParent) {
    RectL bounds = clientRect();
    if (!inParent || !window_) return bounds;
    POINT origin{0, 0};
    MapWindowPoints(window_, GetAncestor(window_, GA_PARENT), &origin, 1);
    bounds.x = origin.x;
    bounds.y = origin.y;
    return bounds;
}

RectF OS_Window::GetBounds(bool inParent) { return zelcore::geom::ToFloatRect(GetIntBounds(inParent)); }

// Layouts place a view many times over at the same place: a window already
// there is left alone. Moving it there would change nothing (no size or move
// message follows), but under Wine it costs several round trips to the window
// server, which made a canvas of a thousand views slow to make.
bool OS_Window::placedAt(const RectL& bounds) const {
    RECT r{};
    // A minimized window reports a stand-by place off the screen, so it never counts as placed.
    if (!window_ || IsIconic(window_) || !::GetWindowRect(window_, &r)) return false;
    // Both corners go from screen to parent coordinates, which SetWindowPos takes for a child. For
    // a top-level window the parent is the desktop.
    MapWindowPoints(HWND_DESKTOP, GetAncestor(window_, GA_PARENT), reinterpret_cast<POINT*>(&r), 2);
    return r.left == bounds.x && r.top == bounds.y && r.right - r.left == bounds.width &&
           r.bottom - r.top == bounds.height;
}

void OS_Window::SetIntBounds(const RectL& bounds) {
    if (placedAt(bounds)) return;
    SetWindowPos(window_, nullptr, bounds.x, bounds.y, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void OS_Window::SetBounds(const RectF& bounds) {
    SetIntBounds(zelcore::geom::ToLongRect(bounds, zelcore::geom::RectRounding::Nearest));
}

void OS_Window::SetVisible(bool visible) {
    // Returning on an unchanged state spares the subtree a notification without a cause.
    if (!window_ || IsVisible() == visible) return;
    ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
    NotifySubtree(kNotifyVisibility);
}

// Reads the window's own style bit. IsWindowVisible would also ask the parent windows; here
// IsShown does that, through the node tree.
bool OS_Window::IsVisible() {
    if (!window_) return false;
    WINDOWINFO info{};
    info.cbSize = sizeof info;
    return GetWindowInfo(window_, &info) && (info.dwStyle & WS_VISIBLE) != 0;
}

bool OS_Window::IsShown() {
    UI_Node* parent = GetParentNode();
    return IsVisible() && (!parent || parent->IsShown());
}

void OS_Window::Invalidate(const RectL* local) {
    if (!window_) return;
    if (!local) {
        InvalidateRect(window_, nullptr, FALSE);
        return;
    }
    const RECT r{local->x, local->y, local->right(), local->bottom()};
    InvalidateRect(window_, &r, FALSE);
}

void OS_Window::Update(bool now) {
    if (now && window_) UpdateWindow(window_);
}

void OS_Window::SetOpacity(float opacity) {
    // Written so that NaN is refused along with values outside 0 to 1.
    if (!(opacity >= 0.0f && opacity <= 1.0f) || !window_) return;
    const LONG style = GetWindowLongW(window_, GWL_EXSTYLE);
    if (opacity < 1.0f) {
        SetWindowLongW(window_, GWL_EXSTYLE, style | WS_EX_LAYERED | WS_EX_TRANSPARENT);
        // An opacity of 0.5 gives 127.5, which is rounded to an alpha of 128.
        SetLayeredWindowAttributes(window_, 0, static_cast<BYTE>(std::lround(opacity * 255.0f)), LWA_ALPHA);
        return;
    }
    // At full opacity both bits go again; together they let mouse clicks fall through to the
    // windows below.
    SetWindowLongW(window_, GWL_EXSTYLE, style & ~(WS_EX_LAYERED | WS_EX_TRANSPARENT));
}

void OS_Window::SetParentContainer(UI_Container* parent) {
    if (!parent && window_) {
        // The visibility is read before hiding, so that the next attachment can show the window
        // again. A window that was already hidden stays hidden then.
        wasVisibleBeforeDetach_ = IsVisible();
        if (wasVisibleBeforeDetach_) ShowWindow(window_, SW_HIDE);
    }
    UI_Node::SetParentContainer(parent);
    if (parent && wasVisibleBeforeDetach_ && window_) {
        // Cleared at once, so one detachment leads to one showing at most.
        wasVisibleBeforeDetach_ = false;
        ShowWindow(window_, SW_SHOWNA);
    }
    SyncParentHWND();
}

void OS_Window::CaptureMouse() { SetCapture(window_); }

void OS_Window::ReleaseMouse() {
    // A capture held by another window is left alone.
    if (window_ && GetCapture() == window_) ReleaseCapture();
}

void OS_Window::OnEnabledChanged() {
    if (window_) EnableWindow(window_, !IsDisabled());
    Invalidate(nullptr);
}

void OS_Window::HandleOSEvent(OS_Event& event) {
    // A true result means that the event still wants the default processing.
    if (!ProcessOSEvent(event)) return;
    RunDefaultProcessing(event);
}

void OS_Window::RunDefaultProcessing(OS_Event& event) {
    // The handler replaces DefWindowProcW altogether and must set the event's result itself.
    if (defaultHandler_) {
        defaultHandler_(event);
        return;
    }
    event.result = DefWindowProcW(event.window, event.message, event.wParam, event.lParam);
}

void OS_Window::OnFocusIn() {
    if (IsVisible()) SetFocus(window_);
}

// The manager is a member and exists as long as the node, so neither the getter nor the finder has
// anything to create and both ignore their argument.
UI_NodeTimerManager* OS_Window::GetTimerManager(bool) { return &timerManager_; }
UI_NodeTimerManager* OS_Window::FindTimerManager(bool) { return &timerManager_; }

HWND OS_Window::GetHWND(bool) { return window_; }

HMENU OS_Window::GetMenu() { return window_ ? ::GetMenu(window_) : nullptr; }

void OS_Window::SetTitle(const std::u16string& title) {
    SetWindowTextW(window_, reinterpret_cast<LPCWSTR>(title.c_str()));
}

bool OS_Window::IsMinimized() { return window_ && IsIconic(window_); }

void OS_Window::SetMinimized(bool minimized) {
    ShowWindow(window_, minimized ? SW_SHOWMINIMIZED : SW_RESTORE);
}

RectL OS_Window::GetWindowRect() {
    RECT r{};
    if (window_) ::GetWindowRect(window_, &r);
    return toRect(r);
}

void OS_Window::SetWindowRect(const RectL& rect) {
    // SetWindowPos and SetWindowPlacement send messages before they return. Code reached by them
    // can see the requested rectangle and the nesting count; both go back to their old values on
    // every way out.
    ScopedCounter nesting(&setRectNesting_);
    Restorer<RectL> requested(requestedRect_, rect);
    if (!window_) return;
    const bool toolWindow = (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    // A maximized window is restored by way of its placement, with the new rectangle as its normal
    // position, so that it does not first return to the old one.
    if (!toolWindow && IsZoomed(window_)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(window_, &placement);
        placement.showCmd = SW_RESTORE;
        placement.rcNormalPosition = {rect.x, rect.y, rect.right(), rect.bottom()};
        SetWindowPlacement(window_, &placement);
        // For windows other than tool windows the normal position counts from the work area, so a
        // taskbar at the top or left shifts the result. SetWindowPos below then corrects it.
        if (GetWindowRect() == rect) return;
    }
    SetWindowPos(window_, nullptr, rect.x, rect.y, rect.width, rect.height,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER);
}

void OS_Window::SetWindowPosition(const zelcore::geom::PointT<long>& position) {
    SetWindowPos(window_, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OS_Window::Activate() {
    if (IsVisible()) SetActiveWindow(window_);
}

void OS_Window::AttachHWND(HWND window) {
    window_ = window;
    RegisterAttachedWindow(this);
    RegisterAttachedHandle(window, this);
    SetPropW(window, kWindowProperty, this);
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom edges are the width and height.
    lastClientSize_ = {client.right, client.bottom};
}

HWND OS_Window::DetachHWND() {
    // The member is cleared first and the caller becomes responsible for the handle. A second call
    // finds null and returns null.
    HWND window = std::exchange(window_, nullptr);
    UnregisterAttachedWindow(this);
    if (!window) return nullptr;
    UnregisterAttachedHandle(window, this);
    RemovePropW(window, kWindowProperty);
    // An adopted window gets its own procedure back, so it still works without us.
    if (previousProcedure_) {
        // The setter must match the window's character set, because the A and W forms also decide
        // whether the window counts as ANSI or Unicode.
        if (IsWindowUnicode(window))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
        else
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure_));
        previousProcedure_ = nullptr;
    }
    return window;
}

void OS_Window::CreateOSWindow(const std::u16string& title, HWND parent, const RectL& rect, DWORD style,
                               DWORD extendedStyle) {
    CreateOSWindowOfClass(kToolkitWindowClass, title, parent, rect, style, extendedStyle);
}

void OS_Window::CreateOSWindowOfClass(const wchar_t* windowClass, const std::u16string& title, HWND parent,
                                      const RectL& rect, DWORD style, DWORD extendedStyle) {
    // The last argument reaches the window procedure as an untyped pointer with the creation
    // messages. The cast settles which type it must be read back as, whatever class derives from
    // this one.
    CreateWindowExW(extendedStyle, windowClass, reinterpret_cast<LPCWSTR>(title.c_str()), style, rect.x,
                    rect.y, rect.width, rect.height, parent, nullptr, ToolkitModule(),
                    static_cast<OS_Window*>(this));
}

WNDPROC OS_Window::SubclassHWND(HWND window) {
    // Attached before the procedure is exchanged, so the first message that reaches WindowProc
    // already finds the node.
    AttachHWND(window);
    const auto procedure = reinterpret_cast<LONG_PTR>(&OS_Window::WindowProc);
    previousProcedure_ = reinterpret_cast<WNDPROC>(IsWindowUnicode(window)
                                                       ? SetWindowLongPtrW(window, GWLP_WNDPROC, procedure)
                                                       : SetWindowLongPtrA(window, GWLP_WNDPROC, procedure));
    // A handler set before the call is kept. The one made here looks at previousProcedure_ for
    // each event, so it falls back to DefWindowProcW once DetachHWND has cleared that.
    if (!defaultHandler_) {
        defaultHandler_ = [this](OS_Event& event) {
            event.result = previousProcedure_
                               ? CallWindowProcW(previousProcedure_, event.window, event.message,
                                                 event.wParam, event.lParam)
                               : DefWindowProcW(event.window, event.message, event.wParam, event.lParam);
        };
    }
    return previousProcedure_;
}

void OS_Window::SyncParentHWND() {
    if (!window_) return;
    auto* enclosing = dynamic_cast<OS_Window*>(GetEnclosingOSWindow());
    HWND parent = enclosing ? enclosing->window_ : nullptr;
    HWND current = GetAncestor(window_, GA_PARENT);
    // GetAncestor names the desktop as the parent of a top-level window, so no enclosing window is
    // compared as the desktop. SetParent runs only on a real change.
    if (current == (parent ? parent : GetDesktopWindow())) return;
    SetParent(window_, parent);
}

void OS_Window::MakeChildStyle() {
    if (!window_) return;
    // Without an enclosing window there is no parent to be a child of, so the window is hidden and
    // keeps its style.
    if (!GetEnclosingOSWindow()) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    constexpr LONG kTopLevelBits = WS_POPUP | WS_CHILD | WS_BORDER | WS_DLGFRAME;
    const LONG style = GetWindowLongW(window_, GWL_STYLE);
    // WS_POPUP and WS_CHILD exclude each other, so the whole group is cleared before WS_CHILD is
    // set.
    SetWindowLongW(window_, GWL_STYLE, (style & ~kTopLevelBits) | WS_CHILD);
}

}  // namespace zelui::ui
