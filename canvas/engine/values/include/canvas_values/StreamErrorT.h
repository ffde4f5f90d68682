#pragma once

#include "canvas_values/LinePositionT.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// A parse or evaluation error with the positions it concerns, innermost first.
class stream_error_t : public std::logic_error {
public:
    using position_set_t = std::vector<line_position_t>;

    stream_error_t(const std::string& message, const line_position_t& position);
    // Carries an error outwards, adding the position of the enclosing construct.
    stream_error_t(const std::exception& error, const line_position_t& position);
    stream_error_t(const stream_error_t& error, const line_position_t& position);

    const position_set_t& line_position_set() const noexcept { return positions_m; }

private:
    position_set_t positions_m;
};

}  // namespace version_1
}  // namespace tolvo
