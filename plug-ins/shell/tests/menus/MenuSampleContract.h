#pragma once

// What the menus sample's tests and its action component share.
#include <cstdint>

namespace menu_sample {

inline constexpr std::uint32_t kToggle = 0xFE0520;
inline constexpr std::uint32_t kRename = 0xFE0521;
inline constexpr std::uint32_t kNever = 0xFE0522;
inline constexpr std::uint32_t kAlt = 0xFE0523;
inline constexpr const char* kSampleMenu = "Main:$$$/Menu/Sample";
inline constexpr const char* kContextMenu = "SampleContextMenu";
// The sample's panel, whose fly-out is the context menu, and its pop-up menu
// button, which opens the Sample menu, beside one that names no menu.
inline constexpr std::uint32_t kSamplePanel = 0xFE0530;
inline constexpr std::int32_t kPopupMenuButton = 0xFE0532;
inline constexpr std::int32_t kMenulessPopupButton = 0xFE0533;

}  // namespace menu_sample
