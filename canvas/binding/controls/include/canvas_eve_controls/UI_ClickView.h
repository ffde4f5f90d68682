#pragma once

#include "canvas_controls/UI_Button.h"

namespace zelui::controls {

// A button whose face holds ordinary views: the whole area clicks as one, with
// an optional frame and a highlight while hovered.
class UI_ClickView : public zelui::ui::UI_Button {
public:
    UI_ClickView();

    void Draw(zelui::ui::Drawbot& drawbot) override;
    bool OnMouseEvent(zelui::ui::UI_Node* target, const zelui::ui::MouseEvent& event) override;

    // Each setter repaints only on a change.
    void SetDisplayBorderAlways(bool value);
    void SetDisplayBorderNever(bool value);
    void SetHighlight(bool value);
    bool GetDisplayBorderAlways() const { return borderAlways_; }
    bool GetDisplayBorderNever() const { return borderNever_; }
    bool GetHighlight() const { return highlight_; }

private:
    bool borderAlways_ = false;
    bool borderNever_ = false;
    bool highlight_ = false;
};

// The face of a click view: the highlight colour while hovered, when asked for.
class DrawClickView : public zelui::ui::DrawButtonFace {
public:
    explicit DrawClickView(bool highlight) : highlight_(highlight) {}

    void Draw(int drawState, const zelui::ui::RectF& face, const zelui::ui::PointT<float>& contentOffset,
              zelui::ui::Drawbot& drawbot, const zelui::ui::ColorOverrideMap* overrides) override;

private:
    bool highlight_;
};

}  // namespace zelui::controls
