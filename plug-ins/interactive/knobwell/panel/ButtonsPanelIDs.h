#pragma once

// The widgets of the Buttons panel's view that its code reaches by ID.
#include "trellis/IControlView.h"

#include <array>
#include <cstdint>

namespace knobwell {

inline constexpr std::uint32_t kButtonsPanelID = 0x14614;

inline constexpr WidgetID kButtonsPanelWidget = 0x14671;
inline constexpr WidgetID kNameLabelWidget = 0x14604;
inline constexpr WidgetID kNameFieldWidget = 0x14602;
inline constexpr WidgetID kStateListsWidget = 0x14662;
inline constexpr WidgetID kBottomBarWidget = 0x14670;
inline constexpr WidgetID kConvertToButtonWidget = 0x14699;
inline constexpr WidgetID kConvertToObjectWidget = 0x1469A;
inline constexpr WidgetID kEventListWidget = 0x1465F;
inline constexpr WidgetID kActionsPopupWidget = 0x15913;
inline constexpr WidgetID kActionsFrameWidget = 0x15906;

// One state list per detail level, from no thumbnail to large thumbnails.
inline constexpr std::array<WidgetID, 4> kStateListWidgets = {0x14666, 0x14667, 0x14668, 0x14669};

}  // namespace knobwell
