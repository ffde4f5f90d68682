#pragma once

#include "canvas_controls/UI_ControlView.h"
#include "canvas_theme/ThemeColors.h"

namespace zelui::ui {

// The rounded frame around a group of controls, open where the group's title sits.
class UI_OutlineBox : public UI_ControlView {
public:
    static constexpr ColorID kStrokeColor = 208, kShadowStrokeColor = 209;

    UI_OutlineBox() { SetName("UI_OutlineBox"); }

    // Repaints the old opening and the new one, nothing for the same rectangle.
    void SetGapRect(const RectF& gap);
    const RectF& GetGapRect() const { return gapRect_; }
    void Draw(Drawbot& drawbot) override;

    float cornerRadius = 2.0f;
    // Distances of the frame from the control's edges, set from the stored layout.
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;

private:
    RectF gapRect_;
};

}  // namespace zelui::ui
