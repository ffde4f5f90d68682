/*
 * Sends a posted message and a timer through a real window and message loop. The window procedure
 * finds its Seen record through a window property, counts what arrives and ends the loop at the
 * first timer tick.
 */
#include <windows.h>
#include <gtest/gtest.h>

namespace {

constexpr UINT kPing = WM_APP + 1;
constexpr UINT_PTR kTimerId = 77;

struct Seen {
    int pings = 0;
    WPARAM pingValue = 0;
    int timerTicks = 0;
};

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent while the window is being created come before the property is set, so null is
    // normal here and leads to the default handling.
    auto* seen = static_cast<Seen*>(GetPropW(window, L"Seen"));
    if (seen && message == kPing) {
        ++seen->pings;
        seen->pingValue = wParam;
        return 0;
    }
    if (seen && message == WM_TIMER && wParam == kTimerId) {
        ++seen->timerTicks;
        // Stops the timer before asking the loop to end, so that the count stays at one.
        KillTimer(window, kTimerId);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowMessages, PostedMessageTimerAndProperty) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PlatformSmokeWindow";
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"smoke", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr) << GetLastError();

    Seen seen;
    ASSERT_TRUE(SetPropW(window, L"Seen", &seen));
    EXPECT_EQ(GetPropW(window, L"Seen"), &seen);

    ASSERT_TRUE(PostMessageW(window, kPing, 1234, 0));
    // GetMessage delivers posted messages before timer messages, so the ping is counted before the
    // tick quits the loop.
    ASSERT_NE(SetTimer(window, kTimerId, 10, nullptr), 0u);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);

    EXPECT_EQ(seen.pings, 1);
    EXPECT_EQ(seen.pingValue, 1234u);
    EXPECT_EQ(seen.timerTicks, 1);
    // Seen is a local variable, so the window must lose its pointer before the record goes away.
    EXPECT_EQ(RemovePropW(window, L"Seen"), &seen);
    EXPECT_EQ(GetPropW(window, L"Seen"), nullptr);
    DestroyWindow(window);
}

}  // namespace
