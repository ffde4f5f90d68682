/*
 * Drives a modal window from timer ticks that the thread's own message loop dispatches. Each tick
 * finds its script in a map by timer id and advances it: wait for the window, wait for focus, run
 * the step, then wait for the window to go. The helpers post their input instead of sending it, so
 * it is handled once the step has returned to the loop.
 */
#include "support/WindowScript.h"

#include "support/OwnWindow.h"

#include <map>

namespace testing_support {
namespace {

constexpr UINT kTickMs = 50;
constexpr DWORD kFocusWaitMs = 1000;

bool holdsFocus(HWND window) {
    const HWND focus = GetFocus();
    return focus && (focus == window || IsChild(window, focus));
}

// A timer callback gets only the timer's id, so this map leads back to the object.
std::map<UINT_PTR, WindowScript*>& running() {
    static std::map<UINT_PTR, WindowScript*> scripts;
    return scripts;
}

}  // namespace

// A null name is remembered in a flag, because an empty string would be a different search.
WindowScript::WindowScript(const wchar_t* className, const wchar_t* title, Step step, unsigned waitMs)
    : className_(className ? className : L""),
      title_(title ? title : L""),
      anyClass_(className == nullptr),
      anyTitle_(title == nullptr),
      step_(std::move(step)),
      waitMs_(waitMs),
      started_(GetTickCount()) {
    timer_ = SetTimer(nullptr, 0, kTickMs, &WindowScript::tick);
    running()[timer_] = this;
}

WindowScript::~WindowScript() {
    if (timer_) KillTimer(nullptr, timer_);
    running().erase(timer_);
}

void CALLBACK WindowScript::tick(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = running().find(id);
    if (found != running().end()) found->second->advance();
}

void WindowScript::advance() {
    if (done_) return;
    // Unsigned subtraction stays right when the tick count wraps. With a wait of 5000, 5000 ms is
    // still in time and 5001 is late.
    const bool late = GetTickCount() - started_ > waitMs_;
    if (!ran_) {
        window_ = ownTopWindow(anyClass_ ? nullptr : className_.c_str(), anyTitle_ ? nullptr : title_.c_str());
        if (!window_) {
            if (late) {
                done_ = true;
                failure_ = "the window did not show";
            }
            return;
        }
        // Zero means not seen yet, so the focus wait counts from the first sighting.
        if (!shown_) shown_ = GetTickCount();
        if (!holdsFocus(window_) && GetTickCount() - shown_ < kFocusWaitMs) return;
        // Set before the step runs, so a tick arriving from a message loop inside the step cannot
        // start it again.
        ran_ = true;
        // Restarts the clock, giving the window a full wait of its own to close.
        started_ = GetTickCount();
        step_(window_);
        return;
    }
    // A window that is merely hidden counts as closed too.
    if (!IsWindow(window_) || !IsWindowVisible(window_)) {
        done_ = true;
        return;
    }
    if (!late) return;
    done_ = true;
    failure_ = "the window did not close after the script's step";
    postKey(focusedIn(window_), VK_ESCAPE);
    PostMessageW(window_, WM_CLOSE, 0, 0);
}

void OpenDialogAnswer::operator()(HWND dialog) {
    constexpr int kTypeList = 0x470;
    constexpr int kFileName = 0x47c;
    HWND combo = GetDlgItem(dialog, kTypeList);
    types.clear();
    for (LRESULT i = 0, n = SendMessageW(combo, CB_GETCOUNT, 0, 0); i < n; ++i) {
        wchar_t text[128]{};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        types.push_back(text);
    }
    if (answer.empty()) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    SetDlgItemTextW(dialog, kFileName, answer.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

void postKey(HWND window, WPARAM virtualKey) {
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    // Repeat count 1 with the previous-state and transition bits set, as a key release carries.
    PostMessageW(window, WM_KEYUP, virtualKey, 0xC0000001);
}

void postText(HWND window, const std::wstring& text) {
    for (wchar_t character : text) PostMessageW(window, WM_CHAR, character, 1);
}

HWND focusedIn(HWND window) {
    HWND focus = GetFocus();
    if (focus && (focus == window || IsChild(window, focus))) return focus;
    return window;
}

}  // namespace testing_support
