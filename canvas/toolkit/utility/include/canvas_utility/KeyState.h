#pragma once

#include <cstdint>

namespace zelui::utility {

// The key is held now, as the thread's keyboard state has it.
bool IsKeyDown(int virtualKey);
// Shift, Control, Alt and Caps Lock in the bits of the toolkit's event modifiers.
std::uint8_t GetModifierKeys();

}  // namespace zelui::utility
