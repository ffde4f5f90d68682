#pragma once

// What the dialog sample's tests and its controller share.
#include "lintel/ids.h"
#include "trellis/IControlView.h"

#include <array>
#include <cstdint>

namespace dialog_sample {

inline constexpr PluginID kPlugin{0xFE0401};
inline constexpr std::uint32_t kDialogView = 100;  // the locale index; every locale gets view 101
inline constexpr std::uint32_t kPanelView = 102;
inline constexpr TSIID kChoiceIID{0x1002};
inline constexpr TSIID kCancelledIID{0xFE0401};
inline constexpr WidgetID kNameWidget = 0xFE0421;
// Choices 1, 2 and 3.
inline constexpr std::array<WidgetID, 3> kRadioWidgets = {0xFE0423, 0xFE0424, 0xFE0425};
inline constexpr WidgetID kColourDropDown = 0xFE0427;
inline constexpr WidgetID kColourList = 0xFE0428;
inline constexpr std::array<const wchar_t*, 3> kColours = {L"Red", L"Green", L"Blue"};
// The name the observer gives the third choice when none is given.
inline constexpr const wchar_t* kThirdName = L"Third";

}  // namespace dialog_sample
