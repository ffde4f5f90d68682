#pragma once

#include "canvas_nodes/RectT.h"
#include "canvas_nodes/UI_Node.h"

#include <windows.h>

namespace zelui::controls {

// The screen rectangle of a pop-up of that size opened from `control`: at its left
// edge directly below it; above it when the work area of its monitor ends first,
// unless that would reach the top of the screen, where the pop-up stays below and
// is shortened to end at the work area's bottom.
zelcore::geom::RectL PlacePopupBelow(zelui::ui::UI_Node& control, long width, long height);

// The drawing supplier of the nearest node at or above `node` that has one.
zelui::drawbot::SupplierInterface* FindSupplier(zelui::ui::UI_Node* node);

// The keyboard focus left a window for `gaining`: a toolkit window takes the
// focus to its node, anything else leaves `node` without it.
void HandleOSFocusLoss(HWND gaining, zelui::ui::UI_Node* node);

}  // namespace zelui::controls
