#pragma once

#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_nodes/InputEvents.h"

namespace zelui::controls {

// What a key does to an open pop-up: a first press of Enter commits it, of
// Escape cancels it, both without modifiers; anything else leaves it open.
enum class PopupKeyAction { None, Commit, Cancel };
PopupKeyAction PopupKeyActionOf(const zelui::ui::KeyboardEvent& event);

// A press or the wheel: what ends a pop-up when it happens elsewhere.
bool IsPressOrWheel(const zelui::ui::MouseEvent& event);

// Tells the control's listeners how an opening ended: a cancel, or the change
// and then the commit.
void ReportPopupEnd(zelui::ui::UI_InteractiveControlView& control, bool cancel);

}  // namespace zelui::controls
