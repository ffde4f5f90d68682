#pragma once

#include "canvas_controls/UI_PopupWindow.h"

namespace zelui::ui {

class UI_PathBar;
class UI_PlacardContainer;
class UI_ScrollView;

// The whole path of a bar, wrapped over as many lines as it needs, in a pop-up laid
// over the bar and kept inside the work area of the bar's monitor.
class UI_WholePathPopup : public UI_PopupWindow {
public:
    static constexpr float kLineHeight = 18;

    explicit UI_WholePathPopup(UI_PathBar* bar);

    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool AcceptsFocus() override { return true; }

    UI_PlacardContainer* GetLines() const { return lines_.get(); }
    UI_ScrollView* GetScrollView() const { return scrollView_.get(); }

private:
    UI_PathBar* pathBar_;
    CountedRef<UI_PlacardContainer> lines_;
    CountedRef<UI_ScrollView> scrollView_;
};

}  // namespace zelui::ui
