#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Plays the user of a modal window from a thread timer of the test's own
// thread, which the modal loop keeps running: once the top-level window of
// this process with the class and title (either may be null) shows, and once
// it holds the focus (or a second after it showed, for a window that takes
// none), the step runs on it: a key posted before the window's own focus was
// set would reach the frame instead of the field. A window that does not show within the wait, or that is still
// open a wait after the step, is a failure the test reads from failure(); the
// late one is closed with Escape and WM_CLOSE so the test ends instead of
// hanging.
class WindowScript {
public:
    using Step = std::function<void(HWND)>;

    WindowScript(const wchar_t* className, const wchar_t* title, Step step, unsigned waitMs = 5000);
    ~WindowScript();
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    bool ran() const { return ran_; }
    // Empty while the script went as planned.
    const std::string& failure() const { return failure_; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
    void advance();

    std::wstring className_;
    std::wstring title_;
    bool anyClass_;
    bool anyTitle_;
    Step step_;
    unsigned waitMs_;
    DWORD started_;
    DWORD shown_ = 0;
    UINT_PTR timer_ = 0;
    HWND window_ = nullptr;
    bool ran_ = false;
    bool done_ = false;
    std::string failure_;
};

// The user of the common Open dialog (class "#32770"), as a script's step:
// reads the file-type list, then opens the answer, or cancels when it is empty.
struct OpenDialogAnswer {
    std::wstring answer;
    std::vector<std::wstring> types;
    void operator()(HWND dialog);
};

// Posts a key press (down and up) to the window.
void postKey(HWND window, WPARAM virtualKey);
// Types the text into the window character by character.
void postText(HWND window, const std::wstring& text);
// The window's focused descendant when it has one, else the window.
HWND focusedIn(HWND window);

}  // namespace testing_support
