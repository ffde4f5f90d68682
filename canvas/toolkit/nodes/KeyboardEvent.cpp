/*
 * Turns a Windows key or character message into a KeyboardEvent and derives its lookup codes on
 * demand. The constructor reads the message and the current key state, then fills kind,
 * virtualKey, characters, modifiers and repeat. GetKey and GetCharacterKey work from virtualKey
 * and characters and cache what they find, so changing those fields after a successful call no
 * longer changes the answer. GetKey prefers the toolkit's code for the virtual key and falls back
 * on GetCharacterKey.
 */
#include "KeyCodes.h"
#include "canvas_nodes/InputEvents.h"

#include <cstdlib>

namespace zelui::ui {

namespace {

bool isCharacterMessage(UINT message) {
    return message == WM_CHAR || message == WM_DEADCHAR || message == WM_SYSCHAR || message == WM_SYSDEADCHAR;
}

std::int32_t kindOf(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return kKeyDown;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return kKeyUp;
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        return kKeyDeadCharacter;
    // WM_CHAR and WM_SYSCHAR end here, and so does any message not listed above.
    default:
        return kKeyCharacter;
    }
}

// With Num Lock on, the keypad's navigation keys type digits.
bool applyNumLock(std::int16_t& virtualKey, char16_t& character) {
    struct Digit {
        std::int16_t from, to;
        char16_t character;
    };
    // Keyed by the positive codes of the keypad's navigation keys: 36 (Home) becomes 103 (keypad
    // 7) with the character '7'.
    static constexpr Digit kDigits[] = {
        {12, 101, u'5'}, {33, 105, u'9'}, {34, 99, u'3'}, {35, 97, u'1'}, {36, 103, u'7'}, {37, 100, u'4'},
        {38, 104, u'8'}, {39, 102, u'6'}, {40, 98, u'2'}, {45, 96, u'0'}, {46, 110, u'.'},
    };
    for (const Digit& d : kDigits) {
        if (d.from != virtualKey) continue;
        virtualKey = d.to;
        character = d.character;
        return true;
    }
    return false;
}

// The thread's layout when its language's ANSI code page is one the lookup knows,
// else US English.
HKL characterLayout() {
    const HKL layout = GetKeyboardLayout(0);
    // The low word of a layout handle is its language identifier.
    const LANGID language = LOWORD(reinterpret_cast<ULONG_PTR>(layout));
    // Zeroed first, so a query that writes nothing parses as 0 and ends in the default branch.
    char codePage[8] = {};
    GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, codePage, sizeof codePage);
    switch (std::atoi(codePage)) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1200:
    case 1250:
    case 1252:
    case 1254:
    case 1257:
        return layout;
    default:
        return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(0x04090409));
    }
}

std::uint16_t upperCase(char16_t c) {
    // CharUpperW converts a single character instead of a string when the pointer's upper bits are
    // zero, which a 16-bit value guarantees, and returns the result the same way.
    return static_cast<std::uint16_t>(
        reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c)))));
}

}  // namespace

KeyboardEvent::KeyboardEvent(const OS_Event& message) : osEvent(message) {
    // Read first, because the steps below take Control away or add Shift.
    modifiers = ReadModifiers();
    const UINT msg = message.message;
    char16_t character = 0;
    std::int16_t key = 0;
    if (isCharacterMessage(msg)) {
        // In a character message wParam holds the character, not the key, so the key is recovered
        // from the scan code in bits 16 to 23 of lParam.
        character = static_cast<char16_t>(LOWORD(message.wParam));
        const UINT scanCode = (static_cast<UINT>(message.lParam) >> 16) & 0xFF;
        key = static_cast<std::int16_t>(MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK));
        // AltGr arrives as right Alt with Control; it is not Control.
        if (GetKeyState(VK_RMENU) & 0x8000) modifiers &= ~kModifierControl;
        // With Control held, a letter arrives as a control character: Ctrl+A comes as 1 with key
        // 65 and is turned back into 'A'.
        const bool controlCharacter = character < 32 || character == 127;
        if ((modifiers & kModifierControl) && controlCharacter && character != static_cast<char16_t>(key))
            character = static_cast<char16_t>(key);
    } else {
        key = static_cast<std::int16_t>(message.wParam);
        character = static_cast<char16_t>(
            MapVirtualKeyW(static_cast<UINT>(message.wParam), MAPVK_VK_TO_CHAR) & 0xFFFF);
    }
    const bool extended = (static_cast<UINT>(message.lParam) & (1u << 24)) != 0;
    kind = kindOf(msg);
    // Bit 30 tells that the key was already down. That is also so for a release, which therefore
    // must not count as a repeat.
    repeat = (kind != kKeyUp && (static_cast<UINT>(message.lParam) & (1u << 30))) ? 1 : 0;
    if ((kind == kKeyDown || kind == kKeyUp) && !extended && (GetKeyState(VK_NUMLOCK) & 0x0001) &&
        applyNumLock(key, character))
        modifiers |= kModifierShift;
    // Negating separates extended keys from their twins, such as keypad Enter (-13) from Enter
    // (13). Shift, Control and Alt stay positive, since the key code table lists them only that
    // way.
    if (extended && key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
        key = static_cast<std::int16_t>(-key);
    virtualKey = key;
    // A control character is stored as 0, for which GetCharacterKey answers 0, so such a key is
    // known by its virtual key alone.
    characters.push_back(character < 32 ? char16_t{0} : character);
}

std::uint16_t KeyboardEvent::GetCharacterKey() {
    // Zero means not yet found, so an answer of 0 is worked out again on the next call.
    if (characterKey != 0) return characterKey;
    const char16_t c = characters.empty() ? char16_t{0} : characters.front();
    if (c == 0) return 0;
    const bool keepsItself = c == 1 || c == 4 || c == 8 || c == 9 || c == 11 || c == 12 ||
                             (c >= 28 && c <= 31) || c == 127 || virtualKey == 65 || virtualKey == 67 ||
                             virtualKey == 69 || virtualKey == 75 || virtualKey == 78 ||
                             (virtualKey >= 82 && virtualKey <= 89) || virtualKey == 91 || virtualKey == 92;
    // The answer is always upper case, also for the letters that skip the layout lookup.
    if (keepsItself) return characterKey = upperCase(c);
    const HKL layout = characterLayout();
    // The sign is this toolkit's own mark for extended keys; the layout functions expect the plain
    // code.
    UINT key = static_cast<UINT>(virtualKey < 0 ? -virtualKey : virtualKey);
    // Without a virtual key, the layout is asked which key types the character. The low byte of
    // the answer is that key, and -1 means there is none, in which case the character is returned
    // unchanged.
    if (key == 0) {
        const SHORT scan = VkKeyScanExW(static_cast<WCHAR>(c), layout);
        if (scan == -1) return characterKey = c;
        key = static_cast<UINT>(scan & 0xFF);
    }
    // The top bit marks a dead key; the character is below it.
    const UINT unshifted = MapVirtualKeyExW(key, MAPVK_VK_TO_CHAR, layout) & 0xFFFF;
    if (unshifted == 0) return characterKey = c;
    return characterKey = upperCase(static_cast<char16_t>(unshifted));
}

std::uint32_t KeyboardEvent::GetKey() {
    if (keyCode != kNoKeyCode) return keyCode;
    // The keypad bit tells twins with the same code apart: 36 gives code 36 with the bit, -36
    // gives code 36 without it.
    const std::uint32_t keypad = IsKeypadKey(virtualKey) ? kKeypadKeyBit : 0;
    if (const std::uint32_t code = KeyCodeOfVirtualKey(virtualKey)) return keyCode = code | keypad;
    if (const std::uint16_t c = GetCharacterKey()) return keyCode = c | kCharacterKeyBit | keypad;
    return kNoKeyCode;
}

}  // namespace zelui::ui
