/*
 * Paints a dialog's content window over the theme's background and moves the keyboard focus on
 * Tab. Draw picks the fill and hands it to PaintToSurface with the layer choice; OnKeyEvent
 * answers whether it used the key.
 */
#include "canvas_windows/OS_DialogViewContainer.h"

#include "canvas_theme/Theme.h"
#include "canvas_theme/ThemeColors.h"

namespace zelui::ui {

namespace {

// The dialog background of the theme.
constexpr ColorID kDialogBackground = kColor_TabBackground;
static_assert(kDialogBackground == 277);

// The toolkit's key code of Tab.
constexpr std::uint32_t kTabKey = 3;

}  // namespace

void OS_DialogViewContainer::Draw(Drawbot& drawbot) {
    const zelui::drawbot::ColorRGBA background =
        transparent_ ? zelui::drawbot::ColorRGBA{0, 0, 0, 0} : ThemeGetColor(kDialogBackground);
    PaintToSurface(drawbot, this, background, UsesLayer());
}

bool OS_DialogViewContainer::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (event.kind != kKeyDown || !target) return false;
    const bool forward = event.IsKeyWithModifiers(kTabKey, 0);
    if (!forward && !event.IsKeyWithModifiers(kTabKey, kModifierShift)) return false;
    if (UI_Container* container = target->GetParentContainer())
        MoveFocus(forward, target->GetIndex(), container);
    // Tab counts as handled even when the target has no parent container and the focus stays where
    // it is.
    return true;
}

}  // namespace zelui::ui
