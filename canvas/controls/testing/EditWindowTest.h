/*
 * Lets a test work a native edit window inside a toolkit control and exchange text with the system
 * clipboard. MakeEdit puts the control in the window and logs its messages, EditOf finds the
 * native window behind it, and the posting helpers send input there and pump until it is handled.
 */
#pragma once

#include "canvas_controls/OS_EditText_WIN.h"
#include "canvas_controls/UI_TextEdit.h"
#include "testing/ControlTesting.h"

#include <string>

namespace controls_testing {

// Keys and characters posted straight to a native "EDIT" window and translated as
// the message loop does, and the real clipboard's text.
class EditWindowTest : public ControlWindowTest {
protected:
    // The character comes from the key-down when Pump translates it, so the modifiers stay set
    // until both messages are through. The right arrow, extended with scan code 0x4D, goes down as
    // 0x014D0001.
    void PostKeyTo(HWND target, int virtualKey, std::uint8_t modifiers = 0, bool extended = false) {
        SetModifierKeys(modifiers);
        const LPARAM scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16;
        const LPARAM flags = 1 | scan | (extended ? 1 << 24 : 0);
        PostMessageW(target, WM_KEYDOWN, virtualKey, flags);
        Pump();
        PostMessageW(target, WM_KEYUP, virtualKey, flags | (1u << 30) | (1u << 31));
        Pump();
        SetModifierKeys(0);
    }

    // Posts characters without key messages, one per UTF-16 unit, so key-down handling isn't
    // exercised.
    void TypeTo(HWND target, const std::u16string& text) {
        for (char16_t c : text) PostMessageW(target, WM_CHAR, c, 1);
        Pump();
    }

    // A click in client coordinates of the window, through its own procedure.
    void ClickWindow(HWND target, POINT at) {
        PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        Pump();
    }

    // A text edit placed in the window, its messages logged.
    template <typename Edit = UI_TextEdit, typename... Args>
    CountedRef<Edit> MakeEdit(RectF bounds, Args... args) {
        CountedRef<Edit> made(new Edit(args...));
        made->SetBounds(bounds);
        made->SetVisible(true);
        window->AddChild(made.get());
        // The logged value is fixed at 0; only kinds and modifiers mean anything in these entries.
        log.Attach(*made, [] { return 0; });
        Pump();
        return made;
    }

    static HWND EditOf(UI_TextEdit& control) {
        return static_cast<OS_EditText_WIN*>(control.GetOSEditText())->GetEditWindow();
    }

    void ClickInto(UI_TextEdit& control) { ClickWindow(EditOf(control), {5, 5}); }

    static std::u16string ClipboardText() {
        std::u16string text;
        if (!OpenClipboard(nullptr)) return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            // Copied before the clipboard closes, since the block belongs to the clipboard and
            // must not be freed here.
            text = static_cast<const char16_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    static void SetClipboardText(const std::u16string& text) {
        // On failure this leaves only the helper; the calling test carries on.
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // One unit more for the terminator: "ab" takes 6 bytes.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
        auto* characters = static_cast<char16_t*>(GlobalLock(block));
        std::copy(text.begin(), text.end(), characters);
        characters[text.size()] = 0;
        GlobalUnlock(block);
        // Once this succeeds the system owns the block, so it isn't freed here.
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }

    MessageLog log;
};

}  // namespace controls_testing
