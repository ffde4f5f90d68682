/*
 * Finds where a pop-up goes on the screen, which drawing supplier it uses and where the focus goes
 * when the system takes it away. Placement works in root coordinates rounded to whole pixels,
 * against the work area of the monitor the control is on.
 */
#include "canvas_eve_controls/PopupPlacement.h"

#include "canvas_nodes/CountedRef.h"
#include "canvas_utility/OS_MonitorInfo.h"
#include "canvas_windows/OS_Window.h"

namespace zelui::controls {

zelcore::geom::RectL PlacePopupBelow(zelui::ui::UI_Node& control, long width, long height) {
    using zelcore::geom::RectRounding;
    const zelcore::geom::RectL owner =
        zelcore::geom::ToLongRect(control.LocalToRootRect(control.GetBounds(false)), RectRounding::Nearest);
    zelcore::geom::RectL rect{owner.x, owner.y + owner.height, width, height};
    zelui::utility::OS_MonitorInfo monitors;
    monitors.Refresh();
    const zelcore::geom::RectL work = monitors.GetWorkAreaForRect(owner);
    const long workBottom = work.y + work.height;
    if (rect.y + rect.height <= workBottom) return rect;
    // With the work area ending at 1040, a control at y 1000, 20 high, and a height of 100, the
    // bottom would be 1120, so the pop-up moves up to y 900. Were the height 1000, there would be
    // no room above, and it stays at 1020, cut to 20.
    if (owner.y - height < 1) rect.height = workBottom - rect.y;
    else rect.y = owner.y - height;
    return rect;
}

zelui::drawbot::SupplierInterface* FindSupplier(zelui::ui::UI_Node* node) {
    for (; node; node = node->GetParentNode())
        if (zelui::drawbot::SupplierInterface* supplier = node->GetSupplier()) return supplier;
    return nullptr;
}

void HandleOSFocusLoss(HWND gaining, zelui::ui::UI_Node* node) {
    using zelui::ui::OS_Window;
    if (OS_Window* gainer = OS_Window::IsToolkitWindow(gaining) ? OS_Window::FindOSWindow(gaining) : nullptr) {
        // The counted reference keeps the window alive while focus handlers run.
        zelui::ui::CountedRef<OS_Window>(gainer)->TakeFocus();
        return;
    }
    if (node) node->ReleaseFocus();
}

}  // namespace zelui::controls
