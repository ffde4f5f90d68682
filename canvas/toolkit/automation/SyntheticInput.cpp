/*
 * Turns key, character, mouse button, wheel and cursor requests into Windows input. Keys, buttons
 * and wheel turns each fill a zeroed INPUT and submit it through one helper, while a typed
 * character is first mapped to a virtual key and a Shift state and then becomes two or four key
 * events. Nothing is remembered between calls, so a caller that sends a press must also send its
 * release.
 */
#include "canvas_automation/SyntheticInput.h"

#include <windows.h>

#include <cstdlib>
#include <string_view>

namespace zelui::automateui {

namespace {

bool sendOne(INPUT& input) { return SendInput(1, &input, sizeof(INPUT)) == 1; }

bool sendKeyUnshifted(std::int16_t virtualKey) { return SendKey(virtualKey, false) && SendKey(virtualKey, true); }

bool sendKeyShifted(std::int16_t virtualKey) {
    if (!SendKey(VK_SHIFT, false)) return false;
    const bool sent = sendKeyUnshifted(virtualKey);
    // Shift is released even when the key failed, since a Shift left down would alter later input;
    // the release stands first so that && cannot skip it.
    return SendKey(VK_SHIFT, true) && sent;
}

// The key of a punctuation character on the US-English layout.
std::int16_t punctuationKey(char16_t c, bool& shifted) {
    constexpr std::u16string_view plain = u"',-./;=[\\]`";
    // Runs parallel to the string above, as the shifted pair does: '/' is at 4 and '?' at 13, and
    // both give key 191.
    constexpr std::int16_t plainKeys[] = {222, 188, 189, 190, 191, 186, 187, 219, 220, 221, 192};
    constexpr std::u16string_view shift = u"!\"#$%&()*+:<>?@^_{|}~";
    constexpr std::int16_t shiftKeys[] = {49, 222, 51, 52, 53, 55, 57, 48, 56, 187, 186,
                                          188, 190, 191, 50, 54, 189, 219, 220, 221, 192};
    if (auto at = plain.find(c); at != plain.npos) {
        shifted = false;
        return plainKeys[at];
    }
    if (auto at = shift.find(c); at != shift.npos) {
        shifted = true;
        return shiftKeys[at];
    }
    // No table entry is 0, so it can mean "no key".
    return 0;
}

}  // namespace

bool SendKey(std::int16_t virtualKey, bool release) {
    const WORD key = static_cast<WORD>(std::abs(virtualKey));
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, GetKeyboardLayout(0)));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    // The sign carries just this flag: -37 sends key 37 as an extended key.
    if (virtualKey < 0) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    // With this flag the system goes by the scan code and ignores wVk, which counts only when no
    // scan code was found.
    if (input.ki.wScan != 0) input.ki.dwFlags |= KEYEVENTF_SCANCODE;
    return sendOne(input);
}

bool TypeCharacter(char16_t c) {
    if (c < 32 || c > 126) return false;
    if (c == u' ' || (c >= u'0' && c <= u'9')) return sendKeyUnshifted(static_cast<std::int16_t>(c));
    if (c >= u'a' && c <= u'z') return sendKeyUnshifted(static_cast<std::int16_t>(c - u'a' + 'A'));
    if (c >= u'A' && c <= u'Z') return sendKeyShifted(static_cast<std::int16_t>(c));
    bool shifted = false;
    const std::int16_t key = punctuationKey(c, shifted);
    if (key == 0) return false;
    return shifted ? sendKeyShifted(key) : sendKeyUnshifted(key);
}

bool SendMouseButton(std::int32_t button, bool release) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    switch (button) {
    case 1: input.mi.dwFlags = release ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN; break;
    case 2: input.mi.dwFlags = release ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN; break;
    case 4: input.mi.dwFlags = release ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN; break;
    default: return false;
    }
    return sendOne(input);
}

bool SendWheel(std::int32_t steps) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // Two steps give 240; a negative count wraps in the DWORD and is read back as signed.
    input.mi.mouseData = static_cast<DWORD>(steps * WHEEL_DELTA);
    return sendOne(input);
}

bool MoveCursorTo(long x, long y) {
    POINT now{};
    if (GetCursorPos(&now) && now.x == x && now.y == y) return true;
    return SetCursorPos(x, y) != FALSE;
}

}  // namespace zelui::automateui
