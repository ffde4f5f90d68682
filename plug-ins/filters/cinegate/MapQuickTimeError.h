#pragma once

// QuickTime's error numbers, and the plug-in's internal ones, as the
// plug-in's own codes, whose texts its error table gives.
#include <cstdint>

namespace cinegate {

// Internal numbers of the plug-in, beside QuickTime's.
inline constexpr std::int32_t kExceptionInEventHandling = -999999;
inline constexpr std::int32_t kQuickTimeOff = -999000;

// 0 stays 0; a number the table knows takes its code; any other number takes
// the fallback the caller gives.
std::int32_t MapQuickTimeError(std::int32_t number, std::int32_t fallback);

}  // namespace cinegate
