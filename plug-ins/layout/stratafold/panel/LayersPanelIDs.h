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

// A row's widgets.
inline constexpr WidgetID kRowWidget = 0x4821;
inline constexpr WidgetID kEyeWidget = 0x4806;
inline constexpr WidgetID kPencilWidget = 0x4807;
inline constexpr WidgetID kNameWidget = 0x4808;
inline constexpr WidgetID kSwatchWidget = 0x4809;
inline constexpr WidgetID kProxyWidget = 0x480A;
inline constexpr WidgetID kActiveWidget = 0x480B;

// The eye's and pencil's icons: the host's eye on a shown layer (none on a
// hidden one), the plug-in's padlock on a locked layer and its blank on an
// unlocked one.
inline constexpr std::uint32_t kHostArtPlugin = 0x16401;
inline constexpr std::uint32_t kEyeIcon = 0x107, kNoIcon = 0;
inline constexpr std::uint32_t kPadlockIcon = 1512, kBlankIcon = 1515;

}  // namespace stratafold
