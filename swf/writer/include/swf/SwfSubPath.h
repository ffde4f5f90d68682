#pragma once

#include "swf/SwfLineStyle.h"
#include "swf/SwfSegment.h"

#include <memory>
#include <vector>

namespace swf {

// A chain of segments stroked with one line style, or with whatever style came before it.
struct SwfSubPath {
    std::unique_ptr<SwfLineStyle> lineStyle;
    std::vector<std::unique_ptr<SwfSegment>> segments;
    SwfPoint lastPoint;
};

}  // namespace swf
