/*
 * Lays child views in a row, or in a column when `vertical_` is set, and grows its own bounds to
 * fit. The current length of the bounds doubles as the place for the next child, so views appear
 * in the order they are added.
 */
#include "canvas_controls/UI_PlacardView.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

UI_PlacardView::UI_PlacardView(float gap, float thickness) : thickness_(thickness), gap_(gap) {
    SetName("UI_PlacardView");
    // Setting the bounds holds and lets go of the view, which has no holder yet.
    setNeverDelete(true);
    SetBounds(WithGap(vertical_ ? RectF{0, 0, thickness_, 0} : RectF{0, 0, 0, thickness_}));
    setNeverDelete(false);
}

RectF UI_PlacardView::WithGap(RectF bounds) const {
    if (!(gap_ > 0)) return bounds;
    (vertical_ ? bounds.height : bounds.width) += gap_;
    return bounds;
}

// The stored length already ends with a gap. With gap 2, a first view of extent 20 sits at 2 and
// leaves the length at 24, where the next one goes.
void UI_PlacardView::AddView(UI_Node* view, float extent) {
    if (!view) return;
    RectF bounds = GetBounds(true);
    RectF placed;
    if (vertical_) {
        placed = {0, bounds.height, thickness_, extent};
        bounds.height += extent;
    } else {
        placed = {bounds.width, 0, extent, thickness_};
        bounds.width += extent;
    }
    view->SetBounds(placed);
    AddChild(view);
    view->SetVisible(true);
    SetBounds(WithGap(bounds));
}

void UI_PlacardView::Draw(Drawbot& drawbot) {
    if (backgroundColorId != kNoBackground)
        FillRectColor(GetBounds(false), drawbot, ThemeGetColor(ColorID(backgroundColorId)));
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
