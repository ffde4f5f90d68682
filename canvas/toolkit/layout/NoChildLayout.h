#pragma once

#include "canvas_nodes/UI_SubView.h"

namespace zelui::layout {

// Clears a view's layout-children flag while a layout resizes it itself, so the
// view does not move its children by the resize as well; nothing for other nodes.
class NoChildLayout {
public:
    explicit NoChildLayout(zelui::ui::UI_Node& node) : view_(dynamic_cast<zelui::ui::UI_SubView*>(&node)) {
        if (!view_) return;
        was_ = (view_->GetViewFlags() & zelui::ui::kViewLaysOutChildren) != 0;
        view_->SetLayoutChildren(false);
    }
    NoChildLayout(const NoChildLayout&) = delete;
    NoChildLayout& operator=(const NoChildLayout&) = delete;
    ~NoChildLayout() {
        if (view_) view_->SetLayoutChildren(was_);
    }

private:
    zelui::ui::UI_SubView* view_;
    bool was_ = false;
};

}  // namespace zelui::layout
