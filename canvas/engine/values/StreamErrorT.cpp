/*
 * Builds logic errors that carry a list of stream positions, starting the list from a message or
 * another exception's text, or extending the list of an existing stream error.
 */
#include "canvas_values/StreamErrorT.h"

namespace tolvo {
inline namespace version_1 {

stream_error_t::stream_error_t(const std::string& message, const line_position_t& position)
    : std::logic_error(message), positions_m{position} {}

stream_error_t::stream_error_t(const std::exception& error, const line_position_t& position)
    : std::logic_error(error.what()), positions_m{position} {}

stream_error_t::stream_error_t(const stream_error_t& error, const line_position_t& position)
    : std::logic_error(error.what()), positions_m(error.positions_m) {
    // The added position goes last, so the list runs from the innermost stream outwards.
    positions_m.push_back(position);
}

}  // namespace version_1
}  // namespace tolvo
