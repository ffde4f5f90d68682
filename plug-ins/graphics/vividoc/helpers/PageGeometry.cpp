/*
 * Turns page sizes and rectangles into whole-pixel ones. ComputeMovieFrameSize picks a rule by the
 * fit method: a preset box, a box from the settings, a percentage, or the page itself rounded up.
 * Both box rules go through FitIntoBox, which keeps the proportions, and frame sizes pass through
 * ToInt32, so a huge or NaN value still gives a defined integer.
 */
#include "vividoc_helpers/PageGeometry.h"

#include "vividoc_helpers/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vividoc {
namespace {

// Out-of-range sizes (a hostile setting or an empty page) saturate instead of
// overflowing the conversion.
std::int32_t ToInt32(double x) {
    // NaN has to be caught before the clamp, which would pass it on to a conversion that is
    // undefined for it.
    if (std::isnan(x)) return 0;
    return static_cast<std::int32_t>(std::clamp(x, -2147483648.0, 2147483647.0));
}

std::int32_t RoundedUp(double x) { return ToInt32(RoundUpReal(x)); }

// The page scaled to fit the box, never past it; with clamping the scale stays
// between 1 and 1000 percent.
FrameSize FitIntoBox(double pageWidth, double pageHeight, double boxWidth, double boxHeight, bool clamp) {
    // Written as negated comparisons so that NaN is caught along with zero and negative sides; the
    // divisions below need both sides positive.
    if (!(pageWidth > 0) || !(pageHeight > 0)) return {RoundedUp(pageWidth), RoundedUp(pageHeight)};
    const double widthRatio = boxWidth / pageWidth;
    const double heightRatio = boxHeight / pageHeight;
    // The smaller ratio lets both sides fit; in a near tie the width decides.
    double scale = LessWithTolerance(heightRatio, widthRatio) ? heightRatio : widthRatio;
    if (clamp && 100 * scale < 1 - kTolerance) scale = 0.01;
    // A page of 10 by 10 in a box of 1280 by 800 would scale by 80; it is held to 10 and becomes
    // 100 by 100.
    if (clamp && 100 * scale > 1000 + kTolerance) scale = 10;
    // The box still limits the result, because raising the scale to 0.01 can overshoot it: a side
    // of 200000 would become 2000 in a box 1280 wide.
    return {ToInt32(std::min(boxWidth, RoundUpReal(scale * pageWidth))),
            ToInt32(std::min(boxHeight, RoundUpReal(scale * pageHeight)))};
}

// A scaled size as the unsigned value it is written as; below zero is nothing.
std::int32_t ScaledSize(double size) { return std::max<std::int32_t>(RoundedUp(size), 0); }

}  // namespace

IntegerBounds RectToIntegerBounds(const FloatRect& rect) {
    return {static_cast<std::int32_t>(std::floor(rect.left)), static_cast<std::int32_t>(std::floor(rect.top)),
            static_cast<std::int32_t>(std::ceil(rect.right)),
            static_cast<std::int32_t>(std::ceil(rect.bottom))};
}

IntegerBounds RealRectToIntegerBounds(const RealRect& rect) {
    return {static_cast<std::int32_t>(std::floor(rect.left)), static_cast<std::int32_t>(std::floor(rect.top)),
            RoundedUp(rect.right), RoundedUp(rect.bottom)};
}

FrameSize ComputeMovieFrameSize(double pageWidth, double pageHeight, const FitSettings& fit) {
    const FrameSize page{RoundedUp(pageWidth), RoundedUp(pageHeight)};
    switch (fit.method) {
    case 0: {
        // An option outside the preset table uses the rounded page as its box, so the table is
        // never read out of range.
        if (fit.option < 0 || fit.option >= static_cast<std::int32_t>(std::size(kPresetFrames)))
            return FitIntoBox(pageWidth, pageHeight, page.width, page.height, true);
        const PresetFrame& box = kPresetFrames[fit.option];
        return FitIntoBox(pageWidth, pageHeight, box.width, box.height, true);
    }
    case 1:
        // A box from the settings is used without the percentage limits, so the scale may go below
        // 1 or above 1000 percent.
        return FitIntoBox(pageWidth, pageHeight, static_cast<std::uint32_t>(fit.width),
                          static_cast<std::uint32_t>(fit.height), false);
    case 2: {
        // At 100 percent the page size is returned directly, so a scale that is off by a hair
        // cannot push a whole number up to the next pixel.
        if (std::fabs(fit.scalePercent - 100) < kTolerance) return page;
        const double scale = fit.scalePercent / 100;
        return {ScaledSize(scale * pageWidth), ScaledSize(scale * pageHeight)};
    }
    default:
        return page;
    }
}

}  // namespace vividoc
