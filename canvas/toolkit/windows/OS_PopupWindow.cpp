#include "canvas_windows/OS_PopupWindow.h"

#include "canvas_windows/WindowClass.h"

namespace zelui::ui {

OS_PopupWindow::OS_PopupWindow(zelui::drawbot::SupplierInterface* supplier) : supplier_(supplier) {
    SetName("OS_PopupWindow");
    // The pop-up class carries the shadow, so no other toolkit window gets one.
    CreateOSWindowOfClass(kPopupWindowClass, u"OS_PopupWindow", nullptr, {}, WS_POPUP | WS_CLIPCHILDREN,
                          WS_EX_NOACTIVATE);
}

}  // namespace zelui::ui
