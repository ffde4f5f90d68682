/*
 * Shows all the items of a path bar at once, wrapped over as many lines as they need, in a popup
 * placed at the bar. The constructor does nearly all the work: it copies the bar's items into
 * rows, puts the rows in a scroll view, and then fits the window to the monitor's work area.
 * Afterwards any key press closes the popup through the bar.
 */
#include "canvas_controls/UI_WholePathPopup.h"

#include "canvas_controls/UI_PathBar.h"
#include "canvas_controls/UI_PlacardContainer.h"
#include "canvas_utility/OS_MonitorInfo.h"
#include "canvas_windows/OS_ViewContainer.h"

namespace zelui::ui {

namespace {

zelui::drawbot::SupplierInterface* supplierOf(UI_Node* node) {
    OS_Window* window = OS_Window::WindowNodeOf(node);
    return window ? window->GetSupplier() : nullptr;
}

// A copy of an atom or an arrow of the bar; null for anything else.
CountedRef<UI_Node> copyOf(UI_Node* item) {
    if (auto* atom = dynamic_cast<UI_PathAtomButton*>(item))
        return CountedRef<UI_Node>(new UI_PathAtomButton(*atom));
    if (auto* arrow = dynamic_cast<UI_PathAtomArrow*>(item)) return CountedRef<UI_Node>(new UI_PathAtomArrow(*arrow));
    return CountedRef<UI_Node>();
}

}  // namespace

UI_WholePathPopup::UI_WholePathPopup(UI_PathBar* bar)
    : UI_PopupWindow(bar, supplierOf(bar)), pathBar_(bar), lines_(new UI_PlacardContainer) {
    SetName("UI_WholePathPopup");
    const RectF barBounds = bar->GetBounds(false);
    float height = 0;
    float lineWidth = 0;
    // Set when an item too wide for the bar took an empty line alone: the line ends after it.
    bool lineEnded = false;
    UI_PlacardView* line = nullptr;
    for (const CountedRef<UI_Node>& item : bar->GetItems()) {
        CountedRef<UI_Node> copy = copyOf(item.get());
        // Items that are neither atoms nor arrows are left out and take up no width.
        if (!copy) continue;
        const float width = item->GetBounds(true).width;
        // A row must stay strictly narrower than the bar. With a bar of 100, items of 40 and 50
        // share a row and one of 30 starts the next, because 120 would not fit. An item of 120
        // gets a row to itself, and the item after it starts another.
        if (!line || lineEnded || !(barBounds.width > lineWidth + width)) {
            CountedRef<UI_PlacardView> next(new UI_PlacardView(0, kLineHeight));
            next->SetBounds({0, height, 0, kLineHeight});
            next->SetVisible(true);
            lines_->AddChild(next.get());
            line = next.get();
            height += kLineHeight;
            lineWidth = 0;
            lineEnded = !(barBounds.width > width);
        }
        line->AddView(copy.get(), width);
        lineWidth += width;
    }
    const RectF content{barBounds.x, barBounds.y, barBounds.width, height};
    lines_->SetBounds(content);
    lines_->SetVisible(true);
    scrollView_ = CountedRef<UI_ScrollView>(new UI_ScrollView(kScrollNoHorizontalBar, lines_.get()));
    lines_->SetBounds(content);
    scrollView_->SetContentRect(content);
    scrollView_->SetBounds(content);
    scrollView_->SetVisible(true);
    CountedRef<OS_ViewContainer> host(new OS_ViewContainer(false));
    host->AddChild(scrollView_.get());
    host->SetVisible(true);
    AddChild(host.get());

    const PointT<float> corner = bar->LocalToRootPoint({barBounds.x, barBounds.y});
    RectL rect{static_cast<long>(corner.x), static_cast<long>(corner.y), static_cast<long>(barBounds.width),
               static_cast<long>(height)};
    zelui::utility::OS_MonitorInfo monitors;
    monitors.Refresh();
    const RectL workArea = monitors.GetWorkAreaForRect(rect);
    // An empty work area gives nothing to fit into, so the rectangle stays as it is.
    if (workArea.width > 0 && workArea.height > 0) {
        // Moves the popup up until its bottom fits: at y 950 with height 120 in an area ending at
        // 1000, it goes to 880. A popup taller than the area would now start above it, which the
        // next test corrects.
        if (rect.y + rect.height > workArea.y + workArea.height) rect.y = workArea.y + workArea.height - rect.height;
        if (rect.height > workArea.height) {
            rect.y = workArea.y;
            rect.height = workArea.height;
            // The content keeps its height and scrolls inside the shorter window.
            scrollView_->SetBounds({content.x, content.y, content.width, float(workArea.height)});
        }
    }
    host->SetBounds({0, 0, float(rect.width), float(rect.height)});
    SetWindowRect(rect);
}

bool UI_WholePathPopup::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (event.kind != kKeyDown) return false;
    // Closing may release the last other reference to this popup, so it is held until the method
    // returns.
    CountedRef<UI_WholePathPopup> held(this);
    if (pathBar_) pathBar_->ClosePopup();
    return true;
}

}  // namespace zelui::ui
