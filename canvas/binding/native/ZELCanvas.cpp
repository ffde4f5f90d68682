/*
 * Paints the canvas window in the theme's background colour, repaints it when the theme changes
 * and handles its keys. A key event goes to the views' key handlers first; after that a Tab
 * key-down moves the focus, whatever the handlers did with it. The drawing supplier is made with
 * the window, and again on demand once SetSupplier has left none.
 */
#include "ZELCanvas.h"

#include "canvas_binding/eve/KeyModifiers.h"
#include "canvas_theme/Theme.h"

namespace zeladameve {

namespace {

constexpr zelui::ui::ColorID kCanvasBackground = 10001;

// The toolkit's key code of Tab.
constexpr std::uint32_t kTabKey = 3;

}  // namespace

ZELCanvas::ZELCanvas() : OS_ViewContainer(false), supplier_(zelui::drawbot::CreateOSSupplier()) {
    zelui::ui::ThemeAddChangeListener(themeListeners_.Add([this] { Invalidate(nullptr); }));
}

ZELCanvas::~ZELCanvas() = default;

void ZELCanvas::Draw(zelui::ui::Drawbot& drawbot) {
    PaintToSurface(drawbot, this, zelui::ui::ThemeGetColor(kCanvasBackground), UsesLayer());
}

zelui::drawbot::SupplierInterface* ZELCanvas::GetSupplier() {
    if (!supplier_) supplier_.Reset(zelui::drawbot::CreateOSSupplier());
    return supplier_.Get();
}

bool ZELCanvas::OnKeyEvent(zelui::ui::UI_Node* target, zelui::ui::KeyboardEvent& event) {
    offer_key_to_handlers(event, this);
    // Key-ups stop here, so pressing and releasing Tab moves the focus once, not twice.
    if (event.kind != zelui::ui::kKeyDown) return false;
    const bool forward = event.IsKeyWithModifiers(kTabKey, 0);
    if (!forward && !event.IsKeyWithModifiers(kTabKey, zelui::ui::kModifierShift)) return false;
    // From the focused view onwards; from the canvas's own start when the
    // canvas itself has the focus.
    if (target && target != this) {
        // Without a parent container the focus stays, yet the Tab still counts as handled.
        if (zelui::ui::UI_Container* container = target->GetParentContainer())
            MoveFocus(forward, target->GetIndex(), container);
    } else {
        MoveFocus(forward, -1, static_cast<zelui::ui::UI_Node*>(this));
    }
    return true;
}

void ZELCanvas::SetSupplier(zelui::drawbot::SupplierInterface* supplier) {
    supplier_.Reset(supplier);
}

}  // namespace zeladameve
