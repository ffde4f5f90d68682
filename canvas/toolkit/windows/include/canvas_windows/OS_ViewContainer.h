#pragma once

#include "canvas_windows/OS_Window.h"

namespace zelui::ui {

// A window node whose own window hosts toolkit drawing and native child windows. It
// is a hidden pop-up until it is attached under a window node, then a child window
// of that node's window.
class OS_ViewContainer : public OS_Window {
public:
    // With `useLayer` the children are drawn through an off-screen layer.
    explicit OS_ViewContainer(bool useLayer);
    // Hidden before the window goes.
    ~OS_ViewContainer() override;

    void SetIntBounds(const RectL& bounds) override;
    void SetBounds(const RectF& bounds) override;
    void SetParentContainer(UI_Container* parent) override;
    bool IsToolkitPainted() override { return true; }
    void Draw(Drawbot& drawbot) override;
    // The parent node's.
    zelui::drawbot::SupplierInterface* GetSupplier() override;
    void SyncParentHWND() override;

    bool UsesLayer() const { return useLayer_; }
    // The last bounds set, in the parent's coordinates.
    const RectF& RememberedBounds() const { return bounds_; }

private:
    bool useLayer_;
    RectF bounds_;
};

}  // namespace zelui::ui
