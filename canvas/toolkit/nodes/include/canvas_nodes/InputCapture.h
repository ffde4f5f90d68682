#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/InputEvents.h"
#include "canvas_nodes/UI_ToolTipManager.h"

#include <memory>

namespace zelui::ui {

class UI_Node;

// A press-and-drag interaction: while active it sees every mouse, key, cursor and
// timer event before any node. Started and ended through the node manager.
class InputCapture : public zelcore::utility::RefCountedObject {
public:
    InputCapture(const MouseEvent& initial, UI_Node* owner);
    // Still holding the mouse here means it was never ended: let go of it.
    ~InputCapture() override;

    virtual void OnBegin() {}
    // `IsCancelled` tells how it ended.
    virtual void OnEnd() {}
    virtual bool OnMouseEvent(const MouseEvent&) { return false; }
    virtual bool OnKeyEvent(KeyboardEvent&) { return false; }
    virtual bool AdjustCursor(const zelcore::geom::PointT<float>&, std::uint8_t) { return false; }
    virtual bool OnTimer(std::intptr_t) { return false; }

    CountedRef<UI_Node> GetOwner() const { return owner_; }
    bool IsCancelled() const { return cancelled_; }
    bool HasBegun() const { return begun_; }
    bool IsEnding() const { return ending_; }
    bool HasMouseCaptured() const { return mouseCaptured_; }
    const MouseEvent& InitialEvent() const { return initialEvent_; }
    const MouseEvent& CurrentEvent() const { return currentEvent_; }

    // The two halves of a capture's life; the node manager calls them.
    void Begin();
    void End(bool cancelled);
    // An event in the owner's coordinates; the answer is whether the capture took it,
    // which is always so while it is active. Releasing the starting button ends it.
    bool DispatchMouseEvent(const MouseEvent& event);
    // Escape without modifiers, when the capture declines it, ends it cancelled.
    bool DispatchKeyEvent(KeyboardEvent& event);
    // A cursor request in the owner's coordinates; the arrow when the capture declines.
    void DispatchAdjustCursor(const zelcore::geom::PointT<float>& point, std::uint8_t modifiers);

private:
    bool cancelled_ = false;
    bool begun_ = false;
    bool ending_ = false;
    bool mouseCaptured_ = false;
    MouseEvent initialEvent_;
    MouseEvent currentEvent_;
    CountedRef<UI_Node> owner_;
    std::unique_ptr<UI_SuspendToolTips> toolTipSuspension_;
};

}  // namespace zelui::ui
