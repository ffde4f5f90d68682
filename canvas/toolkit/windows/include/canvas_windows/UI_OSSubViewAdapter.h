#pragma once

#include "canvas_nodes/UI_SubView.h"

namespace zelui::ui {

class OS_Window;

// Places a native window inside the windowless tree: the adapter holds an inner
// view, which holds a view container (a child window of the enclosing window node);
// the native window's node goes into that container. Position, clipping to the
// visible part and visibility follow the views; the native window is never scaled.
class UI_OSSubViewAdapter : public UI_SubView {
public:
    UI_OSSubViewAdapter();

    void OnNodeNotification(int kind) override;
    // The native window's visible area, so the windowless drawing around it leaves it alone.
    void CollectOSChildRects(std::vector<OSChildRect>& rects) override;

    UI_SubView* GetInnerView();
    OS_Window* GetViewContainer();
    // The native window's node, or null before it is added.
    OS_Window* GetHostedWindow();
    // The native window is in place and the container has its window.
    bool IsReady();

    void UpdateLayout();
    void UpdateVisibility();
    void ClipToVisibleArea();

private:
    int layoutNesting_ = 0;
};

}  // namespace zelui::ui
