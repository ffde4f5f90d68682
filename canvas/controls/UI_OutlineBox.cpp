#include "canvas_controls/UI_OutlineBox.h"

#include "canvas_controls/ThemedPrimitives.h"

namespace zelui::ui {

void UI_OutlineBox::SetGapRect(const RectF& gap) {
    if (gap == gapRect_) return;
    gapRect_ = gap;
    const RectL area = zelcore::geom::ToLongRect(gap, zelcore::geom::RectRounding::Outward);
    if (!area.IsEmpty()) Invalidate(&area);
}

void UI_OutlineBox::Draw(Drawbot& drawbot) {
    DrawOutlineBox(drawbot, GetBounds(false), insetLeft, insetTop, insetRight, insetBottom, gapRect_,
                   cornerRadius);
    DrawChildren(drawbot);
}

}  // namespace zelui::ui
