#pragma once

#include "canvas_nodes/UI_SubView.h"
#include "canvas_theme/ThemeColors.h"

#include <cstdint>

namespace zelui::ui {

// A strip that stacks the views given to it one after another, left to right (top
// to bottom when vertical), with a fixed thickness across and an optional gap
// before the first view and after every view.
class UI_PlacardView : public UI_SubView {
public:
    static constexpr std::int32_t kBackgroundColor = 277;
    static constexpr std::int32_t kNoBackground = -1;

    UI_PlacardView(float gap, float thickness);

    // Places the view after the last one with `extent` along the strip; the strip grows by it.
    void AddView(UI_Node* view, float extent);
    void Draw(Drawbot& drawbot) override;

    float GetGap() const { return gap_; }
    float GetThickness() const { return thickness_; }
    bool IsVertical() const { return vertical_; }

    // A theme colour id, or kNoBackground to paint only the views.
    std::int32_t backgroundColorId = kBackgroundColor;

private:
    // Grows the stacking size by the gap, when there is one.
    RectF WithGap(RectF bounds) const;

    float thickness_;
    float gap_;
    bool vertical_ = false;
};

}  // namespace zelui::ui
