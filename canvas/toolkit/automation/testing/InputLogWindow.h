#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace automation_testing {

// A plain Win32 window, brought to the front with the focus, that logs the key,
// button and wheel messages the system delivers to it.
class InputLogWindow {
public:
    // Client area at the screen rectangle.
    explicit InputLogWindow(RECT screen = {400, 300, 600, 450});
    ~InputLogWindow();
    InputLogWindow(const InputLogWindow&) = delete;
    InputLogWindow& operator=(const InputLogWindow&) = delete;

    HWND Handle() const { return window_; }
    // "D65" and "U65" for key down and up, "L(10,20)" and "l(10,20)" for left
    // button down and up at a client point, "W240" for a wheel turn's delta.
    std::vector<std::string> log;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
};

}  // namespace automation_testing
