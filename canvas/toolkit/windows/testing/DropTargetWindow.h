#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace windows_testing {

// OLE set up on the test's thread, as the host does it.
struct OleSession {
    OleSession() : ok(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession() {
        if (ok) OleUninitialize();
    }
    bool ok;
};

// A top-most window registered with OLE as a drop target, the way another
// program takes a drop: it reads the file list with DragQueryFileW and the text
// with GetData, and accepts the effects it is given.
class DropTargetWindow {
public:
    DropTargetWindow(RECT screenRect, DWORD acceptedEffects);
    ~DropTargetWindow();
    DropTargetWindow(const DropTargetWindow&) = delete;
    DropTargetWindow& operator=(const DropTargetWindow&) = delete;

    HWND Handle() const { return window_; }
    POINT Centre() const;
    bool Registered() const { return registered_; }

    int enters = 0, leaves = 0, drops = 0;
    // The effects the source allowed, as the first DragEnter saw them.
    DWORD allowedEffects = 0;
    std::vector<std::wstring> files;
    std::wstring text;

private:
    class Target;

    HWND window_ = nullptr;
    Target* target_ = nullptr;
    bool registered_ = false;
};

// Steps run one after another from a thread timer, so they run inside a modal
// loop such as OLE's drag loop; each step answers whether to go on to the next.
class TimedSteps {
public:
    TimedSteps(UINT milliseconds, std::vector<std::function<bool()>> steps);
    ~TimedSteps();
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;

    bool Finished() const { return next_ >= steps_.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
    void Run();

    UINT_PTR timer_ = 0;
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
};

// Real input through the system, as the user gives it.
void sendMouse(DWORD flags);
void sendKey(WORD virtualKey, bool up);
// Moves the cursor and says so with a move event.
void moveCursor(POINT screen);
// Presses the left button at `screen` and lets the thread's key state follow.
void pressLeftButtonAt(POINT screen);
// The left button up, when it was down, with the key state following.
void releaseLeftButton();
// The display count ShowCursor keeps, read without changing it.
int cursorDisplayCount();

}  // namespace windows_testing
