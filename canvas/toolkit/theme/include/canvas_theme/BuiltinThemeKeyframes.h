#pragma once

#include "canvas_theme/ThemeColors.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace zelui::ui {

enum class KeyframeOperation : std::uint32_t {
    ClearTrack = 0,
    SetKeyframe = 1,
};

// One step of the built-in theme: clear a colour's track, or add one keyframe to
// it. The canvas applies the steps in table order when it sets the toolkit up.
struct ThemeKeyframeRecord {
    ColorID id;
    KeyframeOperation operation;
    float position;
    float h;
    float s;
    float v;
    float a;
    std::uint32_t hold;  // 0 or 1

    bool operator==(const ThemeKeyframeRecord&) const = default;
};
static_assert(sizeof(ThemeKeyframeRecord) == 32);

inline constexpr std::size_t kBuiltinThemeKeyframeCount = 1470;

// Generated with the theme document ZELCOLORTHEMESV2, which holds the same keyframes.
std::span<const ThemeKeyframeRecord> BuiltinThemeKeyframes();

}  // namespace zelui::ui
