/*
 * Tells whether a key is held and passes on the toolkit's modifier state.
 */
#include "canvas_utility/KeyState.h"

#include "canvas_nodes/InputEvents.h"

#include <windows.h>

namespace zelui::utility {

// GetKeyState sets the high bit for a held key, making the result negative.
bool IsKeyDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

std::uint8_t GetModifierKeys() { return zelui::ui::ReadModifiers(); }

}  // namespace zelui::utility
