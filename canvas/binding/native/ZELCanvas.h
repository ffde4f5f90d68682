#pragma once

#include "canvas_binding/ListenerList.h"
#include "canvas_drawbot/OSSupplier.h"
#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_windows/OS_ViewContainer.h"

#include <memory>

namespace zeladameve {

// The native window a canvas layout is shown in: the layout's root view,
// painted in the theme's canvas colour and repainted on every theme change.
class ZELCanvas : public zelui::ui::OS_ViewContainer {
public:
    ZELCanvas();
    ZELCanvas(const ZELCanvas&) = delete;
    ZELCanvas& operator=(const ZELCanvas&) = delete;
    ~ZELCanvas() override;

    void Draw(zelui::ui::Drawbot& drawbot) override;
    // The held supplier, made when there is none.
    zelui::drawbot::SupplierInterface* GetSupplier() override;
    // Offers key-downs and key-ups to the views' key handlers; Tab and
    // Shift+Tab move the focus among the canvas's views.
    bool OnKeyEvent(zelui::ui::UI_Node* target, zelui::ui::KeyboardEvent& event) override;
    bool AcceptsFocus() override { return accepts_focus; }
    // Holds the supplier, releasing the one held before.
    void SetSupplier(zelui::drawbot::SupplierInterface* supplier);

    bool accepts_focus = true;

private:
    zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier_;
    // Cleared when the canvas goes, so the theme never calls into a dead canvas.
    tolvo::tamsel_canvas::ListenerList themeListeners_{true};
};

}  // namespace zeladameve
