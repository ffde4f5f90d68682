/*
 * Turns raw input into the decisions the pop-ups share, and reports how an opening ended. It keeps
 * no state: a pop-up window asks what a key or mouse event means, then its control announces the
 * ending through ReportPopupEnd.
 */
#include "canvas_eve_controls/PopupKeys.h"

namespace zelui::controls {

namespace {

constexpr std::uint32_t kKeyReturn = 4;
constexpr std::uint32_t kKeyEnter = 5;
constexpr std::uint32_t kKeyEscape = 6;

}  // namespace

PopupKeyAction PopupKeyActionOf(const zelui::ui::KeyboardEvent& event) {
    // Auto-repeats give None, so a key held down since before the opening cannot end it.
    if (event.kind != zelui::ui::kKeyDown || event.repeat) return PopupKeyAction::None;
    zelui::ui::KeyboardEvent key = event;
    if (key.IsKeyWithModifiers(kKeyReturn, 0) || key.IsKeyWithModifiers(kKeyEnter, 0)) return PopupKeyAction::Commit;
    if (key.IsKeyWithModifiers(kKeyEscape, 0)) return PopupKeyAction::Cancel;
    return PopupKeyAction::None;
}

bool IsPressOrWheel(const zelui::ui::MouseEvent& event) {
    return event.kind == zelui::ui::kMousePress || event.kind == zelui::ui::kMouseWheel;
}

void ReportPopupEnd(zelui::ui::UI_InteractiveControlView& control, bool cancel) {
    if (cancel) {
        control.NotifyInteractionCancel();
        return;
    }
    // A listener hears of the change before the commit, and a cancelled opening reports no change.
    control.NotifyChanged();
    control.NotifyInteractionCommit();
}

}  // namespace zelui::controls
