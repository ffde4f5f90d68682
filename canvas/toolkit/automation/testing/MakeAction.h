#pragma once

#include "canvas_automation/Action.h"

namespace automation_testing {

// A new action of the class at an offset, aimed at the path (the screen when empty).
template <typename T>
zelui::ui::CountedRef<T> makeAction(double timestamp, zelui::automateui::NodePath path = {}) {
    zelui::ui::CountedRef<T> action(new T);
    action->timestamp = timestamp;
    action->path = std::move(path);
    return action;
}

}  // namespace automation_testing
