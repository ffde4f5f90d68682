#pragma once

#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_windows/OS_Window.h"

namespace zelui::ui {

// A borderless pop-up that never takes the activation, drawn by its nodes, with a
// drop shadow. It starts hidden; its owner shows and places it.
class OS_PopupWindow : public OS_Window {
public:
    explicit OS_PopupWindow(zelui::drawbot::SupplierInterface* supplier);

    bool IsToolkitPainted() override { return true; }
    zelui::drawbot::SupplierInterface* GetSupplier() override { return supplier_.Get(); }

private:
    zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier_;
};

}  // namespace zelui::ui
