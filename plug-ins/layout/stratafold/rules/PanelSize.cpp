/*
 * Brings a wanted panel size within its limits, treating width and height separately.
 */
#include "PanelSize.h"

namespace stratafold {

namespace {

constexpr double kTolerance = 1e-8;

double clampSide(double value, double low) {
    // The negated test catches NaN, for which every ordered comparison is false.
    if (!(value >= low - kTolerance)) return low;  // NaN too
    if (value > kPanelMaxSide + kTolerance) return kPanelMaxSide;
    return value;
}

}  // namespace

PanelSize constrainPanelSize(PanelSize wanted) {
    return {clampSide(wanted.width, kPanelMinWidth), clampSide(wanted.height, kPanelMinHeight)};
}

}  // namespace stratafold
