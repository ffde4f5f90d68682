/*
 * Checks the pop-up window button and the window it opens: placement and size, the events that
 * close it, the tool tip and focus around an opening, content replacement and the ideal size. The
 * fixture gives the button its content once, which also creates the hidden window, and later
 * openings reuse it. Many tests call the window's handlers directly with made-up events, so the
 * outcome does not hang on real input. The interaction log then shows whether an opening ended in
 * a commit or a cancel.
 */
#include "canvas_eve_controls/UI_PopupWindow.h"
#include "canvas_eve_controls/UI_PopupWindowWindow.h"

#include "canvas_controls/UI_Checkbox.h"
#include "testing/PopupTesting.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace windows_testing;
using eve_controls_testing::InteractionLog;
using eve_controls_testing::Pictures;
using zeladameve::controls::UI_PopupWindow;
using zeladameve::controls::UI_PopupWindowWindow;

namespace {

// A pop-up window button at (10, 10), 40 by 20, whose content (100 by 60) holds a
// checkbox one level down; beside the button an ordinary view, and a native edit
// in a window of its own.
class EvePopupWindow : public ToolkitTest {
protected:
    EvePopupWindow() {
        window = CountedRef<TestWindow>(new TestWindow({100, 100, 300, 120}, supplier.Get()));
        button = addView<UI_PopupWindow>(window.get(), {10, 10, 40, 20});
        button->SetToolTip(u"Choose");
        elsewhere = addView(window.get(), {100, 10, 40, 40}, ColorRGBA{0, 0, 1, 1});
        content = CountedRef<FillView>(new FillView({1, 1, 0, 1}));
        content->SetBounds({0, 0, 100, 60});
        CountedRef<FillView> group = addView(content.get(), {0, 0, 100, 60}, ColorRGBA{1, 1, 1, 1});
        checkbox = addView<UI_Checkbox>(group.get(), {5, 5, 80, 14});
        button->SetContent(content.get());
        log.Watch(*button);
        // A native window of its own, outside the toolkit's tree, so that the focus test works
        // with a plain window handle.
        edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE, 500, 100, 60, 20, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        pumpMessages();
    }
    ~EvePopupWindow() override {
        // Ends an opening a test left behind while the edit still exists, because closing gives
        // the focus back to the window that had it.
        button->Close(true);
        DestroyWindow(edit);
    }

    // Needs a window to exist, which the content given in the constructor ensures. A button
    // without content may have none before its first opening.
    UI_PopupWindowWindow& popup() { return *button->GetWindow(); }
    // Sets no position, so the cases below turn on the target node and the kind of event.
    MouseEvent mouse(int kind) {
        MouseEvent event;
        event.kind = kind;
        event.button = kButtonLeft;
        return event;
    }

    CountedRef<TestWindow> window;
    CountedRef<UI_PopupWindow> button;
    CountedRef<FillView> elsewhere, content;
    CountedRef<UI_Checkbox> checkbox;
    InteractionLog log;
    HWND edit = nullptr;
};

TEST_F(EvePopupWindow, OpensBelowTheButtonWithTheContentsSizeAndEndsEachOpeningOnce) {
    ASSERT_NE(button->GetWindow(), nullptr);
    EXPECT_EQ(content->GetParentNode(), button->GetWindow());
    button->RunPopupMenu(0);
    EXPECT_TRUE(button->IsOpen());
    EXPECT_TRUE(button->GetDownState());
    // The button's lower left corner is (10, 10 + 20) = (10, 30). It is written twice because
    // MapWindowPoints takes the RECT as two points, and the left and top then hold the corner in
    // screen coordinates.
    RECT below{10, 30, 10, 30};
    MapWindowPoints(window->GetWindowHandle(), nullptr, reinterpret_cast<POINT*>(&below), 2);
    const RECT opened = eve_controls_testing::WindowRectOf(popup().GetWindowHandle());
    EXPECT_EQ(opened.left, below.left);
    EXPECT_EQ(opened.top, below.top);
    EXPECT_EQ(opened.right - opened.left, 100);
    EXPECT_EQ(opened.bottom - opened.top, 60);
    // Opening again while open, and closing again with the other ending, must add nothing: the log
    // keeps three entries and the first ending stands.
    button->RunPopupMenu(0);
    button->Close(false);
    button->Close(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"begin", "changed", "commit"}));
    EXPECT_FALSE(button->GetDownState());
}

TEST_F(EvePopupWindow, PressesAndTheWheelAnywhereElseCloseItAReleaseOnTheButtonKeepsItOpen) {
    struct Case {
        const char* name;
        int kind;
        UI_Node* target;
        bool closes;
    };
    // The button is the special target: a press on it closes, but a release does not, since the
    // release that completes an opening click would otherwise close the pop-up at once.
    const Case cases[] = {
        {"press on the button", kMousePress, button.get(), true},
        {"press elsewhere", kMousePress, elsewhere.get(), true},
        {"wheel elsewhere", kMouseWheel, window.get(), true},
        {"release elsewhere", kMouseRelease, elsewhere.get(), true},
        {"release on the button", kMouseRelease, button.get(), false},
        {"move elsewhere", kMouseMove, elsewhere.get(), false},
        {"press inside", kMousePress, checkbox.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.entries.clear();
        button->RunPopupMenu(0);
        EXPECT_EQ(popup().FilterMouseEvent(c.target, mouse(c.kind)), c.closes) << "consumed when it closes";
        EXPECT_EQ(!button->IsOpen(), c.closes);
        EXPECT_EQ(IsWindowVisible(popup().GetWindowHandle()) == FALSE, c.closes);
        // Ends the cases that should have stayed open. Where the event already closed the pop-up
        // this adds nothing, so the last entry tells the two apart: "commit" from the event,
        // "cancel" from here.
        button->Close(true);
        EXPECT_EQ(log.entries.back(), c.closes ? "commit" : "cancel");
    }
    button->RunPopupMenu(0);
    // A release that reaches the pop-up window itself, rather than a node inside it, closes it
    // too.
    EXPECT_TRUE(popup().OnMouseEvent(&popup(), mouse(kMouseRelease)));
    EXPECT_FALSE(button->IsOpen());
    EXPECT_FALSE(popup().FilterMouseEvent(elsewhere.get(), mouse(kMousePress))) << "a hidden window filters nothing";
}

TEST_F(EvePopupWindow, KeysDeactivationAndAChangeInsideCloseIt) {
    // Builds a key-down without modifiers or repeat, as far as the defaults go, since the virtual
    // key is the one other field it sets.
    auto key = [](WORD virtualKey) {
        KeyboardEvent event;
        event.kind = kKeyDown;
        event.virtualKey = static_cast<std::int16_t>(virtualKey);
        return event;
    };
    struct Case {
        const char* name;
        std::function<bool(UI_PopupWindowWindow&, UI_Checkbox&)> act;
        bool handled;
        const char* ending;
    };
    // A null ending stands for a key that must be left unhandled with the pop-up still open. The
    // checkbox sits one level down in the content, so its case also shows that a nested change
    // reaches the button.
    const Case cases[] = {
        {"Enter", [&](UI_PopupWindowWindow& w, UI_Checkbox&) { KeyboardEvent e = key(VK_RETURN); return w.OnKeyEvent(&w, e); },
         true, "commit"},
        {"Escape", [&](UI_PopupWindowWindow& w, UI_Checkbox&) { KeyboardEvent e = key(VK_ESCAPE); return w.OnKeyEvent(&w, e); },
         true, "cancel"},
        {"letter", [&](UI_PopupWindowWindow& w, UI_Checkbox&) { KeyboardEvent e = key('A'); return w.OnKeyEvent(&w, e); },
         false, nullptr},
        {"deactivation", [](UI_PopupWindowWindow& w, UI_Checkbox&) { w.OnActivate(2); return true; }, true, "commit"},
        {"checkbox change", [](UI_PopupWindowWindow&, UI_Checkbox& box) { box.Trigger(true, 0); return true; }, true,
         "commit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.entries.clear();
        button->RunPopupMenu(0);
        EXPECT_EQ(c.act(popup(), *checkbox), c.handled);
        EXPECT_EQ(button->IsOpen(), c.ending == nullptr);
        // Closes the pop-up after the letter case, so the next case starts from a closed button.
        // After the others it must leave the logged ending as it was.
        button->Close(true);
        if (c.ending) {
            EXPECT_EQ(log.entries.back(), c.ending);
        }
        EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "begin"), 1);
    }
    // The application's deactivation message itself is left to the default.
    button->RunPopupMenu(0);
    // A wParam of FALSE says that the application is losing activation. Unlike the direct
    // OnActivate call above, this must not close the pop-up.
    zelui::ui::OS_Event activateApp(popup().GetWindowHandle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(popup().ProcessOSEvent(activateApp));
    EXPECT_TRUE(button->IsOpen());
}

// The test programs share one desktop, so whatever another program activates
// may end a pop-up at any pumped message: the whole opening runs unpumped.
TEST_F(EvePopupWindow, TheToolTipIsClearedWhileOpenAndTheFocusReturnsWhereItWas) {
    SetFocus(edit);
    ASSERT_EQ(GetFocus(), edit);
    button->RunPopupMenu(0);
    EXPECT_EQ(button->GetToolTip(), u"");
    // The window remembers the native handle that had the focus before the opening, and drops it
    // again on closing, as checked below.
    EXPECT_EQ(popup().savedFocus, edit);
    popup().FilterMouseEvent(elsewhere.get(), mouse(kMousePress));
    EXPECT_EQ(button->GetToolTip(), u"Choose");
    EXPECT_EQ(popup().savedFocus, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    MSG posted{};
    // Windows sends WM_SETFOCUS straight to the window procedure when the focus moves, so one
    // found in the queue was posted on closing. PM_NOREMOVE leaves it there.
    EXPECT_TRUE(PeekMessageW(&posted, edit, WM_SETFOCUS, WM_SETFOCUS, PM_NOREMOVE));
}

TEST_F(EvePopupWindow, ContentGivenAfterAnOpeningOrAgainReplacesTheWindowsContent) {
    CountedRef<UI_PopupWindow> late = addView<UI_PopupWindow>(window.get(), {10, 40, 40, 20});
    // Opens with no content at all, which must still create a window that content can be put into
    // later.
    late->RunPopupMenu(0);
    late->Close(true);
    ASSERT_NE(late->GetWindow(), nullptr);
    // This content still belongs to the first button's window, so the call must also move it to a
    // new parent.
    late->SetContent(content.get());
    EXPECT_EQ(content->GetParentNode(), late->GetWindow());
    CountedRef<FillView> other(new FillView({0, 1, 1, 1}));
    other->SetBounds({0, 0, 50, 30});
    late->SetContent(other.get());
    // One child means that the earlier content was taken out and not merely covered.
    EXPECT_EQ(late->GetWindow()->ChildCount(), 1);
    EXPECT_EQ(other->GetParentNode(), late->GetWindow());
    late->RunPopupMenu(0);
    const RECT opened = eve_controls_testing::WindowRectOf(late->GetWindow()->GetWindowHandle());
    // The size follows the new content, 50 by 30, and not the 100 by 60 of the one before.
    EXPECT_EQ(opened.right - opened.left, 50);
    EXPECT_EQ(opened.bottom - opened.top, 30);
    late->Close(true);
}

TEST_F(EvePopupWindow, TheIdealSizeIsThePictureWithRoomForTheDivider) {
    EXPECT_EQ(button->IdealSize(), (RectF{0, 0, 30, 21}));
    button->SetDrawDivider(true);
    // The divider adds 20 to the width, from 30 to 50, and leaves the height at 21.
    EXPECT_EQ(button->IdealSize(), (RectF{0, 0, 50, 21}));
    Pictures pictures(*supplier.Get());
    zelui::drawbot::ImageInterface* picture = pictures.Make(u"p", 30, 16);
    button->SetPictureSupplyHandler(std::make_shared<std::function<void(UI_PictureSupplyMessage&)>>(
        [picture](UI_PictureSupplyMessage& message) { message.picture = picture; }));
    // The divider is still on here. The 30 by 16 picture gives 60 by 22, which is 30 wider and 6
    // higher than the picture itself.
    EXPECT_EQ(button->IdealSize(), (RectF{0, 0, 60, 22}));
}

}  // namespace
