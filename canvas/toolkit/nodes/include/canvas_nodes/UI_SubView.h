#pragma once

#include "canvas_nodes/UI_Node.h"

namespace zelui::ui {

enum ViewFlags : std::uint8_t {
    kViewVisible = 0x1,
    kViewLaysOutChildren = 0x2,
    kViewSizedOnce = 0x4,
};

// How a view follows its parent's resize.
enum EdgeConstraints : std::uint8_t {
    kLeftFollowsRight = 0x01,
    kTopFollowsBottom = 0x02,
    kRightFollowsRight = 0x04,
    kBottomFollowsBottom = 0x08,
    kCentreHorizontally = 0x10,
    kCentreVertically = 0x20,
};

// The windowless view: float bounds in the parent's content coordinates and a
// content transform for its children. Starts hidden, empty and unconstrained.
class UI_SubView : public UI_Node {
public:
    UI_SubView();
    ~UI_SubView() override;

    ScaleOffsetMatrix GetContentTransform() override { return contentTransform_; }
    ScaleOffsetMatrix GetTransformToParent() override;
    RectL GetIntBounds(bool inParent) override;
    RectF GetBounds(bool inParent) override;
    void SetIntBounds(const RectL& bounds) override;
    void SetBounds(const RectF& bounds) override;
    void SetVisible(bool visible) override;
    bool IsVisible() override;
    void Invalidate(const RectL* local) override;
    void Update(bool now) override;
    void SetOpacity(float) override {}
    // Its timer manager may change with the parent: the timers of the whole view
    // subtree stop first; the subtree hears of the change after.
    void SetParentContainer(UI_Container* parent) override;
    bool IsToolkitPainted() override { return true; }
    zelui::drawbot::SupplierInterface* GetSupplier() override;
    bool IsOSWindow() override { return false; }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void HandleOSEvent(OS_Event&) override {}
    bool ProcessOSEvent(OS_Event&) override { return true; }
    void OnFocusIn() override;

    virtual void ResizeChildren(float oldWidth, float oldHeight, float newWidth, float newHeight);

    void SetContentTransform(const ScaleOffsetMatrix& transform);
    void SetLayoutChildren(bool layout);
    void SetLayoutConstraints(std::uint8_t constraints) { edgeConstraints_ = constraints; }
    std::uint8_t GetLayoutConstraints() const { return edgeConstraints_; }
    std::uint8_t GetViewFlags() const { return viewFlags_; }

private:
    std::uint8_t viewFlags_ = 0;
    std::uint8_t edgeConstraints_ = 0;
    RectF bounds_;
    ScaleOffsetMatrix contentTransform_{true};
};

}  // namespace zelui::ui
