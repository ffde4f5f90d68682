#pragma once

#include <cstdint>

namespace zelui::ui {

// The toolkit's code of a key that is not a character, or 0 when the virtual key
// (negated for extended keys) has none.
std::uint32_t KeyCodeOfVirtualKey(std::int16_t virtualKey);

bool IsKeypadKey(std::int16_t virtualKey);

}  // namespace zelui::ui
