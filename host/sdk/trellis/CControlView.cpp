/*
 * Holds a widget's ID, frame, resource ID and its visible and enabled flags, and invalidates the
 * view when a setter really changes what is shown. Init and ReadWrite fill the same fields without
 * invalidating.
 */
#include "trellis/CControlView.h"

#include "lintel/ITSStream.h"

CControlView::CControlView(ITSUnknown* boss) : CTSUnknown(boss) {}

CControlView::~CControlView() = default;

void CControlView::Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) {
    widget_ = widget;
    frame_ = frame;
    resource_ = resourceID;
}

// A change the user would see invalidates the view; setting what it already
// shows does not.
void CControlView::SetFrame(const TSRect& frame) {
    if (frame == frame_) return;
    frame_ = frame;
    Invalidate();
}

void CControlView::Show() {
    if (visible_) return;
    visible_ = kTrue;
    Invalidate();
}

void CControlView::Hide() {
    if (!visible_) return;
    visible_ = kFalse;
    Invalidate();
}

void CControlView::Enable(bool16 redraw) {
    if (enabled_) return;
    enabled_ = kTrue;
    // Without redraw the flag changes silently, and the old look stays until something else
    // invalidates the view.
    if (redraw) Invalidate();
}

void CControlView::Disable() {
    if (!enabled_) return;
    enabled_ = kFalse;
    Invalidate();
}

// The order of these calls is the stored layout. The resource ID is not part of it.
void CControlView::ReadWrite(ITSStream* stream, ImplementationID) {
    stream->XferInt32(widget_);
    stream->XferReal64(frame_.left);
    stream->XferReal64(frame_.top);
    stream->XferReal64(frame_.right);
    stream->XferReal64(frame_.bottom);
    stream->XferBool16(visible_);
    stream->XferBool16(enabled_);
}
