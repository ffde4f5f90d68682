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

}  // namespace menu_sample
