/*
 * Measures a line segment and rescales it by moving its end while its start stays fixed.
 */
#include "vividoc_helpers/LineSegment.h"

#include "vividoc_helpers/NumericHelpers.h"

#include <cmath>

namespace vividoc {

double LineSegment::Length() const { return std::hypot(x1_ - x0_, y1_ - y0_); }

void LineSegment::SetLength(double length) {
    const double current = Length();
    // So short a segment has no reliable direction, and at zero length the factor below would
    // divide by zero.
    if (current < kTolerance) {
        x1_ = x0_;
        y1_ = y0_;
        return;
    }
    const double factor = length / current;
    x1_ = x0_ + (x1_ - x0_) * factor;
    y1_ = y0_ + (y1_ - y0_) * factor;
}

}  // namespace vividoc
