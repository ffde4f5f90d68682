#pragma once

#include "canvas_windows/OS_ViewContainer.h"

namespace zelui::ui {

// A dialog's content window: the theme's dialog background behind the children,
// native child windows cut out, and Tab and Shift+Tab moving the focus.
class OS_DialogViewContainer : public OS_ViewContainer {
public:
    OS_DialogViewContainer() : OS_ViewContainer(true) {}

    void Draw(Drawbot& drawbot) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool AcceptsFocus() override { return true; }

    // A transparent container shows what lies behind it instead of the background.
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    bool IsTransparent() const { return transparent_; }

private:
    bool transparent_ = false;
};

}  // namespace zelui::ui
