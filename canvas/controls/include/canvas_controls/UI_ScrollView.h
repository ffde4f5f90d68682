#pragma once

#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_nodes/UI_SubView.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace zelui::ui {

enum ScrollViewFlags : std::uint32_t {
    kScrollNoInteraction = 0x01,
    kScrollAlwaysShowBars = 0x02,
    kScrollNoVerticalBar = 0x04,
    kScrollNoHorizontalBar = 0x08,
    kScrollPanMode = 0x10,
};

// The clipping window of a scroll view; its content transform carries the scroll
// offset.
class UI_ScrollTransformView : public UI_SubView {
public:
    UI_ScrollTransformView();
    void Draw(Drawbot& drawbot) override;
    bool AdjustCursor(UI_Node*, const PointT<float>&, std::uint8_t) override { return false; }
    bool AcceptsFocus() override { return false; }
    bool TakeTabFocus() override { return false; }
};

using ValueRange = std::pair<float, float>;

// A part of a larger content view seen through a viewport, with bars that show
// only while the content does not fit.
class UI_ScrollView : public UI_InteractiveControlView {
public:
    UI_ScrollView(std::uint32_t flags, UI_Node* contentView);
    ~UI_ScrollView() override;

    virtual void UpdateContentTransform();
    // A positive delta moves the content right or down. Given ranges are set on
    // their bars before the move.
    virtual void ScrollBy(PointT<float> delta, std::optional<ValueRange> horizontal,
                          std::optional<ValueRange> vertical, bool updateNow);

    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t modifiers) override;
    void OnResized(const RectF&) override { LayoutToBounds(); }

    // The owner lays the view out afterwards.
    void SetContentRect(const RectF& rect) { contentRect_ = rect; }
    const RectF& GetContentRect() const { return contentRect_; }
    void Layout(const RectF& bounds);
    void LayoutToBounds() { Layout(GetBounds(false)); }
    // The part of the content in sight, in content coordinates.
    RectF GetVisibleContentRect();
    // Scrolls the least distance that brings the rectangle into sight.
    void RevealRect(const RectF& rect, bool updateNow);

    UI_ScrollTransformView* GetViewport();
    UI_Node* GetContentView();
    UI_ScrollBar* GetHorizontalScrollBar();
    UI_ScrollBar* GetVerticalScrollBar();
    std::uint32_t GetFlags() const { return flags_; }
    float GetBarThickness() const { return barThickness_; }

private:
    void onScrollBarChanged(UI_InteractiveControlChangedMessage& message);
    bool anyBarScrollable();

    float zoomX_ = 1.0f, zoomY_ = 1.0f;
    RectF contentRect_;
    std::uint32_t flags_;
    float barThickness_ = 13.0f;
};

}  // namespace zelui::ui
