/*
 * Decides whether a gap between glyphs continues a run, by comparing it with the last accepted
 * gap, and totals the accepted gaps.
 */
#include "vividoc_textruns/RunSpacing.h"

#include <cmath>

namespace vividoc {

namespace {
constexpr double kEpsilon = 1e-8;
}

bool RunSpacing::Accept(double spacing, bool textsFirstPair, double tolerance) {
    const bool starts = textsFirstPair && std::fabs(reference_) < kEpsilon;
    if (!starts && std::fabs(spacing - reference_) > tolerance + kEpsilon) return false;
    sum_ += spacing;
    ++count_;
    reference_ = spacing;
    return true;
}

}  // namespace vividoc
