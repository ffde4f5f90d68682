#pragma once

#include <cstdint>

namespace zelui::drawbot {

// The codes the drawing layer reports under the drawing category.
enum class DrawbotError : std::int32_t {
    NotInitialized = 21,
    UnsupportedPixelFormat = 22,
    UnknownAntiAliasPolicy = 23,
    UnknownInterpolationPolicy = 24,
    UnknownFillType = 25,
    UnknownLineCapType = 26,
    UnknownLineJoinType = 27,
    UnableToReadImageFile = 28,
    UnableToCreateImageBuffer = 29,
    Unspecified = 30,
    UnableToCreateSurface = 31,
    UnableToCreateFont = 34,
    InvalidSurfaceImage = 35,
};
inline constexpr int kDrawbotErrorCount = 13;

// The message key, with its default text, of each code.
const char* drawbotErrorKey(DrawbotError error);

}  // namespace zelui::drawbot
