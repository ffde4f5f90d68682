/*
 * Owns a window that is created but never made visible, and produces real message structures by
 * posting a message to it and taking it off the queue again.
 */
#include "harness/HeadlessWindow.h"

namespace harness {
namespace {

constexpr wchar_t kWindowClass[] = L"BrivaneHeadlessWindow";

}  // namespace

HeadlessWindow::HeadlessWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);  // fails harmlessly once registered
    handle_ = CreateWindowExW(0, kWindowClass, L"window", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                              nullptr, windowClass.hInstance, nullptr);
}

HeadlessWindow::~HeadlessWindow() {
    if (handle_) DestroyWindow(handle_);
}

MSG HeadlessWindow::take(UINT message, WPARAM wParam, LPARAM lParam) const {
    MSG taken{};
    if (!handle_ || !PostMessageW(handle_, message, wParam, lParam)) return taken;
    // Posting and taking must happen on the thread that created the window, because its messages
    // go to that thread's queue.
    if (!PeekMessageW(&taken, handle_, message, message, PM_REMOVE)) taken = MSG{};
    return taken;
}

}  // namespace harness
