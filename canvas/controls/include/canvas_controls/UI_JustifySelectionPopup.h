#pragma once

#include "canvas_nodes/UI_SubView.h"
#include "canvas_windows/OS_PopupWindow.h"

namespace zelui::ui {

class UI_TabStop;
class UI_JustifySelectionPopup;

// The three alignments side by side; a click picks one for the ruler's stop.
class UI_InnerJustifySelectionView : public UI_SubView {
public:
    static constexpr float kWidth = 56;
    static constexpr float kHeight = 16;

    UI_InnerJustifySelectionView(UI_TabStop* ruler, UI_JustifySelectionPopup* popup);

    // The kind whose third of the view holds x.
    static int KindAt(float x) { return x < 24 ? 0 : x < 40 ? 1 : 2; }
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    void Draw(Drawbot& drawbot) override;

    int highlightKind = 0;

private:
    UI_TabStop* ruler_;
    UI_JustifySelectionPopup* popup_;
};

// The small window above a stop that offers its alignments.
class UI_JustifySelectionPopup : public OS_PopupWindow {
public:
    UI_JustifySelectionPopup(UI_TabStop* ruler, zelui::drawbot::SupplierInterface* supplier);
    UI_InnerJustifySelectionView* GetView() { return view_.get(); }

private:
    CountedRef<UI_InnerJustifySelectionView> view_;
};

}  // namespace zelui::ui
