/*
 * Splits one area between two views and lets the user drag the bar that parts them. The view holds
 * the position, the bar's rectangle and both children, while the capture handles the drag's mouse
 * events with its own copy of the starting state. Outside code can register handlers that receive
 * a float.
 */
#pragma once

#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/MessageHandlerList.h"
#include "canvas_nodes/UI_SubView.h"

namespace zelui::ui {

using SplitterPositionHandlers = MessageHandlerList<void(float)>;

// Divides its area between two views with a bar the user drags; `position` is
// the bar's centre as a fraction of the split axis.
class UI_SplitterView : public UI_SubView {
public:
    static constexpr std::int32_t kCursorSideBySide = 10, kCursorStacked = 11;

    UI_SplitterView(float position, float barSize);

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t modifiers) override;
    void OnResized(const RectF& bounds) override;

    void SetFirstView(UI_Node* view) { ReplaceView(firstView_, view); }
    void SetSecondView(UI_Node* view) { ReplaceView(secondView_, view); }
    // The counted reference keeps the view alive for the caller even after another view takes the
    // slot.
    CountedRef<UI_Node> GetFirstView() const { return firstView_; }
    CountedRef<UI_Node> GetSecondView() const { return secondView_; }
    void SetPosition(float position);
    float GetPosition() const { return position_; }
    float GetBarSize() const { return barSize_; }
    // Only stores the flag; nothing is laid out or repainted here, and barRect_ stays as it was.
    void SetSplitHorizontal(bool sideBySide) { splitHorizontal_ = sideBySide; }
    bool IsSplitHorizontal() const { return splitHorizontal_; }
    // Refers to the live member, so copy it to compare the bar before and after a move.
    const RectF& GetBarRect() const { return barRect_; }
    void AddPositionHandler(SplitterPositionHandlers::Handler handler) { positionHandlers_.Add(std::move(handler)); }

private:
    void ReplaceView(CountedRef<UI_Node>& slot, UI_Node* view);
    void Layout(const RectF& bounds);

    // A fraction, not a length: on an axis 400 units long, 0.25 puts the bar's centre at 100.
    float position_;
    float barSize_;
    bool splitHorizontal_ = false;
    RectF barRect_{};
    CountedRef<UI_Node> firstView_;
    CountedRef<UI_Node> secondView_;
    SplitterPositionHandlers positionHandlers_;
};

// The drag of a splitter's bar; a cancelled drag puts the bar back.
class SplitViewCapture : public InputCapture {
public:
    SplitViewCapture(const MouseEvent& press, UI_SplitterView* view);

    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;
    bool AdjustCursor(const PointT<float>& point, std::uint8_t modifiers) override;

private:
    // Counted, so the view cannot be destroyed while this capture still holds it.
    CountedRef<UI_SplitterView> view_;
    float pressX_, pressY_;
    bool vertical_;
    std::int32_t cursorId_;
    float startPosition_;
    float barSize_;
};

}  // namespace zelui::ui
