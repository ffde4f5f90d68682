/*
 * Hosts nodes in a window of its own that becomes a child of the enclosing window. The wanted
 * bounds stay in bounds_, because a change of parent calls for placing the window again. Drawing
 * goes either straight to the given surface or through a layer.
 */
#include "canvas_windows/OS_ViewContainer.h"

#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_drawbot/SurfaceInterface.h"

namespace zelui::ui {

OS_ViewContainer::OS_ViewContainer(bool useLayer) : useLayer_(useLayer) {
    SetName("OS_ViewContainer");
    CreateOSWindow(u"OS_ViewContainer", nullptr, {}, WS_POPUP | WS_CLIPCHILDREN, WS_EX_NOACTIVATE);
}

OS_ViewContainer::~OS_ViewContainer() {
    // The window is hidden before the base destructor takes its children out and destroys it.
    if (HWND window = GetWindowHandle()) ShowWindow(window, SW_HIDE);
}

void OS_ViewContainer::SetIntBounds(const RectL& bounds) { SetBounds(zelcore::geom::ToFloatRect(bounds)); }

void OS_ViewContainer::SetBounds(const RectF& bounds) {
    bounds_ = bounds;
    OS_Window::SetIntBounds(zelcore::geom::ToLongRect(bounds, zelcore::geom::RectRounding::Nearest));
}

void OS_ViewContainer::SetParentContainer(UI_Container* parent) {
    OS_Window::SetParentContainer(parent);
    SyncParentHWND();
}

zelui::drawbot::SupplierInterface* OS_ViewContainer::GetSupplier() {
    UI_Node* parent = GetParentNode();
    return parent ? parent->GetSupplier() : nullptr;
}

void OS_ViewContainer::SyncParentHWND() {
    // SetParent leaves WS_CHILD and WS_POPUP as they are, so the style must be changed before the
    // base call moves the window.
    MakeChildStyle();
    OS_Window::SyncParentHWND();
    // A child's position counts from its parent's client area, so the same bounds must be applied
    // anew under another parent.
    if (GetEnclosingOSWindow())
        OS_Window::SetIntBounds(zelcore::geom::ToLongRect(bounds_, zelcore::geom::RectRounding::Nearest));
}

void OS_ViewContainer::Draw(Drawbot& drawbot) {
    if (!useLayer_) {
        DrawChildren(drawbot);
        return;
    }
    zelui::drawbot::SupplierInterface* supplier = drawbot.GetSupplier();
    // Releasing the layer copies it into the surface below.
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> layer(
        supplier->MakeLayerSurface(drawbot.GetSurface(), true, nullptr));
    if (!layer) return;
    // Declared after the layer, this Drawbot is gone before the layer is released.
    Drawbot layered(supplier, layer.Get());
    DrawChildren(layered);
}

}  // namespace zelui::ui
