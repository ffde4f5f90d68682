/*
 * Turns a proposed click count into a running one by comparing each event with the last stored
 * kind, button, time and press position. Presses and releases restart the time allowed; moves that
 * carry the chain return early and store nothing, so they do not prolong it.
 */
#include "canvas_nodes/ClickCounter.h"

#include "canvas_nodes/InputEvents.h"

#include <windows.h>

#include <cstdlib>

namespace zelui::ui {

ClickCounter::ClickCounter()
    : ClickCounter(GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)) {
}

bool ClickCounter::nearLastPress(zelcore::geom::PointT<long> position) const {
    return std::labs(position.x - lastPressPosition_.x) <= halfWidth_ &&
           std::labs(position.y - lastPressPosition_.y) <= halfHeight_;
}

std::int32_t ClickCounter::Count(std::int32_t kind, std::int32_t button, zelcore::geom::PointT<long> position,
                                 std::int32_t proposed, const Timestamp& now) {
    std::int32_t count = proposed;
    const bool inTime = hasLast_ && SecondsBetween(now, lastTime_) < doubleClickSeconds_;
    if (inTime && (lastKind_ == kMousePress || lastKind_ == kMouseRelease)) {
        if (kind == kMouseMove) {
            // A move after a triple click only keeps the chain while it stays near the press.
            if (lastPressCount_ < 3 || nearLastPress(position)) return lastPressCount_;
        } else if (button == lastButton_ && lastPressCount_ != 1) {
            // After a count of 1 the proposed count stands, so the system's own double click makes
            // the 2; from there each press adds one.
            count = kind == kMousePress ? lastPressCount_ + 1 : lastPressCount_;
        }
    }
    hasLast_ = true;
    lastTime_ = now;
    lastKind_ = kind;
    lastButton_ = button;
    if (kind == kMousePress) {
        lastPressPosition_ = position;
        lastPressCount_ = count;
    }
    return count;
}

}  // namespace zelui::ui
