#pragma once

#include "canvas_nodes/UI_SubView.h"

namespace zelui::ui {

// A plain view that paints the tab background under its children; it holds the
// lines of the whole-path pop-up.
class UI_PlacardContainer : public UI_SubView {
public:
    UI_PlacardContainer();
    void Draw(Drawbot& drawbot) override;
};

}  // namespace zelui::ui
