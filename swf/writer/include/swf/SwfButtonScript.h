#pragma once

#include "swf/SwfScript.h"

#include <cstdint>

namespace swf {

// The actions a button runs on one event: `condition` is that event's condition bit.
class SwfButtonScript : public SwfScript {
public:
    explicit SwfButtonScript(int32_t condition) : condition(condition) {}

    int32_t condition;
};

}  // namespace swf
