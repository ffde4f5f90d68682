#pragma once

#include "canvas_nodes/PointT.h"

#include <algorithm>

namespace zelcore::geom {

// Top-left corner and size. Nothing normalises a negative width or height: such a
// rectangle is simply empty.
template <typename T>
struct RectT {
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    bool operator==(const RectT&) const = default;

    T right() const { return x + width; }
    T bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges are inside, the right and bottom edges outside.
    bool Contains(const PointT<T>& p) const {
        return x <= p.x && y <= p.y && p.x < right() && p.y < bottom();
    }
    PointT<T> BottomRight() const { return {right(), bottom()}; }

    // Negative amounts grow the rectangle.
    void Inset(T dx, T dy) {
        x += dx;
        width -= 2 * dx;
        y += dy;
        height -= 2 * dy;
    }

    // An intersection without area becomes {0, 0, 0, 0}.
    void Intersect(const RectT& other) {
        const T left = std::max(x, other.x);
        const T top = std::max(y, other.y);
        const T newWidth = std::min(right(), other.right()) - left;
        const T newHeight = std::min(bottom(), other.bottom()) - top;
        if (newWidth <= 0 || newHeight <= 0) {
            *this = {};
            return;
        }
        *this = {left, top, newWidth, newHeight};
    }

    // The bounding box of both, stored in `b`; an empty rectangle does not count.
    static void Union(const RectT& a, RectT& b) {
        if (b.IsEmpty()) {
            b = a;
            return;
        }
        if (a.IsEmpty()) return;
        const T left = std::min(a.x, b.x);
        const T top = std::min(a.y, b.y);
        const T newRight = std::max(a.right(), b.right());
        const T newBottom = std::max(a.bottom(), b.bottom());
        b = {left, top, newRight - left, newBottom - top};
    }
};

using RectF = RectT<float>;
using RectL = RectT<long>;

// How a float rectangle's edges become whole pixels.
enum class RectRounding {
    Outward = 0,  // invalidation: every pixel touched
    Inward = 1,   // only whole pixels inside
    Nearest = 2,  // window bounds and clipping
};

// The nearest whole number, halves upward, also below zero: -2.5 gives -2.
long RoundToLong(float value);

RectL ToLongRect(const RectF& rect, RectRounding rounding);
RectF ToFloatRect(const RectL& rect);

}  // namespace zelcore::geom
