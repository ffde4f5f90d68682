#pragma once

#include "canvas_controls/UI_TextEdit.h"
#include "canvas_nodes/InputEvents.h"

#include <cstdint>

namespace zelui::ui {

enum ListArrowKey : std::uint32_t { kListArrowLeft = 42, kListArrowRight = 43, kListArrowUp = 44, kListArrowDown = 45 };

// The arrow of a key-down event, from the arrow block or the keypad, when the
// modifiers held (Caps Lock aside) are exactly `modifiers`; else 0.
inline std::uint32_t ArrowKeyOf(KeyboardEvent& event, std::uint8_t modifiers) {
    if (event.kind != kKeyDown || (event.modifiers & ~kModifierCapsLock) != modifiers) return 0;
    const std::uint32_t key = event.GetKey() & ~kKeypadKeyBit;
    return key >= kListArrowLeft && key <= kListArrowDown ? key : 0;
}

// Lists and trees leave alone what happens inside a text edit among their rows.
inline bool HasTextEditAncestor(UI_Node* target) {
    for (UI_Node* node = target; node; node = node->GetParentNode())
        if (dynamic_cast<UI_TextEdit*>(node)) return true;
    return false;
}

}  // namespace zelui::ui
