/*
 * Reports a change of the control to the registered interaction handlers, passing the modifiers on
 * for updates only and 0 for other kinds.
 */
#include "canvas_controls/UI_InteractiveControlView.h"

namespace zelui::ui {

UI_InteractiveControlView::UI_InteractiveControlView() { SetName("UI_InteractiveControlView"); }

UI_InteractiveControlView::~UI_InteractiveControlView() = default;

void UI_InteractiveControlView::sendInteraction(int kind, std::uint8_t modifiers) {
    UI_InteractiveControlChangedMessage message(this, kind, kind == kInteractionUpdate ? modifiers : 0);
    interactionHandlers_.Send(message);
}

}  // namespace zelui::ui
