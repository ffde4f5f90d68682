#pragma once

#include "canvas_values/AnyRegularT.h"
#include "canvas_values/LinePositionT.h"

namespace tolvo {
inline namespace version_1 {

// One alternative of a relate clause: the cell it defines and how.
struct relation_term_t {
    name_t name;
    line_position_t position;
    array_t expression;
};

}  // namespace version_1
}  // namespace tolvo
