#pragma once

#include "canvas_values/AnyRegularT.h"

#include <string>

namespace tolvo {
inline namespace version_1 {

// The value of a user preset text, as the value formatter writes one: the text
// is parsed as one whole expression and run on a machine that has no variable
// lookup, so a preset can name no cell or view. Parse errors arrive as
// stream_error_t at the position "preset"; evaluation errors as the machine
// raises them.
any_regular_t read_preset(const std::string& text);

}  // namespace version_1
}  // namespace tolvo
