#include "canvas_controls/UI_ScrollView.h"

#include <algorithm>

namespace zelui::ui {

void UI_ScrollView::Layout(const RectF& b) {
    if (ChildCount() < 3) return;
    UI_ScrollTransformView* viewport = GetViewport();
    UI_Node* content = GetContentView();
    UI_ScrollBar* hBar = GetHorizontalScrollBar();
    UI_ScrollBar* vBar = GetVerticalScrollBar();
    if (!viewport || !content || !hBar || !vBar) return;

    // The content extent where the old offset had scrolled it.
    const PointT<float> offset = viewport->GetContentTransform().Map({0, 0});
    viewport->SetContentTransform(ScaleOffsetMatrix(0, 0, zoomX_, zoomY_));
    RectF c = contentRect_;
    content->GetTransformToParent().TransformRect(c);
    c.x += offset.x;
    c.y += offset.y;

    RectF v = b;
    bool showH = false, showV = false;
    if (!(flags_ & (kScrollNoInteraction | kScrollPanMode))) {
        const float t = barThickness_;
        RectF hRect{b.x, b.y + b.height - t, b.width - t + 1, t};
        RectF vRect{b.x + b.width - t, b.y, t, b.height - t + 1};
        const bool allowH = !(flags_ & kScrollNoHorizontalBar);
        const bool allowV = !(flags_ & kScrollNoVerticalBar);
        if (flags_ & kScrollAlwaysShowBars) {
            showH = allowH;
            showV = allowV;
        } else if ((allowH && c.width > b.width) || (allowV && c.height > b.height)) {
            showH = allowH && c.width > b.width - t;
            showV = allowV && c.height > b.height - t;
        }
        if (showH && !showV) hRect.width = b.width;
        if (showV && !showH) vRect.height = b.height;
        if (showH) {
            hBar->SetBounds(hRect);
            v.height = hRect.y - v.y;
        } else {
            hBar->SetDisabled(true);
        }
        if (showV) {
            vBar->SetBounds(vRect);
            v.width = vRect.x - v.x;
        } else {
            vBar->SetDisabled(true);
        }
    }

    viewport->SetVisible(!v.IsEmpty());
    if (!v.IsEmpty()) viewport->SetBounds(v);

    // The content never stays scrolled past its end, nor past its start.
    // The viewport from its own origin; bars wider than the view leave it no size,
    // not a negative one that would turn the bars' ranges round.
    const float vRight = std::max(v.width, 0.0f), vBottom = std::max(v.height, 0.0f);
    if (c.right() < vRight) c.x += std::min(vRight - c.right(), 0 - c.x);
    if (c.bottom() < vBottom) c.y += std::min(vBottom - c.bottom(), 0 - c.y);

    // The content view fills at least the viewport.
    RectF r{0, 0, std::max(c.width, vRight - c.x), std::max(c.height, vBottom - c.y)};
    ScaleOffsetMatrix zoom(0, 0, zoomX_, zoomY_);
    if (zoom.Invert()) zoom.TransformRect(r);

    hBar->SetRange(0, c.width);
    vBar->SetRange(0, c.height);
    hBar->SetValues(-c.x, -c.x + vRight);
    vBar->SetValues(-c.y, -c.y + vBottom);

    UpdateContentTransform();
    content->SetBounds(r);

    if (!(flags_ & (kScrollNoInteraction | kScrollPanMode))) {
        hBar->SetVisible(showH);
        vBar->SetVisible(showV);
        if (showH) hBar->SetDisabled(!hBar->IsScrollable());
        if (showV) vBar->SetDisabled(!vBar->IsScrollable());
    } else {
        hBar->SetVisible(false);
        vBar->SetVisible(false);
    }
}

}  // namespace zelui::ui
