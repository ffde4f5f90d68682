#pragma once

#include "SliderThumbCapture.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

// The range control a thumb belongs to: the nearest ancestor of that class. Without
// one the invalid-conversion error is reported.
template <typename Owner>
Owner* ThumbOwnerAbove(UI_Node* thumb) {
    for (UI_Node* up = thumb->GetParentNode(); up; up = up->GetParentNode())
        if (auto* owner = dynamic_cast<Owner*>(up)) return owner;
    reportInvalidNodeCast();
    return nullptr;
}

// True while a thumb drag of the control is the active capture.
template <typename T>
bool IsThumbDraggedBy(UI_SliderT<T>* owner) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!owner || !manager) return false;
    const CountedRef<InputCapture> capture = manager->GetCapture();
    auto* drag = dynamic_cast<SliderThumbCapture<T>*>(capture.get());
    return drag && drag->GetOwner().get() == owner;
}

}  // namespace zelui::ui
