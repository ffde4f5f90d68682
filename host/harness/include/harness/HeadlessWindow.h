#pragma once

// A real top-level window under the null display driver, for what plays into a
// native window (movie players), with messages taken from its queue as a
// message loop takes them.
#include <windows.h>

namespace harness {

class HeadlessWindow {
public:
    HeadlessWindow();
    ~HeadlessWindow();
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    HWND handle() const { return handle_; }
    // Posts the message to the window and takes it back from the queue; a
    // message with a null window when the queue did not give it back.
    MSG take(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

private:
    HWND handle_ = nullptr;
};

}  // namespace harness
