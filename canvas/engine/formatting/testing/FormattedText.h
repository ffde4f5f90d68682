#pragma once

#include "canvas_formatting/ValueFormatter.h"

#include <sstream>
#include <string>

namespace tolvo_test {

// The whole formatted text of one value: begin format, the value, end format.
inline std::string formatted(const tolvo::any_regular_t& value) {
    std::ostringstream out;
    out << tolvo::begin_format << value << tolvo::end_format;
    return out.str();
}

}  // namespace tolvo_test
