/*
 * Maps signed virtual-key codes to positions 1 to 127 in a fixed table and back, through a table
 * built and checked at compile time.
 */
#include "canvas_automation/KeyTable.h"

#include <array>

namespace zelui::automateui {

namespace {

constexpr std::array<std::int16_t, 128> makeTable() {
    std::array<std::int16_t, 128> table{};
    std::size_t at = 0;
    auto put = [&](std::initializer_list<int> keys) {
        for (int key : keys) table[at++] = static_cast<std::int16_t>(key);
    };
    auto run = [&](int first, int last) {
        for (int key = first; key <= last; ++key) table[at++] = static_cast<std::int16_t>(key);
    };
    put({-1, 32, 8, 9, 13, -13, 27});
    run(112, 135);
    put({-44, 145, 19, -45, -46, -36, -35, -33, -34, 45, 46, 36, 35, 33, 34, 47, 12, -37, -39, -38, -40, 37,
         39, 38, 40, 110, 107, 109, 106, -111, -1, -1, -144, 17, 18, 18, -1, 16, 20, -93});
    run(65, 90);
    run(49, 57);
    put({48});
    run(97, 105);
    put({96, 192, 189, 187, 219, 221, 220, 186, 222, 188, 190, 191});
    // A short count gives an all-zero table, which the static_assert below rejects, so a dropped
    // key can't shift later positions unnoticed.
    return at == 128 ? table : std::array<std::int16_t, 128>{};
}

constexpr auto kKeyTable = makeTable();
static_assert(kKeyTable[127] == 191 && kKeyTable[71] == 65 && kKeyTable[7] == 112);

}  // namespace

std::int32_t KeyTablePositionOf(std::int16_t virtualKey) {
    // Position 0 means not found, so the search starts at 1. The first match wins: 18 stands at 65
    // and 66, and 65 is returned.
    for (std::int32_t position = 1; position < 128; ++position)
        if (kKeyTable[position] == virtualKey) return position;
    return 0;
}

std::int16_t VirtualKeyAtTablePosition(std::int32_t position) {
    if (position < 1 || position > 127) return -1;
    return kKeyTable[position];
}

}  // namespace zelui::automateui
