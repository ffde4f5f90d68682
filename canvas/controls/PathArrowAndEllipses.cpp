/*
 * Draws the arrow that stands between path atoms, and turns a left press on an ellipsis button
 * into the bar's whole-path pop-up.
 */
#include "canvas_controls/UI_PathBar.h"

namespace zelui::ui {

UI_PathAtomArrow::UI_PathAtomArrow(bool variant) : variant_(variant) { SetName("UI_PathAtomArrow"); }

UI_PathAtomArrow::UI_PathAtomArrow(UI_PathAtomArrow& source) : UI_PathAtomArrow(source.variant_) {
    // Disabling holds and lets go of the arrow, which has no holder yet.
    setNeverDelete(true);
    SetDisabled(source.IsDisabled());
    setNeverDelete(false);
}

void UI_PathAtomArrow::Draw(Drawbot& drawbot) {
    constexpr float kWidth = 12, kHeight = 10;
    const RectF b = GetBounds(false);
    // Centres the 12 by 10 glyph: bounds 20 wide and 22 high leave 4 at the left and 6 above it.
    DrawArrowGlyph({b.x + (b.width - kWidth) / 2, b.y + (b.height - kHeight) / 2, kWidth, kHeight}, drawbot,
                   IsDisabled(), false, variant_);
}

UI_PathEllipses::UI_PathEllipses() {
    SetName("UI_PathEllipses");
    SetText(u"...");
}

bool UI_PathEllipses::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    // The second press of a double click goes on to the base button, as does a press with no bar
    // set.
    if (event.kind == kMousePress && event.button == kButtonLeft && event.clickCount <= 1 && pathBar) {
        CountedRef<UI_PathBar>(pathBar)->ShowWholePathPopup();
        return true;
    }
    return UI_TextButton::OnMouseEvent(target, event);
}

}  // namespace zelui::ui
