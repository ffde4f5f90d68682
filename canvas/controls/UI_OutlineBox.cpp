#include "canvas_controls/UI_OutlineBox.h"

#include "canvas_controls/ThemedPrimitives.h"

namespace zelui::ui {

void UI_OutlineBox::SetGapRect(const RectF& gap) {
    if (gap == gapRect_) return;
    // The old opening must be stroked again and the new one cleared, so both
    // areas repaint; the title that sat in the old one may have moved away.
    for (const RectF& changed : {gapRect_, gap}) {
        const RectL area = zelcore::geom::ToLongRect(changed, zelcore::geom::RectRounding::Outward);
        if (!area.IsEmpty()) Invalidate(&area);
    }
    gapRect_ = gap;
}

void UI_OutlineBox::Draw(Drawbot& drawbot) {
    DrawOutlineBox(drawbot, GetBounds(false), insetLeft, insetTop, insetRight, insetBottom, gapRect_,
                   cornerRadius);
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
