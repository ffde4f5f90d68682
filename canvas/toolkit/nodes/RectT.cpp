/*
 * Converts between float and integer rectangles held as position and size, rounding the edges
 * outward, inward or to nearest on the way to integers.
 */
#include "canvas_nodes/RectT.h"

#include <cmath>

namespace zelcore::geom {

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
long RoundToLong(float value) { return static_cast<long>(std::floor(value + 0.5f)); }

RectL ToLongRect(const RectF& rect, RectRounding rounding) {
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    long l = 0, t = 0, r = 0, b = 0;
    switch (rounding) {
    case RectRounding::Outward:
        l = static_cast<long>(std::floor(rect.x)), t = static_cast<long>(std::floor(rect.y));
        r = static_cast<long>(std::ceil(right)), b = static_cast<long>(std::ceil(bottom));
        break;
    case RectRounding::Inward:
        l = static_cast<long>(std::ceil(rect.x)), t = static_cast<long>(std::ceil(rect.y));
        r = static_cast<long>(std::floor(right)), b = static_cast<long>(std::floor(bottom));
        break;
    case RectRounding::Nearest:
        l = RoundToLong(rect.x), t = RoundToLong(rect.y);
        r = RoundToLong(right), b = RoundToLong(bottom);
        break;
    }
    // The size comes from the rounded edges, so x 10.5 with width 5 goes outward to edges 10 and
    // 16, width 6.
    return {l, t, r - l, b - t};
}

RectF ToFloatRect(const RectL& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
            static_cast<float>(rect.height)};
}

}  // namespace zelcore::geom
