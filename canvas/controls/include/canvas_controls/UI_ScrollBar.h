#pragma once

#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_SliderT.h"

#include <cstdint>

namespace zelui::ui {

enum ScrollBarFlags : std::uint32_t {
    ScrollBarHorizontal = 0x2,
    ScrollBarVertical = 0x4,
    ScrollBarNoArrows = 0x8,
};

// The visible part of a scrolled extent, with arrows at both ends that step a
// line while held.
class UI_ScrollBar : public UI_SliderT<float> {
public:
    explicit UI_ScrollBar(std::uint32_t scrollBarFlags);
    ~UI_ScrollBar() override;

    void Draw(Drawbot& drawbot) override;
    void OnResized(const RectF&) override;
    RectF GetTrackRect() override;
    void ValueChanged() override;
    bool ShowsHoverFeedback(bool) override { return !IsDisabled(); }
    bool RedrawsOnFocusChange(bool) override { return false; }

    // Child 1 for the decrement arrow, child 2 for the increment arrow.
    UI_Button* GetArrowButton(bool decrement);
    std::uint32_t GetScrollBarFlags() const { return scrollBarFlags_; }

private:
    bool hasArrows() const { return (scrollBarFlags_ & ScrollBarNoArrows) == 0 && ChildCount() >= 3; }
    void layOutArrows();
    void onArrowButtonInteraction(UI_InteractiveControlChangedMessage& message);

    std::uint32_t scrollBarFlags_;
};

// An arrow at one end of a scroll bar.
class UI_ScrollButton : public UI_Button {
public:
    UI_ScrollButton(bool decrement, bool vertical);
    void Draw(Drawbot& drawbot) override;
    bool IsDecrement() const { return decrement_; }

private:
    bool decrement_;
    bool vertical_;
};

// The thumb of a scroll bar; presses on it belong to the bar.
class UI_ScrollThumb : public UI_Button {
public:
    explicit UI_ScrollThumb(bool vertical);
    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node*, const MouseEvent&) override { return false; }

private:
    bool vertical_;
};

// The arrow glyph of a scroll button, which stays put while pressed.
class DrawScrollButton : public DrawButtonFace {
public:
    DrawScrollButton(bool decrement, bool vertical) : decrement_(decrement), vertical_(vertical) {}
    void Draw(int drawState, const RectF& face, const PointT<float>& contentOffset, Drawbot& drawbot,
              const ColorOverrideMap* overrides) override;

private:
    bool decrement_;
    bool vertical_;
};

// A scroll thumb's face has nothing on it.
class DrawScrollThumbButton : public DrawButtonFace {
public:
    void Draw(int, const RectF&, const PointT<float>&, Drawbot&, const ColorOverrideMap*) override {}
};

}  // namespace zelui::ui
