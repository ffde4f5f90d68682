#pragma once

#include "canvas_values/StreamErrorT.h"

#include <string>

namespace tolvo {
inline namespace version_1 {

// The error's text and, for each of its positions, the stream name, the line
// and a caret under the column.
std::string format_stream_error(const stream_error_t& error);

}  // namespace version_1
}  // namespace tolvo
