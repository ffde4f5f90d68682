#pragma once

#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/UI_SubView.h"

namespace zelui::ui {

// A windowless view that lines its children up in the order of their positions:
// each grows to at least its ideal size and those after it move by the growth.
class UI_LayoutView : public UI_SubView {
public:
    enum LayoutMode : int { kHorizontal = 0, kVertical = 1 };

    UI_LayoutView() { SetName("UI_LayoutView"); }

    // Requires a supplier to measure with.
    virtual void Relayout(zelui::drawbot::SupplierInterface* supplier);

    int layoutMode = kHorizontal;
    bool scaleChildren = false;
    bool layoutEnabled = true;
    bool maintainMargins = true;
};

}  // namespace zelui::ui
