/*
 * Draws a window's node tree onto a surface made by the drawing supplier, for WM_PAINT in
 * PaintWindow and for printing in drawForPrint. The order of the locals matters: the drawbot and
 * the surface are destroyed first, then the paint is ended, and the drawing pass closes last, also
 * when Draw throws.
 */
#include "canvas_core/ErrorManager.h"
#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_windows/OS_Window.h"

namespace zelui::ui {

namespace {

using SurfaceP = zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface>;

// The error manager's drawing-pass brackets around one paint.
class DrawingPass {
public:
    // The manager is settled once here, so the end of the pass goes to the same one that got its
    // beginning.
    DrawingPass()
        : manager_(zelcore::config::has_error_manager() ? &zelcore::config::get_error_manager() : nullptr) {
        if (manager_) manager_->BeginDrawingPass();
    }
    ~DrawingPass() {
        if (manager_) manager_->EndDrawingPass();
    }
    DrawingPass(const DrawingPass&) = delete;
    DrawingPass& operator=(const DrawingPass&) = delete;

private:
    zelcore::config::ErrorManager* manager_;
};

// BeginPaint and EndPaint, and the copy of the update region, for one WM_PAINT;
// released also when drawing throws.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), region_(CreateRectRgn(0, 0, 0, 0)) {
        // The region has to be copied before BeginPaint, which validates the window and leaves the
        // update region empty.
        GetUpdateRgn(window_, region_, FALSE);
        deviceContext_ = BeginPaint(window_, &paint_);
    }
    ~PaintScope() {
        EndPaint(window_, &paint_);
        DeleteObject(region_);
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC DeviceContext() const { return deviceContext_; }
    HRGN Region() const { return region_; }

private:
    HWND window_;
    HRGN region_;
    PAINTSTRUCT paint_{};
    HDC deviceContext_ = nullptr;
};

}  // namespace

bool OS_Window::PaintWindow() {
    // False leaves the message to further processing, as for a window the toolkit does not paint
    // itself.
    if (!IsToolkitPainted() || clientRect().IsEmpty()) return false;
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    DrawingPass pass;
    if (!supplier) {
        // Left invalid, the window would be sent WM_PAINT again at once, for ever.
        ValidateRect(window_, nullptr);
        return true;
    }
    PaintScope paint(window_);
    SurfaceP surface(supplier->MakeWindowSurface(paint.DeviceContext(), paint.Region()));
    // Without a surface nothing is drawn, but BeginPaint has validated the window already, so
    // WM_PAINT does not come back at once.
    if (!surface) return true;
    Drawbot drawbot(supplier, surface.Get());
    Draw(drawbot);
    return true;
}

void OS_Window::drawForPrint(HDC deviceContext) {
    zelui::drawbot::SupplierInterface* supplier = GetSupplier();
    if (!supplier || !deviceContext) return;
    DrawingPass pass;
    // The device context belongs to the caller, so there is no BeginPaint here and no update
    // region to pass.
    SurfaceP surface(supplier->MakeWindowSurface(deviceContext, nullptr));
    if (!surface) return;
    Drawbot drawbot(supplier, surface.Get());
    Draw(drawbot);
}

}  // namespace zelui::ui
