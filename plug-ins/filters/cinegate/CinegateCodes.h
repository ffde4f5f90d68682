#pragma once

// The plug-in's own error codes (its prefix 0x14A, then a byte), the host's
// codes it answers, and its internal numbers beside QuickTime's.
#include "lintel/MediaIDs.h"

#include <cstdint>

namespace cinegate {

inline constexpr std::int32_t kSuccess = 0;
// The host's generic refusal: no movie, no player, no window, another movie open.
inline constexpr std::int32_t kRefused = 1;

// The plug-in's codes; the error table gives each its text. Several share a
// text: the codes keep apart the QuickTime errors behind them.
inline constexpr std::int32_t kURLNotVerified = 0x14A01;
inline constexpr std::int32_t kBadMovieData = 0x14A02;  // a movie, track or data handler QuickTime refused
inline constexpr std::int32_t kNotAMovie = 0x14A03;
inline constexpr std::int32_t kComponentNotLoaded = 0x14A04;
inline constexpr std::int32_t kMissingQuickTimeComponent = 0x14A05;
inline constexpr std::int32_t kQuickTimeNotInitialized = 0x14A06;
inline constexpr std::int32_t kUnspecifiedDownloadError = 0x14A07;
inline constexpr std::int32_t kUnspecifiedQuickTimeError = 0x14A08;
inline constexpr std::int32_t kHTTPProtocolError = 0x14A09;
inline constexpr std::int32_t kHTTPNoNetDriver = 0x14A0A;
inline constexpr std::int32_t kHTTPBadURL = 0x14A0B;
inline constexpr std::int32_t kHTTPRedirect = 0x14A0C;
inline constexpr std::int32_t kFTPError = 0x14A0D;
inline constexpr std::int32_t kDownloadTooShort = 0x14A0E;
inline constexpr std::int32_t kDownloadActionNotHandled = 0x14A0F;
inline constexpr std::int32_t kMpegURLNeedsQuickTime6 = 0x14A10;
inline constexpr std::int32_t kQuickTimeNotInstalled = 0x14A11;
inline constexpr std::int32_t kConnectionLost = 0x14A12;
inline constexpr std::int32_t kQuickTimeWrongVersion = 0x14A13;
inline constexpr std::int32_t kQuickTimeFatalError = 0x14A14;
inline constexpr std::int32_t kQuickTimeDisabled = 0x14A15;
inline constexpr std::int32_t kDataRefNotResolved = 0x14A16;
inline constexpr std::int32_t kUserCanceled = 0x14A17;

// Host codes.
inline constexpr std::int32_t kMovieCannotCapture = static_cast<std::int32_t>(kMovieCannotCaptureError.Get());
inline constexpr std::int32_t kMovieNoPixels = static_cast<std::int32_t>(kMovieNoPixelsError.Get());
inline constexpr std::int32_t kMovieConnectionTimedOut =
    static_cast<std::int32_t>(kMovieConnectionTimedOutError.Get());

// Internal numbers of the plug-in, beside QuickTime's (mapped by MapQuickTimeError).
inline constexpr std::int32_t kNoMovie = -999001;
// No pixels to capture: the plug-in answers the higher number and maps both.
inline constexpr std::int32_t kNoPixels = -999005;
inline constexpr std::int32_t kNoPixelsLow = -999006;
inline constexpr std::int32_t kFrameCaptureOff = -999008;

// The error-string table of the plug-in, and its provider kind for the host.
inline constexpr std::int32_t kErrorTableID = 200;
inline constexpr std::int32_t kQuickTimeProviderKind = 15;

}  // namespace cinegate
