#pragma once

namespace zelcore::geom {

// A position in node (float) or pixel (long) coordinates.
template <typename T = float>
struct PointT {
    T x = 0;
    T y = 0;

    bool operator==(const PointT&) const = default;
    PointT operator-(const PointT& other) const { return {x - other.x, y - other.y}; }
};

}  // namespace zelcore::geom
