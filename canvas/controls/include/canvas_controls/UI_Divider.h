#pragma once

#include "canvas_controls/UI_ControlView.h"
#include "canvas_theme/ThemeColors.h"

namespace zelui::ui {

// An etched line across the longer side: two crisp one-unit lines when it is two
// units thick on an unscaled surface, else two shaded halves.
class UI_Divider : public UI_ControlView {
public:
    static constexpr ColorID kLineColor = 183, kBevelColor = 184, kMiddleColor = 277;

    UI_Divider() { SetName("UI_Divider"); }
    void Draw(Drawbot& drawbot) override;
};

}  // namespace zelui::ui
