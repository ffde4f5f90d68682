/*
 * Receives the messages of toolkit windows and turns them into calls on their nodes. WindowProc
 * keeps exceptions in; dispatchMessage finds the node, or attaches it on WM_NCCREATE, keeps it
 * alive, lets it handle the event and then does the printing of children and the steps of
 * destruction. ProcessOSEvent chooses by message and returns false for those it has finished with.
 * Minimizing is tracked across several messages through minimized_, minimizedClientSize_ and
 * lastClientSize_.
 */
#include "ChildWindowPrinting.h"
#include "canvas_core/ErrorManager.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_Window.h"

#include <windowsx.h>

namespace zelui::ui {

namespace {

// A node still being made has no reference yet: holding one would free it, and so
// would any handler that holds and lets go of it, in the middle of its constructor.
// Until the message is done its storage is not owned by its references.
class ConstructionGuard {
public:
    // A node already marked as never deleted is passed over, so the destructor clears only a mark
    // that was set here.
    explicit ConstructionGuard(OS_Window* node)
        : node_(node->refCount() == 0 && !node->isDying() && !node->isNeverDelete() ? node : nullptr) {
        if (node_) node_->setNeverDelete(true);
    }
    ~ConstructionGuard() {
        if (node_) node_->setNeverDelete(false);
    }
    ConstructionGuard(const ConstructionGuard&) = delete;
    ConstructionGuard& operator=(const ConstructionGuard&) = delete;

private:
    OS_Window* node_;
};

LRESULT dispatchMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    OS_Window* node = nullptr;
    if (message == WM_NCCREATE) {
        // The node travels as the last argument of CreateWindowExW and is bound here. Messages the
        // system sends before this one find no node and get the default treatment.
        node = static_cast<OS_Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Answering WM_NCCREATE with 0 makes the creation fail.
        if (!node) return 0;
        node->AttachHWND(hwnd);
    } else {
        node = OS_Window::FindOSWindow(hwnd);
    }
    if (!node) return DefWindowProcW(hwnd, message, wParam, lParam);
    ConstructionGuard constructing(node);
    // Keeps the node until the message is done, even if a handler drops all other references. A
    // count of 0 is not raised, since the release would bring it back to 0 and free the node.
    CountedRef<OS_Window> held(node->refCount() > 0 ? node : nullptr);
    if (message == WM_CLOSE) {
        // The container may refuse to give up the node, and then the window stays open. The focus
        // has been taken away by then in either case.
        if (UI_Container* container = node->GetParentContainer()) {
            SetFocus(nullptr);
            if (!container->RemoveChild(node)) return 0;
        }
    }
    OS_Event event(hwnd, message, wParam, lParam);
    node->HandleOSEvent(event);
    // After the window's own printing, default or not, so its children show over it.
    if ((message == WM_PRINT || message == WM_PRINTCLIENT) &&
        !((lParam & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)))
        PrintChildWindows(hwnd, reinterpret_cast<HDC>(wParam), lParam);
    if (message == WM_DESTROY) {
        node->OnDestroy();
    } else if (message == WM_NCDESTROY) {
        // WM_NCDESTROY is the last message a window gets. The handle is detached before
        // OnNCDestroy, which therefore finds the node without a window.
        node->DetachHWND();
        node->OnNCDestroy();
    }
    return event.result;
}

}  // namespace

LRESULT CALLBACK OS_Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The lambda itself returns 0, so another number can only come from RunGuarded; the result is
    // then replaced by 0.
    auto handle = [&]() -> int {
        result = dispatchMessage(window, message, wParam, lParam);
        return 0;
    };
    // No exception may leave a window procedure: it would cross the system's frames.
    if (!zelcore::config::has_error_manager()) {
        try {
            handle();
        } catch (...) {
            result = 0;
        }
        return result;
    }
    if (zelcore::config::get_error_manager().RunGuarded(handle) != 0) result = 0;
    return result;
}

bool OS_Window::ProcessOSEvent(OS_Event& event) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    // For messages that end here: the system gets 0 and false goes back to the caller.
    auto handled = [&event] {
        event.result = 0;
        return false;
    };
    switch (event.message) {
    case WM_SIZE:
        handleSize(event);
        event.result = 0;
        return true;
    case WM_ACTIVATE: {
        const WORD activation = LOWORD(event.wParam);
        // Activation by a mouse click is reported as 1, by other means as 0.
        OnActivate(activation == WA_INACTIVE ? kActivationDeactivated : activation == WA_CLICKACTIVE ? 1 : 0);
        // The default processing gives the window the Win32 focus, so it has to run before the
        // focus node takes it; the other way round it would take the focus back.
        RunDefaultProcessing(event);
        UI_Node* focus = manager ? manager->FocusNode() : nullptr;
        // The Win32 focus follows the toolkit focus into the window.
        if (focus && focus != this && focus->IsDescendantOf(this)) CountedRef<UI_Node>(focus)->TakeFocus();
        return false;
    }
    case WM_SETFOCUS:
        TakeFocusUnlessWithin();
        return true;
    case WM_KILLFOCUS: {
        // A focusNesting above 0 keeps this message, and EN_KILLFOCUS in handleCommand, from
        // moving the toolkit focus.
        if (manager && manager->focusNesting > 0) return true;
        // This is the window gaining the focus, and it may be null. Only a toolkit window of this
        // thread yields a node to take the focus; in the other cases the focus is released.
        HWND gaining = reinterpret_cast<HWND>(event.wParam);
        OS_Window* gainer = IsToolkitWindow(gaining) ? FindOSWindow(gaining) : nullptr;
        if (gainer)
            CountedRef<OS_Window>(gainer)->TakeFocus();
        else
            ReleaseFocus();
        return true;
    }
    case WM_PAINT:
        return PaintWindow() ? handled() : true;
    case WM_ERASEBKGND:
        return IsToolkitPainted() ? handled() : true;
    case WM_ACTIVATEAPP:
        RunDefaultProcessing(event);
        if (manager) manager->SetApplicationActive(event.wParam != 0);
        return false;
    case WM_SETCURSOR:
        return handleSetCursor() ? handled() : true;
    case WM_MOUSEACTIVATE:
        return OnMouseActivate() ? handled() : true;
    case WM_GETMINMAXINFO:
        // While setRectNesting_ is above 0 the requested size becomes the minimum, so the system's
        // own minimum cannot enlarge a window of, say, 60 by 40.
        if (setRectNesting_ <= 0) return true;
        reinterpret_cast<MINMAXINFO*>(event.lParam)->ptMinTrackSize = {requestedRect_.width,
                                                                       requestedRect_.height};
        return handled();
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return HandleKeyMessage(event) ? handled() : true;
    case WM_COMMAND:
        handleCommand(event);
        return true;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself: 0xF022 still means SC_MINIMIZE,
        // 0xF020. The client size is noted now, while the window still has it.
        if ((event.wParam & 0xFFF0) == SC_MINIMIZE) {
            const RectL client = clientRect();
            minimizedClientSize_ = {client.width, client.height};
        }
        return true;
    case WM_TIMER:
        // The id is only compared with the records this window knows, never followed.
        return DispatchNodeTimer(this, reinterpret_cast<UI_NodeTimerData*>(event.wParam)) ? handled() : true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE:
        return HandleMouseMessage(event) ? handled() : true;
    case WM_CAPTURECHANGED:
        if (manager) manager->EndCapture(true);
        return true;
    case WM_ENTERSIZEMOVE:
        if (manager) manager->BeginSizeMove(this);
        return true;
    case WM_EXITSIZEMOVE:
        if (manager) manager->EndSizeMove(this);
        return true;
    case WM_PRINT:
        // The children are printed once the window has printed itself, by the
        // toolkit: left to the system, they would be printed twice or not at all.
        event.lParam &= ~PRF_CHILDREN;
        return true;
    case WM_PRINTCLIENT:
        if (!IsToolkitPainted() || clientRect().IsEmpty()) return true;
        drawForPrint(reinterpret_cast<HDC>(event.wParam));
        return handled();
    default:
        return true;
    }
}

// Minimizing and coming back to the same size are kept from OnResized. A client area of 400 by 300
// is noted when the window is minimized; a restore to 400 by 300 returns early, while a change
// from minimized to maximized at 1920 by 1040 is reported.
void OS_Window::handleSize(OS_Event& event) {
    if (event.wParam == SIZE_MINIMIZED) {
        // Minimized without the system command (ShowWindow): the last size stands in.
        if (!minimized_ && minimizedClientSize_ == zelcore::geom::PointT<long>{})
            minimizedClientSize_ = lastClientSize_;
        minimized_ = true;
        return;
    }
    const zelcore::geom::PointT<long> size{LOWORD(event.lParam), HIWORD(event.lParam)};
    if (minimized_) {
        minimized_ = false;
        const bool unchanged = size == minimizedClientSize_;
        // Cleared so that the next minimizing without the system command does not find an old size
        // and keep it.
        minimizedClientSize_ = {};
        if (unchanged) return;
    }
    lastClientSize_ = size;
    OnResized({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
}

void OS_Window::handleCommand(OS_Event& event) {
    const WORD code = HIWORD(event.wParam);
    HWND control = reinterpret_cast<HWND>(event.lParam);
    // Code 0 without a control is a choice from a menu; here it is only recorded.
    if (code == 0 && !control) {
        if (ActionRecorder* recorder = GetActionRecorder())
            recorder->RecordCommand(this, LOWORD(event.wParam));
        return;
    }
    if ((code != EN_SETFOCUS && code != EN_KILLFOCUS) || !control) return;
    UI_NodeManager* manager = UI_NodeManager::Get();
    OS_Window* controlNode = IsToolkitWindow(control) ? FindOSWindow(control) : nullptr;
    // A control without a node of its own, such as a plain edit field, is represented by this
    // window.
    CountedRef<UI_Node> target(controlNode ? static_cast<UI_Node*>(controlNode) : this);
    if (code == EN_KILLFOCUS) {
        if (!manager || manager->focusNesting <= 0) target->ReleaseFocus();
        return;
    }
    // The control has the Win32 focus already; only the toolkit's focus moves.
    int unused = 0;
    // The counter needs something to point at when there is no manager, hence unused. The
    // condition holds when this window stands in for a control that has no node.
    ScopedCounter suppress(manager ? &manager->osFocusSuppress : &unused, target.get() == this);
    target->TakeFocusUnlessWithin();
}

bool OS_Window::handleSetCursor() {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager) return false;
    const auto& modal = manager->ModalStack();
    // While a modal node is on top of the stack, only its own window and those below it choose a
    // cursor.
    if (!modal.empty() && modal.back().node != this && !IsDescendantOf(modal.back().node)) return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(window_, &cursor);
    // Outside the client area the default processing has to show its own cursors, such as the
    // sizing arrows on the border.
    if (!clientRect().Contains({cursor.x, cursor.y})) return false;
    const PointT<float> position{static_cast<float>(cursor.x), static_cast<float>(cursor.y)};
    if (AdjustCursorAt(this, position, ReadModifiers())) return true;
    // The window classes name no cursor, so a window without a parent node sets the arrow itself;
    // otherwise the cursor of the node last passed over would stay.
    if (GetParentNode()) return false;
    ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

}  // namespace zelui::ui
