#pragma once

namespace vividoc {

// A segment whose end can be moved along its own direction, as the page curl
// margin is measured.
class LineSegment {
public:
    void init(double x0, double y0, double x1, double y1) {
        x0_ = x0;
        y0_ = y0;
        x1_ = x1;
        y1_ = y1;
    }
    double Length() const;
    // Keeps the start; a segment too short to have a direction collapses onto it.
    void SetLength(double length);

    double x1() const { return x1_; }
    double y1() const { return y1_; }

private:
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

}  // namespace vividoc
