#pragma once

// A state list row: its widgets, its views by thumbnail size and the eye's icons.
#include "trellis/IControlView.h"

#include <cstdint>

namespace knobwell {

inline constexpr WidgetID kStateRowWidget = 0x14672;
inline constexpr WidgetID kStateEyeWidget = 0x1466B;
inline constexpr WidgetID kStateNameWidget = 0x1466C;
inline constexpr WidgetID kStateThumbnailWidget = 0x1466D;

// Row views without a thumbnail, and with a small, medium and large one.
inline constexpr std::uint32_t kStateRowViews[] = {1200, 1210, 1220, 1230};
inline constexpr std::uint32_t kNoThumbnailRowView = 1200;
inline constexpr std::uint32_t kDefaultRowView = 1210;

inline constexpr std::uint32_t kStateEyeIcon = 1513;
inline constexpr std::uint32_t kStateNoEyeIcon = 1515;

}  // namespace knobwell
