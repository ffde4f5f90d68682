/*
 * Builds key and mouse events from raw Windows messages and checks the key codes, characters,
 * modifiers and counts read from them. The keyboard fixture owns a hidden window and sets the
 * thread's key state by hand, since translation and modifiers follow that state and not the
 * physical keyboard. Cases either construct a message directly or let TranslateMessage post one
 * and read it back. Keys must be set before the event that depends on them is built.
 */
#include "canvas_nodes/InputEvents.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <initializer_list>

namespace {

using namespace zelui::ui;

// A hidden window of its own class, so the messages TranslateMessage posts have
// somewhere real to go.
class KeyboardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"NodesKeyboardTestWindow";
        // The class outlives each test, so from the second one on this call fails and
        // CreateWindowExW uses the class registered before.
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        setKeys({});
    }
    void TearDown() override {
        setKeys({});
        DestroyWindow(window_);
    }

    // Keys held down (or, for the lock keys, toggled on).
    static void setKeys(std::initializer_list<int> keys) {
        BYTE state[256] = {};
        // The high bit means held down, the low bit toggled on.
        for (int key : keys) state[key] = (key == VK_NUMLOCK || key == VK_CAPITAL) ? 0x01 : 0x80;
        SetKeyboardState(state);
    }

    static LPARAM keyParam(UINT virtualKey, bool extended, bool up = false) {
        const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
        // The lParam of a key message: repeat count 1 in the low word, scan code from bit 16,
        // extended flag at bit 24. A key-up also sets bits 30 and 31, the previous and the
        // transition state.
        return static_cast<LPARAM>(1u | (scan << 16) | (extended ? 1u << 24 : 0u) | (up ? 3u << 30 : 0u));
    }

    OS_Event keyDown(UINT virtualKey, bool extended = false) {
        return OS_Event(window_, WM_KEYDOWN, virtualKey, keyParam(virtualKey, extended));
    }

    // Lets Windows translate the key-down and gives the character message it posted.
    bool translate(UINT virtualKey, MSG& character) {
        MSG down{window_, WM_KEYDOWN, virtualKey, keyParam(virtualKey, false), 0, {}};
        TranslateMessage(&down);
        // The character is posted to this thread's own queue, so it can be read at once; false
        // means the key gave none.
        return PeekMessageW(&character, window_, WM_CHAR, WM_DEADCHAR, PM_REMOVE) != 0;
    }

    HWND window_ = nullptr;
};

TEST_F(KeyboardWindow, TranslatedCharactersGiveTheirUpperCaseCharacterKey) {
    for (UINT key :
         {UINT('A'), UINT('Q'), UINT('Z'), UINT('1'), UINT('0'), UINT(VK_SPACE), UINT(VK_OEM_MINUS)}) {
        SCOPED_TRACE(key);
        MSG message{};
        ASSERT_TRUE(translate(key, message));
        KeyboardEvent character(OS_Event(window_, message.message, message.wParam, message.lParam));
        EXPECT_EQ(character.kind, kKeyCharacter);
        EXPECT_EQ(character.virtualKey, static_cast<std::int16_t>(key));
        // With Shift up, the A key produces 'a', and the expected key is its upper case. Starting
        // from the message's own character follows the active layout.
        const auto produced = static_cast<std::uint16_t>(std::towupper(static_cast<wint_t>(message.wParam)));
        EXPECT_EQ(character.GetCharacterKey(), produced);
        KeyboardEvent down(keyDown(key));
        const std::uint32_t expected =
            key == VK_SPACE ? 1u : (produced | kCharacterKeyBit);  // space has a code of its own
        EXPECT_EQ(down.GetKey(), expected);
    }
}

TEST_F(KeyboardWindow, ShiftedDigitNamesItsUnshiftedKey) {
    setKeys({VK_SHIFT});
    MSG message{};
    ASSERT_TRUE(translate('1', message));
    // Needs a layout with '!' on Shift+1, such as the US one.
    EXPECT_EQ(message.wParam, WPARAM('!'));
    KeyboardEvent character(OS_Event(window_, message.message, message.wParam, message.lParam));
    EXPECT_EQ(character.modifiers, kModifierShift);
    EXPECT_EQ(character.characters, std::vector<char16_t>{u'!'});
    EXPECT_EQ(character.GetKey(), kCharacterKeyBit | '1');
}

TEST_F(KeyboardWindow, ControlLetterGivesTheLetterAndAltGrIsNotControl) {
    setKeys({VK_CONTROL});
    MSG message{};
    ASSERT_TRUE(translate('A', message));
    // Control turns A into character 1; the event must turn it back into the letter.
    EXPECT_EQ(message.wParam, WPARAM(1));
    KeyboardEvent controlA(OS_Event(window_, message.message, message.wParam, message.lParam));
    EXPECT_EQ(controlA.characters, std::vector<char16_t>{u'A'});
    EXPECT_TRUE(controlA.IsKeyWithModifiers(kCharacterKeyBit | 'A', kModifierControl));

    // Windows reports AltGr as Control plus right Alt, so the pair must read as Alt alone.
    setKeys({VK_CONTROL, VK_MENU, VK_RMENU, VK_CAPITAL});
    KeyboardEvent altGr(OS_Event(window_, WM_CHAR, u'@', keyParam('Q', false)));
    EXPECT_EQ(altGr.modifiers, kModifierAlt | kModifierCapsLock);
    EXPECT_EQ(altGr.characters, std::vector<char16_t>{u'@'});
}

TEST_F(KeyboardWindow, KeyCodesOfTheTable) {
    struct Case {
        UINT virtualKey;
        bool extended;
        std::int16_t expectedKey;
        std::uint32_t code;
    };
    // Extended keys are expected as negated virtual keys, such as -13 for the keypad's Enter,
    // while Shift and Control stay positive. Without the extended flag, End is the keypad's 1,
    // hence the keypad bit in its code.
    const Case cases[] = {
        {VK_RETURN, false, 13, 4},
        {VK_RETURN, true, -13, 5},
        {VK_ESCAPE, false, 27, 6},
        {VK_TAB, false, 9, 3},
        {VK_BACK, false, 8, 2},
        {VK_F1, false, 112, 7},
        {VK_F24, false, 135, 30},
        {VK_END, false, 35, 37 | kKeypadKeyBit},  // the keypad 1 with Num Lock off
        {VK_END, true, -35, 37},
        {VK_LEFT, true, -37, 42},
        {VK_DELETE, true, -46, 35},
        {VK_NUMLOCK, true, -144, 46 | kKeypadKeyBit},
        {VK_SHIFT, true, 16, 50},
        {VK_CONTROL, true, 17, 47},
        {VK_MENU, false, 18, 48},
        {VK_CAPITAL, false, 20, 51},
        {VK_APPS, true, -93, 52},
        {VK_SNAPSHOT, true, -44, 31},
        {VK_ADD, false, 107, kCharacterKeyBit | kKeypadKeyBit | '+'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualKey);
        KeyboardEvent down(keyDown(c.virtualKey, c.extended));
        EXPECT_EQ(down.kind, kKeyDown);
        EXPECT_EQ(down.virtualKey, c.expectedKey);
        EXPECT_EQ(down.GetKey(), c.code);
        EXPECT_TRUE(down.IsKey(c.code));
    }
}

TEST_F(KeyboardWindow, NumLockTurnsKeypadNavigationIntoShiftedDigits) {
    setKeys({VK_NUMLOCK});
    // With Num Lock on, Windows sends End for keypad 1 when Shift is held, and hides that Shift.
    // The event must restore both: virtual key 97 with the digit, and the Shift modifier, though
    // the key state holds no Shift.
    KeyboardEvent one(keyDown(VK_END));
    EXPECT_EQ(one.virtualKey, 97);
    EXPECT_EQ(one.characters, std::vector<char16_t>{u'1'});
    EXPECT_EQ(one.modifiers, kModifierShift);
    KeyboardEvent point(OS_Event(window_, WM_KEYUP, VK_DELETE, keyParam(VK_DELETE, false, true)));
    EXPECT_EQ(point.kind, kKeyUp);
    // keyParam sets bit 30 for a key-up as well, but that bit makes a repeat only on a key-down.
    EXPECT_EQ(point.repeat, 0);
    EXPECT_EQ(point.virtualKey, 110);
    // The extended block's keys stay what they are.
    KeyboardEvent end(keyDown(VK_END, true));
    EXPECT_EQ(end.virtualKey, -35);
    EXPECT_EQ(end.modifiers, 0);
}

TEST_F(KeyboardWindow, RepeatAndControlCharactersBelowSpace) {
    KeyboardEvent held(OS_Event(window_, WM_KEYDOWN, 'A', keyParam('A', false) | (1 << 30)));
    EXPECT_EQ(held.repeat, 1);
    // Without Control, a character below space gives 0 and not a letter.
    KeyboardEvent tab(OS_Event(window_, WM_CHAR, 9, keyParam(VK_TAB, false)));
    EXPECT_EQ(tab.characters, std::vector<char16_t>{0});
    EXPECT_EQ(tab.GetCharacterKey(), 0);
    KeyboardEvent dead(OS_Event(window_, WM_SYSDEADCHAR, u'`', keyParam(VK_OEM_3, false)));
    EXPECT_EQ(dead.kind, kKeyDeadCharacter);
}

TEST(MouseEvents, ClickPredicatesAndWheelSteps) {
    const OS_Event message(nullptr, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(message.extra.present, 1);
    const MouseEvent press({1, 2}, kButtonLeft, kMousePress, 1, 0, message, 0);
    EXPECT_TRUE(press.fromMessage);
    EXPECT_EQ(press.button, kButtonLeft);
    EXPECT_TRUE(press.IsSingleClick(kButtonLeft | kButtonRight));
    EXPECT_FALSE(press.IsSingleClick(kButtonMiddle));
    const MouseEvent doubleUp({1, 2}, kButtonLeft, kMouseRelease, 2, 0, message, 0);
    EXPECT_TRUE(doubleUp.IsLeftDoubleClickUp());
    // The button decides: a release with count 2 still matches a press with count 1.
    EXPECT_TRUE(doubleUp.IsReleaseOf(press));
    const MouseEvent rightUp({1, 2}, kButtonRight, kMouseRelease, 1, 0, message, 0);
    EXPECT_FALSE(rightUp.IsReleaseOf(press));

    struct Wheel {
        short highWord;
        std::int32_t steps;
    };
    // One step is 120 units and the remainder is dropped toward zero, so -119 gives 0 and -240
    // gives -2. The cast to WORD keeps the bits of a negative value for the high word.
    for (const Wheel w : {Wheel{-240, -2}, Wheel{100, 0}, Wheel{120, 1}, Wheel{-119, 0}, Wheel{360, 3}})
        EXPECT_EQ(WheelStepsOf(MAKEWPARAM(0, static_cast<WORD>(w.highWord))), w.steps) << w.highWord;
}

}  // namespace
