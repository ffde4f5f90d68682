/*
 * Runs one mouse interaction from capture to release and passes mouse and key events to
 * overridable handlers. Begin and End bracket it; in between, each event first updates the cursor
 * and then reaches its handler. An unhandled release of the starting button, or a plain Escape,
 * asks the manager to end the capture. Both dispatchers return true whatever the handler says.
 */
#include "canvas_nodes/InputCapture.h"

#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kEscapeKeyCode = 6;
constexpr std::int32_t kArrowCursor = 0;

}  // namespace

InputCapture::InputCapture(const MouseEvent& initial, UI_Node* owner)
    : initialEvent_(initial), currentEvent_(initial), owner_(owner) {}

InputCapture::~InputCapture() {
    if (mouseCaptured_ && owner_) owner_->ReleaseMouse();
}

void InputCapture::Begin() {
    toolTipSuspension_ = std::make_unique<UI_SuspendToolTips>();
    begun_ = true;
    OnBegin();
    if (owner_) owner_->CaptureMouse();
    mouseCaptured_ = true;
}

void InputCapture::End(bool cancelled) {
    toolTipSuspension_.reset();
    if (mouseCaptured_) {
        // Cleared before the release, so a nested End or the destructor does not release the mouse
        // again.
        mouseCaptured_ = false;
        if (owner_) owner_->ReleaseMouse();
    }
    cancelled_ = cancelled;
    if (!begun_) return;
    ending_ = true;
    OnEnd();
}

void InputCapture::DispatchAdjustCursor(const zelcore::geom::PointT<float>& point, std::uint8_t modifiers) {
    if (AdjustCursor(point, modifiers)) return;
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager || !manager->HasResourceManager()) return;
    manager->GetResourceManager()->SetCursor(kArrowCursor);
}

bool InputCapture::DispatchMouseEvent(const MouseEvent& event) {
    // Keeps the capture alive even if the handler or EndCapture drops the last other reference.
    CountedRef<InputCapture> self(this);
    DispatchAdjustCursor(event.position, event.modifiers);
    const bool handled = OnMouseEvent(event);
    // Key events carry no position, so DispatchKeyEvent adjusts the cursor with the one kept here.
    if (event.kind != kMouseHoverUpdate) currentEvent_ = event;
    if (!handled && event.kind == kMouseRelease && event.button == initialEvent_.button) {
        // The handler may have changed the capture meanwhile, so this one is ended only while it
        // is still current.
        if (UI_NodeManager* manager = UI_NodeManager::Get(); manager && manager->GetCapture().get() == this)
            manager->EndCapture(false);
    }
    return true;
}

bool InputCapture::DispatchKeyEvent(KeyboardEvent& event) {
    CountedRef<InputCapture> self(this);
    DispatchAdjustCursor(currentEvent_.position, event.modifiers);
    const bool handled = OnKeyEvent(event);
    if (!handled && event.kind == kKeyDown && event.IsKeyWithModifiers(kEscapeKeyCode, 0)) {
        if (UI_NodeManager* manager = UI_NodeManager::Get(); manager && manager->GetCapture().get() == this)
            manager->EndCapture(true);
    }
    return true;
}

}  // namespace zelui::ui
