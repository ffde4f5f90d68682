#pragma once

#include <cstdint>

namespace zelui::automateui {

// Recording files name a key by its position in a fixed table of 128 signed virtual
// keys (negative for extended keys), so the file does not depend on the layout.
std::int32_t KeyTablePositionOf(std::int16_t virtualKey);
// -1 for a position outside 1 to 127.
std::int16_t VirtualKeyAtTablePosition(std::int32_t position);

}  // namespace zelui::automateui
