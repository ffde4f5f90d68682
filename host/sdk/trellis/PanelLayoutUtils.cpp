/*
 * Resizes a panel's window to the size its view accepts, writes that size back to the view and
 * logs the outcome of each call. The log is shared by the whole process and emptied before the
 * host stops.
 */
#include "PanelLayoutUtils.h"

#include "PanelManager.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/HostControl.h"
#include "trellis/IControlView.h"

#include <windows.h>

#include <cmath>

namespace trellis {
namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

bool clearedAtStop = false;

void clearAtStop() {
    clearedAtStop = false;
    calls().clear();
}

}  // namespace

// The view's frame, as the view constrains it, becomes the window's client area.
void PanelLayoutUtils::FitPanelToView(ITSUnknown* view) {
    // Registers the clearing once per host run; clearAtStop resets the flag so that the next run
    // registers again.
    if (!clearedAtStop && LintelHostRunning()) {
        LintelCallBeforeStop(clearAtStop);
        clearedAtStop = true;
    }
    const InterfacePtr<IControlView> control(view, IControlView::kDefaultIID);
    std::string line = "fit " + std::to_string(control ? control->GetWidgetID() : 0);
    HWND window = panelWindowOfView(view);
    if (!window || !control) {
        calls().push_back(line + " no panel");
        return;
    }
    const TSRect frame = control->GetFrame();
    const TSPoint size = control->ConstrainDimensions({frame.right - frame.left, frame.bottom - frame.top});
    const LONG width = std::lround(size.x), height = std::lround(size.y);
    RECT client{};
    GetClientRect(window, &client);
    // A size outside 1 to 4096 is logged as unchanged too, and neither window nor frame is
    // touched.
    if (width < 1 || height < 1 || width > 4096 || height > 4096 ||
        (client.right == width && client.bottom == height)) {
        calls().push_back(line + " unchanged");
        return;
    }
    // SetWindowPos takes the outer size, so the borders the window's styles add are included. The
    // adjusted left and top can be negative, hence the differences below.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame keeps its top left corner and takes the constrained size, so a 10 x 10 frame in a
    // view allowing at least 100 x 80 becomes 100 x 80.
    control->SetFrame({frame.left, frame.top, frame.left + width, frame.top + height});
    calls().push_back(line + " resized " + std::to_string(width) + " x " + std::to_string(height));
}

const std::vector<std::string>& layoutCalls() { return calls(); }

void clearLayoutCalls() { calls().clear(); }

}  // namespace trellis
