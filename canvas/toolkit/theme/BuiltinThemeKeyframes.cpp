/*
 * Compiles the built-in theme's records into one constant array, checks their number during the
 * build and hands out a span over them.
 */
#include "canvas_theme/BuiltinThemeKeyframes.h"

#include <iterator>

namespace zelui::ui {
namespace {

constexpr KeyframeOperation kClear = KeyframeOperation::ClearTrack;
constexpr KeyframeOperation kSet = KeyframeOperation::SetKeyframe;

constexpr ThemeKeyframeRecord kRecords[] = {
#include "BuiltinThemeKeyframes.inc"
};
static_assert(std::size(kRecords) == kBuiltinThemeKeyframeCount);

}  // namespace

// The array is static, so the span stays valid throughout the program.
std::span<const ThemeKeyframeRecord> BuiltinThemeKeyframes() { return kRecords; }

}  // namespace zelui::ui
