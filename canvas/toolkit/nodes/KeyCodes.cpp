#include "KeyCodes.h"

#include <algorithm>
#include <iterator>

namespace zelui::ui {

namespace {

struct KeyCodeEntry {
    std::int16_t virtualKey;
    std::uint16_t code;
};

// Where an extended twin exists it shares the code, except the keypad Enter.
constexpr KeyCodeEntry kKeyCodes[] = {
    {32, 1},    {8, 2},    {9, 3},    {13, 4},   {-13, 5},  {27, 6},   {-44, 31}, {145, 32},
    {19, 33},   {45, 34},  {-45, 34}, {46, 35},  {-46, 35}, {36, 36},  {-36, 36}, {35, 37},
    {-35, 37},  {33, 38},  {-33, 38}, {34, 39},  {-34, 39}, {47, 40},  {12, 41},  {-1, 41},
    {37, 42},   {-37, 42}, {39, 43},  {-39, 43}, {38, 44},  {-38, 44}, {40, 45},  {-40, 45},
    {-144, 46}, {17, 47},  {18, 48},  {16, 50},  {20, 51},  {-93, 52},
};

}  // namespace

std::uint32_t KeyCodeOfVirtualKey(std::int16_t virtualKey) {
    if (virtualKey >= 112 && virtualKey <= 135)
        return static_cast<std::uint32_t>(virtualKey - 112 + 7);  // F1..F24
    const auto* entry =
        std::find_if(std::begin(kKeyCodes), std::end(kKeyCodes),
                     [virtualKey](const KeyCodeEntry& e) { return e.virtualKey == virtualKey; });
    return entry == std::end(kKeyCodes) ? 0 : entry->code;
}

bool IsKeypadKey(std::int16_t virtualKey) {
    // The extended arrows and editing keys are not on the keypad.
    return (virtualKey >= 33 && virtualKey <= 40) || virtualKey == 45 || virtualKey == 46 ||
           (virtualKey >= 96 && virtualKey <= 107) || virtualKey == 109 || virtualKey == 110 ||
           virtualKey == -111 || virtualKey == -144;
}

}  // namespace zelui::ui
