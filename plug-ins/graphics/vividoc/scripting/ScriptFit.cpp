#include "vividoc_scripting/ScriptFit.h"

#include "vividoc_scripting/ScriptEnumerations.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vividoc {
namespace {

constexpr double kTolerance = 1e-8;
constexpr std::int32_t kMinimumPixels = 10;
constexpr std::int32_t kMaximumPixels = 2880;

// The next whole number above a positive fraction; a whole value, or one not
// above 0, is only truncated.
std::int32_t ceilPositive(double value) {
    if (value > 0 && value != std::floor(value)) return static_cast<std::int32_t>(std::floor(value)) + 1;
    return static_cast<std::int32_t>(value);
}

// Pixel counts beyond the integer range are clamped first: they are refused
// anyway, and the conversion itself must not overflow.
std::int32_t wholePixels(double value) {
    return ceilPositive(std::clamp(value, -1.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

bool pixelsInBounds(std::int32_t pixels) { return pixels >= kMinimumPixels && pixels <= kMaximumPixels; }

}  // namespace

FitSettings fitToOption(std::int32_t option, const FitSettings& session, const std::optional<PageSize>& page) {
    FitSettings fit = session;
    fit.method = 0;
    fit.option = option;
    const std::optional<FitDimension> dimension = fitDimensionOf(option);
    if (!page || !dimension) return fit;
    const double across = dimension->width / page->width;
    const double down = dimension->height / page->height;
    const double scale = across - down > kTolerance ? down : across;
    fit.width = std::min(dimension->width, wholePixels(scale * page->width));
    fit.height = std::min(dimension->height, wholePixels(scale * page->height));
    fit.scalePercent = scale * 100;
    return fit;
}

std::optional<FitSettings> fitToScale(double percent, const FitSettings& session,
                                      const std::optional<PageSize>& page) {
    // A NaN fails every comparison, so it is refused by name with the infinities.
    if (!std::isfinite(percent) || percent < 1 - kTolerance || percent > 1000 + kTolerance) return std::nullopt;
    FitSettings fit = session;
    fit.method = 2;
    fit.scalePercent = percent;
    if (!page) return fit;
    fit.width = wholePixels(page->width * percent / 100);
    fit.height = wholePixels(page->height * percent / 100);
    if (!pixelsInBounds(fit.width) || !pixelsInBounds(fit.height)) return std::nullopt;
    return fit;
}

std::optional<FitSettings> fitToSize(std::int32_t width, std::int32_t height, const FitSettings& session,
                                     const std::optional<PageSize>& page) {
    if (!pixelsInBounds(width) || !pixelsInBounds(height)) return std::nullopt;
    FitSettings fit = session;
    fit.method = 1;
    fit.width = width;
    fit.height = height;
    if (!page) return fit;
    const double scale = height / page->height;
    const double percent = scale * 100;
    if (percent < 1 - kTolerance || percent > 1000 + kTolerance) return std::nullopt;
    // The page's proportions hold: the width follows from the height.
    fit.width = wholePixels(scale * page->width);
    fit.scalePercent = percent;
    if (!pixelsInBounds(fit.width)) return std::nullopt;
    return fit;
}

}  // namespace vividoc
