#pragma once

#include "canvas_controls/ControlMessages.h"
#include "canvas_values/AnyRegularT.h"

#include <functional>
#include <memory>

namespace zeladameve {

// What a value-bearing adapter keeps of its control's changes and how it sends them.
using ButtonChangedHandler = std::shared_ptr<std::function<void(zelui::ui::UI_ControlChangedMessage&)>>;
using value_setter_t = std::function<void(const tolvo::any_regular_t&)>;

}  // namespace zeladameve
