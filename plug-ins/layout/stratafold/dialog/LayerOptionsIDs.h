// The Layer Options dialog's view and widgets.
#pragma once

#include "trellis/IControlView.h"

#include <cstdint>

namespace stratafold {

inline constexpr std::uint32_t kLayerOptionsView = 1300;  // the locale index of its views

inline constexpr WidgetID kLayerNameWidget = 0x4815;
inline constexpr WidgetID kShowLayerWidget = 0x4816;
inline constexpr WidgetID kLockLayerWidget = 0x4817;
inline constexpr WidgetID kShowGuidesWidget = 0x4818;
inline constexpr WidgetID kLockGuidesWidget = 0x4819;
inline constexpr WidgetID kLayerColorWidget = 0x481C;
inline constexpr WidgetID kKeepWhenHiddenWidget = 0x4824;
inline constexpr WidgetID kPrintLayerWidget = 0x482A;

// The companion product's variant: the name, and the colour shown as a swatch
// holding the colour (reference data 0x1004) beside its name.
inline constexpr WidgetID kCompanionColorWidget = 0x4827;
inline constexpr WidgetID kCompanionColorNameWidget = 0x4828;
inline constexpr WidgetID kCompanionNameWidget = 0x4829;
inline constexpr std::uint32_t kColorReferenceIID = 0x1004;

}  // namespace stratafold
