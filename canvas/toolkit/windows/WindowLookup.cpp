/*
 * Finds the node that belongs to a window handle, a screen point, a name or another node. Two
 * thread-local tables hold the attached nodes and the node of each handle, so entries made on one
 * thread are not seen on another. FindOSWindow requires both tables and the node's own handle to
 * agree, and the lookups by point and by name go through it.
 */
#include "WindowProperty.h"
#include "canvas_windows/OS_Window.h"
#include "canvas_windows/WindowClass.h"

#include <cwchar>
#include <set>
#include <unordered_map>

namespace zelui::ui {

namespace {

// Holds bare addresses, so a pointer can be tested for membership without touching the object
// behind it.
std::set<const OS_Window*>& attachedWindows() {
    thread_local std::set<const OS_Window*> attached;
    return attached;
}

// Every message a window gets looks its node up: reading the window property
// for it is a round trip to the window server under Wine, so the thread keeps
// its own table of the windows its nodes hold.
std::unordered_map<HWND, OS_Window*>& attachedHandles() {
    thread_local std::unordered_map<HWND, OS_Window*> handles;
    return handles;
}

}  // namespace

void RegisterAttachedWindow(const OS_Window* node) { attachedWindows().insert(node); }
void UnregisterAttachedWindow(const OS_Window* node) { attachedWindows().erase(node); }
bool IsAttachedWindow(const OS_Window* node) { return attachedWindows().count(node) != 0; }

void RegisterAttachedHandle(HWND window, OS_Window* node) { attachedHandles()[window] = node; }

// An entry that has since passed to another node is left alone; erasing by handle alone would cut
// that node off from its messages.
void UnregisterAttachedHandle(HWND window, const OS_Window* node) {
    const auto found = attachedHandles().find(window);
    if (found != attachedHandles().end() && found->second == node) attachedHandles().erase(found);
}

OS_Window* OS_Window::FindOSWindow(HWND window) {
    // Another thread's window is never dispatched to a node of this one.
    if (!window || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return nullptr;
    const auto found = attachedHandles().find(window);
    OS_Window* node = found == attachedHandles().end() ? nullptr : found->second;
    // The set is asked first, so the node is dereferenced only while it is registered. A node that
    // has moved on to another handle is refused too.
    if (!IsAttachedWindow(node) || node->GetWindowHandle() != window) return nullptr;
    return node;
}

OS_Window* OS_Window::WindowNodeOf(UI_Node* node) {
    if (!node) return nullptr;
    return CheckedNodeCast<OS_Window>(node->IsOSWindow() ? node : node->GetEnclosingOSWindow());
}

OS_Window* OS_Window::FindOSWindowAtPoint(const POINT& screenPoint) {
    return FindOSWindow(WindowFromPoint(screenPoint));
}

// The procedure test recognises adopted windows of foreign classes; the class test recognises the
// toolkit's own windows after someone else has subclassed them. A true result does not promise a
// node on this thread.
bool OS_Window::IsToolkitWindow(HWND window) {
    if (!window) return false;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == &OS_Window::WindowProc)
        return true;
    wchar_t className[64] = {};
    RealGetWindowClassW(window, className, 64);
    return std::wcscmp(className, kToolkitWindowClass) == 0 || std::wcscmp(className, kPopupWindowClass) == 0;
}

namespace {

struct NameSearch {
    const char* name;
    std::vector<OS_Window*>* found;
};

// Returns TRUE on each path, because FALSE would end the enumeration before the remaining windows
// were seen.
BOOL CALLBACK collectByName(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<NameSearch*>(data);
    if (!OS_Window::IsToolkitWindow(window)) return TRUE;
    OS_Window* node = OS_Window::FindOSWindow(window);
    if (node && node->GetName() == search.name) search.found->push_back(node);
    return TRUE;
}

}  // namespace

std::vector<OS_Window*> OS_Window::FindWindowsByName(const char* name) {
    std::vector<OS_Window*> found;
    if (!name) return found;
    NameSearch search{name, &found};
    // The callback runs before this call returns, so the search may live on the stack. Child
    // windows are not enumerated, so a named node in one is not found.
    EnumThreadWindows(GetCurrentThreadId(), collectByName, reinterpret_cast<LPARAM>(&search));
    return found;
}

}  // namespace zelui::ui
