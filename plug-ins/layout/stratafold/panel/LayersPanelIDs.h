// The widgets of the Layers panel and its rows.
#pragma once

#include "trellis/IControlView.h"

#include <cstdint>

namespace stratafold {

inline constexpr std::uint32_t kLayersPanel = 0x4820;  // the panel manager's ID of the panel

inline constexpr WidgetID kPanelWidget = 0x4820;
inline constexpr WidgetID kListWidget = 0x4801;
inline constexpr WidgetID kSmallRowsListWidget = 0x4804;
inline constexpr WidgetID kBottomBarWidget = 0x480F;
inline constexpr WidgetID kLayerCountWidget = 0x4805;
inline constexpr WidgetID kNewLayerButtonWidget = 0x4803;
inline constexpr WidgetID kDeleteLayerButtonWidget = 0x4802;

}  // namespace stratafold
