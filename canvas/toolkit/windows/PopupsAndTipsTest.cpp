/*
 * Drives live Win32 windows to check pop-up styles, tool tips and keyboard focus in dialogs. The
 * pop-up test reads the styles back from the system. The tip tests go through the node manager's
 * tool tip manager, once directly and once by a posted mouse move with real timers. The dialog
 * tests share a fixture that puts three focusable fields in a dialog, sends it key and command
 * messages and asks the node manager where the focus is. Posted messages take effect only once
 * they are pumped, whereas sent ones have been handled when the call returns.
 */
#include "canvas_theme/Theme.h"
#include "canvas_windows/OS_DialogViewContainer.h"
#include "canvas_windows/OS_PopupWindow.h"
#include "canvas_windows/OS_ToolTip_WIN.h"
#include "testing/WindowTesting.h"

#include <commctrl.h>

namespace {

using namespace windows_testing;

using PopupWindows = ToolkitTest;

TEST_F(PopupWindows, OnlyPopupsCarryTheDropShadow) {
    // One window is created before the pop-up and two after it. Class styles are shared by every
    // window of a class, so a shadow bit set on a common class would show up on these as well.
    CountedRef<TestWindow> before(new TestWindow);
    CountedRef<OS_PopupWindow> popup(new OS_PopupWindow(supplier.Get()));
    CountedRef<OS_ViewContainer> after(new OS_ViewContainer(false));
    CountedRef<OS_DialogViewContainer> dialog(new OS_DialogViewContainer);
    HWND popupHandle = popup->GetWindowHandle();
    ASSERT_NE(popupHandle, nullptr);
    EXPECT_TRUE(GetClassLongW(popupHandle, GCL_STYLE) & CS_DROPSHADOW);
    for (HWND other : {before->GetWindowHandle(), after->GetWindowHandle(), dialog->GetWindowHandle()}) {
        EXPECT_FALSE(GetClassLongW(other, GCL_STYLE) & CS_DROPSHADOW);
        EXPECT_TRUE(GetClassLongW(other, GCL_STYLE) & CS_DBLCLKS);
    }
    EXPECT_TRUE(OS_Window::IsToolkitWindow(popupHandle));
    EXPECT_EQ(OS_Window::FindOSWindow(popupHandle), popup.get());
    EXPECT_EQ(popup->GetName(), "OS_PopupWindow");
    // A hidden, borderless pop-up that never takes the activation.
    EXPECT_FALSE(IsWindowVisible(popupHandle));
    EXPECT_TRUE(GetWindowLongW(popupHandle, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(GetWindowLongW(popupHandle, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongW(popupHandle, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_TRUE(popup->IsToolkitPainted());
    EXPECT_EQ(popup->GetSupplier(), supplier.Get());
}

using ToolTips = ToolkitTest;

std::u16string tipText(HWND tip) {
    // Zeroed, so a tip that does not know the tool reads as an empty string and the comparison in
    // the test fails cleanly.
    wchar_t text[80] = {};
    TOOLINFOW tool{};
    tool.cbSize = 44;
    // The control finds a tool by its window and its id together. The id stays zero here, so the
    // text is found only if the tool was added for the owner window with id 0.
    tool.hwnd = GetWindow(tip, GW_OWNER);
    tool.lpszText = text;
    // The 80 is the buffer's length in characters, its terminating zero included, so texts up to
    // 79 characters come back whole.
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    // Both character types are 16 bits wide on Windows. The returned string copies the text before
    // the local buffer goes.
    return reinterpret_cast<const char16_t*>(text);
}

TEST_F(ToolTips, TheTipWindowLivesWhileTheManagerHoldsTheTip) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> button = addView(window.get(), {10, 10, 50, 20}, ColorRGBA{1, 0, 0, 1});
    UI_ToolTipManager& tips = UI_NodeManager::Get()->ToolTips();
    tips.Show(u"Saves the file", button.get());
    // A plain pointer that holds no reference: the manager keeps the tip alive, so it must not be
    // used after Hide().
    auto* tip = dynamic_cast<OS_ToolTip_WIN*>(tips.CurrentTip().get());
    ASSERT_NE(tip, nullptr);
    // The handle is kept apart from the tip, because the last check needs it when the tip object
    // may be gone.
    HWND tipWindow = tip->GetWindow();
    ASSERT_TRUE(IsWindow(tipWindow));
    EXPECT_EQ(GetWindow(tipWindow, GW_OWNER), window->GetWindowHandle());
    EXPECT_TRUE(GetWindowLongW(tipWindow, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // WS_CAPTION is two bits, one of them WS_BORDER. Comparing with the whole mask lets a thin
    // border pass and fails only on a real caption.
    EXPECT_NE(GetWindowLongW(tipWindow, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
    EXPECT_EQ(tipText(tipWindow), u"Saves the file");
    tips.Hide();
    EXPECT_FALSE(IsWindow(tipWindow));
}

TEST_F(ToolTips, AHoveredNodesTipComesUpAfterTheDelayOnRealTimers) {
    CountedRef<TestWindow> window(new TestWindow);
    CountedRef<FillView> button = addView(window.get(), {10, 10, 50, 20}, ColorRGBA{1, 0, 0, 1});
    button->SetToolTip(u"Opens a file");
    UI_ToolTipManager& tips = UI_NodeManager::Get()->ToolTips();
    // Taken before the move is posted, so the measured time cannot come out shorter than the real
    // delay.
    const DWORD start = GetTickCount();
    // The point (20, 15) lies in the button, which spans 10 to 60 across and 10 to 30 down. The
    // later move to (150, 100) lies outside it.
    PostMessageW(window->GetWindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 15));
    pumpMessages();
    EXPECT_EQ(UI_NodeManager::Get()->HoveredNode(), button.get());
    // The hover registers at once, but the tip must still be waiting for its timer.
    EXPECT_FALSE(tips.CurrentTip());
    // Waits up to 3000 ms, which leaves a slow machine ample room; the lower bound is checked
    // separately below.
    ASSERT_TRUE(pumpUntil([&] { return static_cast<bool>(tips.CurrentTip()); }, 3000));
    // The unsigned subtraction gives the right span even if the tick count wraps past zero during
    // the wait.
    EXPECT_GE(GetTickCount() - start, 600u);
    auto* tip = dynamic_cast<OS_ToolTip_WIN*>(tips.CurrentTip().get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tipText(tip->GetWindow()), u"Opens a file");
    // Saved while the tip exists, since leaving the node drops it and only the handle can then be
    // tested.
    HWND tipWindow = tip->GetWindow();
    // Leaving the node takes the tip down.
    PostMessageW(window->GetWindowHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    pumpMessages();
    EXPECT_FALSE(tips.CurrentTip());
    EXPECT_FALSE(IsWindow(tipWindow));
}

// A window filled by one dialog with three fields in a row, at x = 10, 70 and 130. They are added
// from left to right, and the tests expect Tab to follow that order.
class DialogFocus : public ToolkitTest {
protected:
    DialogFocus() {
        window = CountedRef<TestWindow>(new TestWindow({0, 0, 300, 200}, supplier.Get()));
        dialog = CountedRef<OS_DialogViewContainer>(new OS_DialogViewContainer);
        window->AddChild(dialog.get());
        dialog->SetBounds({0, 0, 300, 200});
        dialog->SetVisible(true);
        for (int i = 0; i < 3; ++i) {
            fields[i] = addView(dialog.get(), {10.0f + 60 * i, 10, 50, 20}, ColorRGBA{1, 1, 1, 1});
            fields[i]->focusable = true;
            // The fields leave keys unhandled, so that Tab is left for the dialog to act on.
            fields[i]->handlesKeys = false;
        }
    }

    // Sends the key with the keyboard state holding the modifiers.
    void press(int virtualKey, std::initializer_list<int> held) {
        BYTE state[256] = {};
        // The high bit marks the key as down and the low bit as toggled. One value thus serves
        // both for Shift, where being down counts, and for Caps Lock, where the toggle does.
        for (int key : held) state[key] = 0x81;
        SetKeyboardState(state);
        // Sent and not posted: the handler has to run while the keyboard state above is still in
        // place.
        SendMessageW(dialog->GetWindowHandle(), WM_KEYDOWN, virtualKey, 0);
        BYTE none[256] = {};
        // Clears the modifiers again, or the next key press would inherit them.
        SetKeyboardState(none);
    }

    CountedRef<TestWindow> window;
    CountedRef<OS_DialogViewContainer> dialog;
    CountedRef<FillView> fields[3];
};

TEST_F(DialogFocus, TabAndShiftTabMoveThroughTheFields) {
    EXPECT_TRUE(GetWindowLongW(dialog->GetWindowHandle(), GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(dialog->AcceptsFocus());
    UI_NodeManager& manager = *UI_NodeManager::Get();
    // The Win32 focus is in the dialog's window already, as after a click into it.
    SetFocus(dialog->GetWindowHandle());
    pumpMessages();
    manager.MoveFocusTo(fields[0].get());
    pumpMessages();
    ASSERT_EQ(manager.FocusNode(), fields[0].get());
    const struct {
        std::initializer_list<int> held;
        int expected;
    } steps[] = {
        {{}, 1}, {{}, 2}, {{VK_SHIFT}, 1}, {{VK_SHIFT, VK_CAPITAL}, 0}, {{VK_CAPITAL}, 1},
    };
    for (const auto& step : steps) {
        // Starting at field 0, the steps go 1, 2, back to 1, back to 0 and on to 1. Caps Lock must
        // neither block the move nor change its direction.
        press(VK_TAB, step.held);
        pumpMessages();
        EXPECT_EQ(manager.FocusNode(), fields[step.expected].get()) << step.expected;
    }
    // Ctrl+Tab is not the dialog's: the focus stays.
    press(VK_TAB, {VK_CONTROL});
    // Field 1 is where the last step ended, so both this key and the plain letter must leave it
    // there.
    EXPECT_EQ(manager.FocusNode(), fields[1].get());
    press('A', {});
    EXPECT_EQ(manager.FocusNode(), fields[1].get());
}

// The window holds the dialog's content container alone: the walk climbs to
// the window, comes round to the container it left and goes on inside it.
TEST_F(DialogFocus, TabPastTheLastFieldWrapsToTheFirstAndShiftTabBack) {
    UI_NodeManager& manager = *UI_NodeManager::Get();
    // The wrap is only tested as described if the dialog is the window's sole child; a sibling
    // could take the focus instead.
    ASSERT_EQ(window->ChildCount(), 1);
    SetFocus(dialog->GetWindowHandle());
    pumpMessages();
    manager.MoveFocusTo(fields[2].get());
    pumpMessages();
    ASSERT_EQ(manager.FocusNode(), fields[2].get());
    const struct {
        std::initializer_list<int> held;
        int expected;
    } steps[] = {{{}, 0}, {{VK_SHIFT}, 2}, {{VK_SHIFT}, 1}, {{}, 2}, {{}, 0}};
    for (const auto& step : steps) {
        press(VK_TAB, step.held);
        pumpMessages();
        EXPECT_EQ(manager.FocusNode(), fields[step.expected].get()) << step.expected;
    }
}

TEST_F(DialogFocus, AnEditControlsFocusNotificationsMoveTheToolkitFocus) {
    UI_NodeManager& manager = *UI_NodeManager::Get();
    manager.MoveFocusTo(fields[2].get());
    HWND dialogWindow = dialog->GetWindowHandle();
    // The edit control is never shown or focused. The test sends its notifications by hand, with
    // the control id in the low word, the code in the high word and the control's handle in
    // lParam.
    HWND plainEdit =
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 20, 10, dialogWindow, nullptr, nullptr, nullptr);
    // A control that is no toolkit window stands for the dialog itself: focus already
    // within the dialog stays where it is...
    SendMessageW(dialogWindow, WM_COMMAND, MAKEWPARAM(1, EN_SETFOCUS), reinterpret_cast<LPARAM>(plainEdit));
    EXPECT_EQ(manager.FocusNode(), fields[2].get());
    // ...the control losing the focus takes it out of the dialog...
    SendMessageW(dialogWindow, WM_COMMAND, MAKEWPARAM(1, EN_KILLFOCUS), reinterpret_cast<LPARAM>(plainEdit));
    EXPECT_FALSE(dialog->HasFocus(false));
    // ...and gaining it brings it to the dialog.
    SendMessageW(dialogWindow, WM_COMMAND, MAKEWPARAM(1, EN_SETFOCUS), reinterpret_cast<LPARAM>(plainEdit));
    EXPECT_EQ(manager.FocusNode(), dialog.get());
    DestroyWindow(plainEdit);
}

TEST_F(DialogFocus, ATransparentDialogPaintsNoBackground) {
    const auto printed = [&](bool transparent) {
        dialog->SetTransparent(transparent);
        // The canvas starts out magenta, so a pixel the dialog leaves unpainted cannot be mistaken
        // for one it filled.
        DibCanvas canvas(300, 200, RGB(255, 0, 255));
        canvas.Print(dialog->GetWindowHandle());
        // The point (290, 190) is clear of the fields, which end at x = 180 and y = 30, so it
        // shows the dialog's own background.
        return canvas.At(290, 190);
    };
    EXPECT_EQ(printed(false), rgbOf(ThemeGetColor(kColor_TabBackground)));
    EXPECT_NE(printed(true), rgbOf(ThemeGetColor(kColor_TabBackground)));
}

}  // namespace
