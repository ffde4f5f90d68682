#pragma once

// The plug-in's own error codes (its prefix 0x14A, then a byte), the host's
// codes it answers, and its internal numbers beside QuickTime's.
#include <cstdint>

namespace cinegate {

inline constexpr std::int32_t kSuccess = 0;
// The host's generic refusal: no movie, no player, no window, another movie open.
inline constexpr std::int32_t kRefused = 1;

inline constexpr std::int32_t kUnspecifiedDownloadError = 0x14A07;
inline constexpr std::int32_t kUnspecifiedQuickTimeError = 0x14A08;
inline constexpr std::int32_t kMpegURLNeedsQuickTime6 = 0x14A10;
inline constexpr std::int32_t kQuickTimeFatalError = 0x14A14;
inline constexpr std::int32_t kQuickTimeDisabled = 0x14A15;
// Host codes.
inline constexpr std::int32_t kMovieCannotCapture = 0x17618;

// Internal numbers of the plug-in, beside QuickTime's (mapped by MapQuickTimeError).
inline constexpr std::int32_t kNoMovie = -999001;
inline constexpr std::int32_t kNoPixels = -999005;
inline constexpr std::int32_t kFrameCaptureOff = -999008;

// The error-string table of the plug-in, and its provider kind for the host.
inline constexpr std::int32_t kErrorTableID = 200;
inline constexpr std::int32_t kQuickTimeProviderKind = 15;

}  // namespace cinegate
