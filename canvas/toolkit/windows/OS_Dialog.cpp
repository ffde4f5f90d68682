/*
 * Wraps a Win32 dialog, built from a template in memory, as a toolkit window that can run modally.
 * DialogProc subclasses the window while it is being created, so that later messages reach
 * HandleOSEvent. RunModal goes through BeginModal, which notes the state of the owner and its
 * windows and disables them, ModalLoop, which dispatches messages until done_ is set, and
 * EndModal, which gives the windows back. modal_ and onModalStack_ record what is still to be
 * undone, and the destructor consults both.
 */
#include "canvas_windows/OS_Dialog.h"

#include "OwnedWindows.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_utility/OS_MonitorInfo.h"

#include <cstring>

namespace zelui::ui {

namespace {

constexpr DWORD kDialogStyle =
    WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDialogExtendedStyle = WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

// An extended dialog template without items, menu or class: the fixed header, two
// empty words, then the title with its terminating zero.
HGLOBAL buildTemplate(const std::u16string& title, DWORD style) {
    // The header's 26 bytes, two empty words and the terminator make 32; a title of 4 characters
    // needs 40, with its text at 30 to 37. Zeroed memory supplies the empty words and the
    // terminator.
    const std::size_t size = 32 + 2 * title.size();
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, size);
    if (!block) return nullptr;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    auto put16 = [&](std::size_t at, WORD v) { std::memcpy(bytes + at, &v, 2); };
    auto put32 = [&](std::size_t at, DWORD v) { std::memcpy(bytes + at, &v, 4); };
    put16(0, 1);       // version
    put16(2, 0xFFFF);  // extended signature
    put32(4, 0);       // help id
    put32(8, kDialogExtendedStyle);
    put32(12, style);
    put16(16, 0);  // items
    // Placeholders in dialog units; the real rectangle is set once the window exists.
    put16(18, 100);
    put16(20, 101);
    put16(22, 102);
    put16(24, 103);
    std::memcpy(bytes + 30, title.data(), 2 * title.size());
    GlobalUnlock(block);
    return block;
}

}  // namespace

OS_Dialog::OS_Dialog(const std::u16string& title, int x, int y, PointT<float> size, bool resizable,
                     UI_Node* parent)
    : parent_(parent),
      minTrackWidth_(GetSystemMetrics(SM_CXMINTRACK)),
      minTrackHeight_(GetSystemMetrics(SM_CYMINTRACK)),
      maxTrackWidth_(GetSystemMetrics(SM_CXMAXTRACK)),
      maxTrackHeight_(GetSystemMetrics(SM_CYMAXTRACK)) {
    SetName("OS_Dialog");
    const DWORD style = kDialogStyle | (resizable ? WS_THICKFRAME : 0);
    HWND owner = nullptr;
    if (parent && parent->IsOSWindow())
        if (auto* window = dynamic_cast<UI_Window*>(parent)) owner = window->GetHWND(false);
    HGLOBAL block = buildTemplate(title, style);
    if (!block) return;
    HWND window = CreateDialogIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(GlobalLock(block)), owner,
                                             &OS_Dialog::DialogProc, reinterpret_cast<LPARAM>(this));
    GlobalUnlock(block);
    GlobalFree(block);
    // Without a window the object still exists; BeginModal and Center check for the missing
    // handle.
    if (!window) return;
    SetWindowPos(window, nullptr, x, y, int(size.x), int(size.y),
                 SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
    // Center reads the size just set and replaces x and y whenever it finds a usable parent window
    // or a monitor.
    Center();
    content_ = CountedRef<OS_DialogViewContainer>(new OS_DialogViewContainer);
    content_->SetBounds(GetBounds(false));
    content_->SetVisible(true);
    AddChild(content_.get());
}

OS_Dialog::~OS_Dialog() {
    // A dialog let go while modal still gives its owner and the owner's windows back.
    if (modal_) EndModal();
    if (onModalStack_) {
        if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->PopModal(this);
    }
    content_ = CountedRef<OS_DialogViewContainer>();
}

INT_PTR CALLBACK OS_Dialog::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    // Every later message takes the toolkit's window procedure first; the dialog
    // manager's own processing comes after it, so nothing is handled here twice.
    if (message == WM_INITDIALOG) {
        if (auto* dialog = reinterpret_cast<OS_Dialog*>(lParam)) dialog->SubclassHWND(window);
    }
    return 0;
}

void OS_Dialog::HandleOSEvent(OS_Event& event) {
    switch (event.message) {
    case WM_CLOSE:
        // Never destroyed by the close button: that is a Cancel.
        event.result = 0;
        OnClose();
        return;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(event.lParam);
        info->ptMinTrackSize = {minTrackWidth_, minTrackHeight_};
        info->ptMaxTrackSize = {maxTrackWidth_, maxTrackHeight_};
        event.result = 0;
        return;
    }
    default:
        OS_Window::HandleOSEvent(event);
    }
}

void OS_Dialog::RunModal() {
    // A handler run by the loop may drop the last outside reference; this one keeps the dialog
    // alive until EndModal is done.
    CountedRef<OS_Dialog> held(this);
    BeginModal();
    ModalLoop();
    EndModal();
}

void OS_Dialog::BeginModal() {
    if (modal_) return;
    done_ = false;
    HWND window = GetWindowHandle();
    if (UI_NodeManager* manager = UI_NodeManager::Get()) {
        if (onModalStack_) manager->PopModal(this);
        manager->PushModal(this);
        onModalStack_ = true;
    }
    SetVisible(true);
    previousActive_ = GetActiveWindow();
    // For a pop-up window GetParent returns the owner. The desktop does not count as one, or it
    // would be disabled below.
    HWND owner = window ? GetParent(window) : nullptr;
    if (owner == GetDesktopWindow()) owner = nullptr;
    disabledWindows_.clear();
    if (owner) {
        OS_Window* ownerNode = FindOSWindow(owner);
        // The states are noted before anything is disabled, so that EndModal leaves a window
        // disabled if it was so beforehand.
        disabledWindows_.push_back(
            {owner, ownerNode ? !ownerNode->IsDisabled() : IsWindowEnabled(owner) != FALSE});
        for (HWND w : OwnedTopLevelWindows(owner, window))
            disabledWindows_.push_back({w, IsWindowEnabled(w) != FALSE});
        for (const DisabledWindow& entry : disabledWindows_) EnableWindow(entry.window, FALSE);
    }
    if (window) SetActiveWindow(window);
    modal_ = true;
}

void OS_Dialog::ModalLoop() {
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, and both end the loop. It blocks, so
    // a change to done_ is noticed only after a message has been dispatched.
    while (!done_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void OS_Dialog::PumpMessages() {
    MSG message;
    // Takes only what is queued and returns once the queue is empty, without waiting.
    while (!done_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void OS_Dialog::EndModal() {
    if (!modal_) return;
    // The owner is enabled before the dialog is hidden; otherwise Windows could pass the
    // activation to some unrelated window. Windows destroyed in the meantime are skipped.
    for (const DisabledWindow& entry : disabledWindows_)
        if (IsWindow(entry.window)) EnableWindow(entry.window, entry.wasEnabled);
    SetActiveWindow(previousActive_ && IsWindow(previousActive_) ? previousActive_ : nullptr);
    previousActive_ = nullptr;
    SetVisible(false);
    if (onModalStack_) {
        onModalStack_ = false;
        if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->PopModal(this);
    }
    disabledWindows_.clear();
    modal_ = false;
}

void OS_Dialog::Center() {
    if (!GetWindowHandle()) return;
    const RectL own = GetWindowRect();
    auto* parentWindow = parent_ && parent_->IsOSWindow() ? dynamic_cast<UI_Window*>(parent_) : nullptr;
    if (parentWindow && parentWindow->GetHWND(false) && !parentWindow->IsMinimized()) {
        // A dialog of 300 by 200 over a parent of 800 by 600 at 100, 50 goes to 250 + 100 = 350
        // and 200 + 50 = 250. A dialog larger than its parent gets a negative offset and juts out
        // evenly.
        const RectL outer = parentWindow->GetWindowRect();
        SetWindowRect({(outer.width - own.width) / 2 + outer.x, (outer.height - own.height) / 2 + outer.y,
                       own.width, own.height});
        return;
    }
    // Reached without a parent window or with a minimized one; the dialog then goes to the middle
    // of the first monitor listed.
    zelui::utility::OS_MonitorInfo monitors;
    monitors.Refresh();
    if (monitors.Monitors().empty()) return;
    const RectL first = monitors.Monitors().front();
    SetWindowRect({first.x + (first.width >> 1) - (own.width >> 1),
                   first.y + (first.height >> 1) - (own.height >> 1), own.width, own.height});
}

}  // namespace zelui::ui
