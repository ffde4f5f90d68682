// Subclassing real windows: the callback sees messages first, either side may
// be destroyed first, and a callback may destroy its own window or handler.

#include "WindowLinks.h"
#include "canvas_keyboard/MessageHandlerT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

// message_handler_window_proc finds the link by this name alone, so install and subclassProcedure
// must both use it.
constexpr char kProperty[] = "dizidu test subclass";
constexpr UINT kPing = WM_USER + 1;
constexpr UINT kSelfDestroy = WM_USER + 2;

// What the windows' own procedure saw.
std::vector<UINT>& classLog() {
    static std::vector<UINT> log;
    return log;
}

// Stands for the window's own behaviour. It answers 100 to everything from WM_USER up, so a result
// tells who answered: 100 is this procedure, 7 the Recorder, 0 a message that was dropped or whose
// callback threw. WM_NCDESTROY is logged but still goes on to DefWindowProcW.
LRESULT CALLBACK classProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) {
        classLog().push_back(message);
        return 100;
    }
    if (message == WM_NCDESTROY) classLog().push_back(message);
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A WNDPROC has no parameter for the property name, so each name needs a small procedure of its
// own like this one.
LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message_handler_window_proc(window, message, wParam, lParam, kProperty);
}

HWND makeWindow() {
    // The class is registered once per process, on the first call; registering the same name again
    // would fail and give a zero atom.
    static const ATOM atom = [] {
        WNDCLASSW c = {};
        c.lpfnWndProc = classProcedure;
        c.hInstance = ::GetModuleHandleW(nullptr);
        c.lpszClassName = L"DiziduSubclassTest";
        return ::RegisterClassW(&c);
    }();
    EXPECT_NE(atom, 0);
    HWND window = ::CreateWindowExW(0, L"DiziduSubclassTest", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(window, nullptr);
    return window;
}

// A callback that notes the messages of the test range and passes the rest on.
struct Recorder {
    std::vector<UINT> seen;
    // The returned callback holds this, so a Recorder must outlive every message its handler
    // takes. The tests declare it before the handler for that reason.
    message_handler_t::callback_t callback() {
        return [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) -> LRESULT {
            if (message == kPing) {
                seen.push_back(message);
                return 7;
            }
            // Noted and still passed on, so the window's own procedure gets its WM_NCDESTROY too.
            if (message == WM_NCDESTROY) seen.push_back(message);
            return ::CallWindowProcW(previous, window, message, wParam, lParam);
        };
    }
};

TEST(MessageHandler, TheCallbackSeesMessagesFirst) {
    // The log is one static shared by all tests in the process, so a test that compares it whole
    // has to empty it first.
    classLog().clear();
    HWND window = makeWindow();
    Recorder recorder;
    message_handler_t handler(recorder.callback());
    EXPECT_FALSE(handler.bound());
    EXPECT_TRUE(handler.install(window, kProperty, subclassProcedure));
    EXPECT_TRUE(handler.bound());
    EXPECT_NE(::GetPropA(window, kProperty), nullptr);

    EXPECT_EQ(::SendMessageW(window, kPing, 0, 0), 7);
    EXPECT_EQ(::SendMessageW(window, kPing + 10, 0, 0), 100);  // passed on to the window's own procedure
    EXPECT_EQ(recorder.seen, std::vector<UINT>{kPing});
    // kPing is missing here because the recorder answered it without calling previous.
    EXPECT_EQ(classLog(), std::vector<UINT>{kPing + 10});
    ::DestroyWindow(window);
    // WM_NCDESTROY clears the handler's link, although the handler itself is still alive.
    EXPECT_FALSE(handler.bound());
    EXPECT_EQ(recorder.seen, (std::vector<UINT>{kPing, WM_NCDESTROY}));
}

TEST(MessageHandler, BindingTwiceFailsAndChangesNothing) {
    HWND window = makeWindow();
    HWND other = makeWindow();
    Recorder first, second;
    message_handler_t handler(first.callback());
    ASSERT_TRUE(handler.install(window, kProperty, subclassProcedure));
    try {
        // The check for an existing link comes before install touches the window, so other ends up
        // with neither the property nor the new procedure.
        handler.install(other, kProperty, subclassProcedure);
        ADD_FAILURE() << "bound twice";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Message handler already bound to a target.");
    }
    message_handler_t intruder(second.callback());
    try {
        // This handler is unbound, so it passes the first check and is stopped by the property
        // already on the window. Nothing has been allocated or swapped by then, and the first
        // handler goes on answering 7.
        intruder.install(window, kProperty, subclassProcedure);
        ADD_FAILURE() << "second handler under one name";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), std::string("Handler already installed with name ") + kProperty);
    }
    EXPECT_FALSE(intruder.bound());
    EXPECT_EQ(::GetPropA(other, kProperty), nullptr);
    EXPECT_EQ(::SendMessageW(window, kPing, 0, 0), 7);
    EXPECT_EQ(::SendMessageW(other, kPing, 0, 0), 100);
    EXPECT_TRUE(second.seen.empty());
    // A window that cannot take the property is left alone.
    EXPECT_FALSE(intruder.install(nullptr, kProperty, subclassProcedure));
    // SetPropA fails on the null window, and install returns before it swaps the procedure or
    // stores the link, which its unique_ptr then frees.
    EXPECT_FALSE(intruder.bound());
    ::DestroyWindow(window);
    ::DestroyWindow(other);
}

TEST(MessageHandler, AHandlerDestroyedFirstLeavesTheWindowToItsOwnProcedure) {
    classLog().clear();
    HWND window = makeWindow();
    Recorder recorder;
    auto handler = std::make_unique<message_handler_t>(recorder.callback());
    ASSERT_TRUE(handler->install(window, kProperty, subclassProcedure));
    // The destructor only sets the link's handler to null. Link, property and subclass procedure
    // stay on the window, and later messages are forwarded to the previous procedure, hence the
    // 100 below.
    handler.reset();
    EXPECT_EQ(::SendMessageW(window, kPing, 0, 0), 100);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_NE(::GetPropA(window, kProperty), nullptr);
    ::DestroyWindow(window);
    EXPECT_EQ(classLog(), (std::vector<UINT>{kPing, WM_NCDESTROY}));
}

TEST(MessageHandler, AWindowDestroyedFirstLeavesTheHandlerFreeToBindAgain) {
    HWND window = makeWindow();
    Recorder recorder;
    message_handler_t handler(recorder.callback());
    ASSERT_TRUE(handler.install(window, kProperty, subclassProcedure));
    ::DestroyWindow(window);
    EXPECT_FALSE(handler.bound());
    HWND next = makeWindow();
    // Does not throw, since WM_NCDESTROY of the first window reset link_ to null. The callback was
    // kept and serves the second window.
    ASSERT_TRUE(handler.install(next, kProperty, subclassProcedure));
    EXPECT_EQ(::SendMessageW(next, kPing, 0, 0), 7);
    ::DestroyWindow(next);
}

// The window is destroyed from inside one of its own messages: WM_NCDESTROY
// arrives nested, and the link lives on until the outer message returns.
TEST(MessageHandler, ACallbackMayDestroyItsOwnWindowOrHandler) {
    // Both orders run: the window destroyed while its handler lives, and the handler dropped just
    // before its window.
    for (bool dropHandler : {false, true}) {
        const std::size_t linksBefore = live_window_links();
        HWND window = makeWindow();
        std::vector<UINT> seen;
        std::size_t linksAfterDestroy = 0;
        // Declared before it is filled because the callback captures it by reference and may reset
        // it.
        std::unique_ptr<message_handler_t> handler;
        handler = std::make_unique<message_handler_t>(
            [&](HWND w, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) -> LRESULT {
                // Other messages are stored as 0, so the counts below see only the two of
                // interest.
                seen.push_back(message == kSelfDestroy || message == WM_NCDESTROY ? message : 0);
                if (message != kSelfDestroy) return ::CallWindowProcW(previous, w, message, wParam, lParam);
                // This destroys the handler whose callback is running. The callback object
                // survives because message_handler_window_proc holds its own shared_ptr to it for
                // the length of the call, so the captures can still be used afterwards.
                if (dropHandler) handler.reset();
                ::DestroyWindow(w);
                // The link must still exist here. The outer message holds calls at 1; the nested
                // WM_NCDESTROY raises it to 2, marks the link destroyed and brings it back to 1,
                // which is not yet 0. Only when this callback has returned 5 does the count reach
                // 0 and the link get deleted.
                linksAfterDestroy = live_window_links();
                return 5;
            });
        ASSERT_TRUE(handler->install(window, kProperty, subclassProcedure));
        EXPECT_EQ(live_window_links(), linksBefore + 1);
        EXPECT_EQ(::SendMessageW(window, kSelfDestroy, 0, 0), 5);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(linksAfterDestroy, linksBefore + 1);
        EXPECT_EQ(live_window_links(), linksBefore);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), kSelfDestroy), 1);
        // With the handler gone first, WM_NCDESTROY goes to the window's own procedure.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), WM_NCDESTROY), dropHandler ? 0 : 1);
        // In the other round handler is null and must not be dereferenced.
        if (!dropHandler) {
            EXPECT_FALSE(handler->bound());
        }
    }
}

// Each window's link goes with its WM_NCDESTROY, whichever side went first.
TEST(MessageHandler, EveryLinkIsFreedOnceItsWindowIsGone) {
    // Counts are compared with this starting value, so links left by earlier tests do not matter.
    const std::size_t before = live_window_links();
    {
        Recorder recorder;
        message_handler_t first(recorder.callback());
        auto second = std::make_unique<message_handler_t>(recorder.callback());
        HWND a = makeWindow();
        HWND b = makeWindow();
        ASSERT_TRUE(first.install(a, kProperty, subclassProcedure));
        ASSERT_TRUE(second->install(b, kProperty, subclassProcedure));
        EXPECT_EQ(live_window_links(), before + 2);
        second.reset();
        EXPECT_EQ(live_window_links(), before + 2);  // b keeps its link until it goes
        ::DestroyWindow(a);
        ::DestroyWindow(b);
        EXPECT_EQ(live_window_links(), before);
    }
    // The first handler is destroyed at the end of the block with link_ already null, so its
    // destructor touches no freed link and the count stays put.
    EXPECT_EQ(live_window_links(), before);
}

TEST(MessageHandler, FailingCallbacksAndUnlinkedWindowsAnswerZero) {
    HWND window = makeWindow();
    // Answers 1 without ever calling previous, even for WM_NCDESTROY. The link is released all the
    // same, since message_handler_window_proc does that itself after the callback.
    message_handler_t handler([](HWND, UINT message, WPARAM, LPARAM, WNDPROC) -> LRESULT {
        if (message == kPing) throw std::runtime_error("broken");
        return 1;
    });
    ASSERT_TRUE(handler.install(window, kProperty, subclassProcedure));
    EXPECT_EQ(::SendMessageW(window, kPing, 0, 0), 0);

    // The handler owns a callback_t that is empty, so its shared_ptr is not null; the window
    // procedure has to test the function inside as well.
    message_handler_t empty{message_handler_t::callback_t()};
    HWND plain = makeWindow();
    ASSERT_TRUE(empty.install(plain, kProperty, subclassProcedure));
    EXPECT_EQ(::SendMessageW(plain, kPing, 0, 0), 100);  // no callback: the previous procedure
    // The property taken away: the message goes nowhere.
    void* link = ::RemovePropA(plain, kProperty);
    classLog().clear();
    // Without the property there is no link and so no previous procedure to call; the answer is 0
    // and the log stays empty. The link is put back afterwards so that WM_NCDESTROY can find and
    // free it.
    EXPECT_EQ(::SendMessageW(plain, kPing, 0, 0), 0);
    EXPECT_TRUE(classLog().empty());
    ::SetPropA(plain, kProperty, link);
    ::DestroyWindow(plain);
    ::DestroyWindow(window);
}

}  // namespace
