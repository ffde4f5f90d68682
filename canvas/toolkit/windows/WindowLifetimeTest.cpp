/*
 * Tests how a window handle and its node find each other and how they part: lookup by handle,
 * point and name, forged properties, destruction from either side or from inside a handler, and
 * the adoption of a foreign control. The tests make real windows and mostly drive them with
 * SendMessageW, which returns only after the window procedure has run, so the effects can be
 * checked on the next line.
 */
#include "canvas_windows/WindowClass.h"
#include "testing/WindowTesting.h"

#include <thread>

namespace {

using namespace windows_testing;

using WindowLifetime = ToolkitTest;

TEST_F(WindowLifetime, TheWindowLeadsToItsNodeOnItsOwnThreadOnly) {
    // Away from the windows other test programs of the run put up.
    CountedRef<TestWindow> window(new TestWindow({700, 520, 60, 40}));
    HWND handle = window->GetWindowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(OS_Window::FindOSWindow(handle), window.get());
    EXPECT_TRUE(OS_Window::IsToolkitWindow(handle));
    EXPECT_EQ(GetPropW(handle, L"zelui::ui::OS_Window::property"), static_cast<HANDLE>(window.get()));
    EXPECT_FALSE(OS_Window::IsToolkitWindow(GetDesktopWindow()));
    EXPECT_EQ(OS_Window::FindOSWindow(GetDesktopWindow()), nullptr);

    // Starts out non-null, so the null seen afterwards must come from the lookup on the other
    // thread.
    OS_Window* seenFromThread = window.get();
    std::thread([&] { seenFromThread = OS_Window::FindOSWindow(handle); }).join();
    EXPECT_EQ(seenFromThread, nullptr);

    RECT r{};
    GetWindowRect(handle, &r);
    // Five pixels in from the top left corner is still inside a window of 60 by 40.
    const POINT inside{r.left + 5, r.top + 5};
    EXPECT_EQ(OS_Window::FindOSWindowAtPoint(inside), window.get());
}

TEST_F(WindowLifetime, AForgedPropertyLeadsNowhere) {
    CountedRef<TestWindow> window(new TestWindow);
    HWND plain =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    // Any process may set a property: one that names no window node, or the node of
    // another window, is not followed.
    for (HANDLE forged : {reinterpret_cast<HANDLE>(0x12345678), static_cast<HANDLE>(window.get())}) {
        SetPropW(plain, L"zelui::ui::OS_Window::property", forged);
        EXPECT_EQ(OS_Window::FindOSWindow(plain), nullptr);
    }
    // With the toolkit's procedure installed the window counts as a toolkit window, yet this
    // thread's table has no entry for it. Both messages therefore end in DefWindowProcW, and the
    // address 0x12345678 is not dereferenced.
    SetWindowLongPtrW(plain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OS_Window::WindowProc));
    SetPropW(plain, L"zelui::ui::OS_Window::property", reinterpret_cast<HANDLE>(0x12345678));
    SendMessageW(plain, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(plain, WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(window->mouse.empty());
    RemovePropW(plain, L"zelui::ui::OS_Window::property");
    DestroyWindow(plain);
}

TEST_F(WindowLifetime, WindowsAreFoundByTheirNodesNames) {
    // The third window gets no name, so a count of two also shows that windows of other names are
    // left out.
    CountedRef<TestWindow> first(new TestWindow), second(new TestWindow), other(new TestWindow);
    first->SetName("palette");
    second->SetName("palette");
    const std::vector<OS_Window*> found = OS_Window::FindWindowsByName("palette");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), first.get()), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), second.get()), found.end());
    EXPECT_TRUE(OS_Window::FindWindowsByName("nothing").empty());
}

TEST_F(WindowLifetime, EitherSideMayGoFirst) {
    CountedRef<TestWindow> window(new TestWindow);
    HWND handle = window->GetWindowHandle();
    // Letting go of the node has to take the Win32 window down with it.
    window.reset();
    EXPECT_FALSE(IsWindow(handle));

    CountedRef<TestWindow> survivor(new TestWindow);
    handle = survivor->GetWindowHandle();
    // The opposite order: WM_NCDESTROY detaches the handle from the node, which lives on through
    // survivor with a null handle.
    DestroyWindow(handle);
    EXPECT_EQ(survivor->GetWindowHandle(), nullptr);
    EXPECT_EQ(OS_Window::FindOSWindow(handle), nullptr);
    // Operations on a node without a window do nothing.
    survivor->SetVisible(true);
    survivor->Invalidate(nullptr);
    survivor->SetOpacity(0.5f);
    EXPECT_FALSE(survivor->IsVisible());
    EXPECT_EQ(survivor->GetIntBounds(true), RectL{});
}

// Bounds the window has already leave it where it is; after a move or a
// resize from outside, the same bounds put it back.
TEST_F(WindowLifetime, GivenBoundsPutTheWindowThereWhereverItWasMoved) {
    CountedRef<TestWindow> window(new TestWindow({700, 520, 60, 40}));
    HWND handle = window->GetWindowHandle();
    const auto rectOf = [handle] {
        RECT r{};
        GetWindowRect(handle, &r);
        return RectL{r.left, r.top, r.right - r.left, r.bottom - r.top};
    };
    const RectL placed = rectOf();
    window->SetIntBounds(placed);
    EXPECT_EQ(rectOf(), placed);
    // A move alone, a resize alone, and both together. The node asked for none of them, so bounds
    // remembered from its own last call would look unchanged and leave the window displaced.
    for (const RectL& outside : {RectL{placed.x + 7, placed.y, placed.width, placed.height},
                                 RectL{placed.x, placed.y, placed.width + 9, placed.height},
                                 RectL{placed.x - 3, placed.y + 4, placed.width, placed.height - 5}}) {
        SetWindowPos(handle, nullptr, outside.x, outside.y, outside.width, outside.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Asserted first, since a window that never moved away would let the next check pass
        // without proving anything.
        ASSERT_EQ(rectOf(), outside);
        window->SetIntBounds(placed);
        EXPECT_EQ(rectOf(), placed);
    }
}

TEST_F(WindowLifetime, CreationWithoutANodeFails) {
    // The last argument is the node. When it is null the procedure answers WM_NCCREATE with 0, and
    // the system then gives up the window and returns null.
    EXPECT_EQ(CreateWindowExW(0, kToolkitWindowClass, L"x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              ToolkitModule(), nullptr),
              nullptr);
}

TEST_F(WindowLifetime, AHandlerMayDestroyItsOwnWindowWhileTheProcedureRuns) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> view = addView(window.get(), {0, 0, 50, 50}, ColorRGBA{1, 0, 0, 1});
    HWND handle = window->GetWindowHandle();
    // The handler runs inside SendMessageW, so WM_DESTROY and WM_NCDESTROY are processed nested
    // within the button message. The reference held by the outer dispatch keeps the node usable
    // until that unwinds.
    view->onEvent = [&] { DestroyWindow(handle); };
    // The client point 10, 10 lies within the view's 50 by 50 pixels, so the press reaches the
    // view and not just the window.
    SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(view->mouse.size(), 1u);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window->GetWindowHandle(), nullptr);

    // A handler that lets go of the last reference to its own window node.
    CountedRef<TestWindow> doomed(new TestWindow);
    handle = doomed->GetWindowHandle();
    TestWindow* raw = doomed.get();
    // The references taken while the message is dispatched keep the node alive until this handler
    // has returned; the window goes when the last of them is released.
    raw->onEvent = [&] { doomed.reset(); };
    SendMessageW(handle, WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(WindowLifetime, AnAdoptedWindowKeepsItsOwnBehaviourAndGetsItBackWhenReleased) {
    HWND edit =
        CreateWindowExW(0, L"EDIT", L"hello", WS_POPUP, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC));
    // The node comes with a window of its own. That one is detached and destroyed first, which
    // leaves the node free to take the edit control.
    CountedRef<OS_Window> node(new TestWindow({0, 0, 10, 10}, nullptr, WS_POPUP));
    HWND ownWindow = node->DetachHWND();
    DestroyWindow(ownWindow);
    // Subclassing returns the procedure it replaced.
    EXPECT_EQ(node->SubclassHWND(edit), original);
    EXPECT_TRUE(OS_Window::IsToolkitWindow(edit));
    EXPECT_EQ(OS_Window::FindOSWindow(edit), node.get());
    // The edit control still answers through its own procedure.
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"hello");
    // From 0 to -1 selects the whole text, so for the five letters of "hello" the selection ends
    // at 5. Only the edit control's own procedure can answer that.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, 5u);
    // Detaching hands the control back alive with its first procedure in place, so the test has to
    // destroy it.
    EXPECT_EQ(node->DetachHWND(), edit);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC)), original);
    DestroyWindow(edit);
}

}  // namespace
