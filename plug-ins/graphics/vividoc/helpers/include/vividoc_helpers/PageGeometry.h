// Page rectangles as whole pixels, and the movie frame the fit settings give
// a page.
#pragma once

#include "vividoc_settings/ExportSettings.h"

#include <cstdint>

namespace vividoc {

struct FloatRect {
    float left, top, right, bottom;
};
struct RealRect {
    double left, top, right, bottom;
};
struct IntegerBounds {
    std::int32_t left, top, right, bottom;
    bool operator==(const IntegerBounds&) const = default;
};

IntegerBounds RectToIntegerBounds(const FloatRect& rect);
IntegerBounds RealRectToIntegerBounds(const RealRect& rect);

struct FrameSize {
    std::int32_t width, height;
    bool operator==(const FrameSize&) const = default;
};

// The preset boxes of method 0, largest first.
struct PresetFrame {
    std::int32_t width, height;
};
inline constexpr PresetFrame kPresetFrames[] = {{1280, 800}, {1240, 620}, {1024, 768}, {984, 588},
                                                {800, 600},  {760, 420},  {640, 480},  {600, 300}};

FrameSize ComputeMovieFrameSize(double pageWidth, double pageHeight, const FitSettings& fit);

}  // namespace vividoc
