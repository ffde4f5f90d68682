#pragma once

#include <cstdint>

namespace zelui::automateui {

// Input sent to the system one INPUT at a time, as the user would give it. Each
// answers whether the system took it.

// A negative virtual key is an extended key.
bool SendKey(std::int16_t virtualKey, bool release);
// Types a character 32 to 126 by its US-English key, with Shift where it needs it;
// other characters send nothing and answer false.
bool TypeCharacter(char16_t character);
// Buttons 1 left, 2 middle, 4 right.
bool SendMouseButton(std::int32_t button, bool release);
bool SendWheel(std::int32_t steps);
// Moves the cursor to a screen point unless it is there already.
bool MoveCursorTo(long x, long y);

}  // namespace zelui::automateui
