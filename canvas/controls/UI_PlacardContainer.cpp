/*
 * Fills its bounds with the theme's tab background colour and then draws its children, so that
 * they lie over the fill.
 */
#include "canvas_controls/UI_PlacardContainer.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

UI_PlacardContainer::UI_PlacardContainer() { SetName("UI_PlacardContainer"); }

void UI_PlacardContainer::Draw(Drawbot& drawbot) {
    FillRectColor(GetBounds(false), drawbot, ThemeGetColor(kColor_TabBackground));
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
