#pragma once

// Selectors, flags and codes the client calls take.
#include "quicktime/Types.h"

namespace quicktime {

// Gestalt's selector for QuickTime's version: the major version in the high byte.
inline constexpr OSType kGestaltQuickTime = fourCharCode("qtim");

// NewMovieFromFile and NewMovieFromDataRef.
inline constexpr std::int16_t kNewMovieActive = 1 << 0;
inline constexpr std::int16_t kNewMovieDontResolveDataRefs = 1 << 1;
inline constexpr std::int16_t kNewMovieDontAskUnresolvedDataRefs = 1 << 2;
// The data-reference type of a URL: a handle holding the URL with its terminating zero.
inline constexpr OSType kURLDataHandlerSubType = fourCharCode("url ");
// OpenMovieFile's read-only permission.
inline constexpr std::int8_t kFsRdPerm = 1;

// NewGWorld's flags, and GetPixelsState's lock bit.
inline constexpr GWorldFlags kUseTempMem = 1 << 2;
inline constexpr GWorldFlags kKeepLocal = 1 << 3;
inline constexpr GWorldFlags kPixelsLocked = 0x80;
inline constexpr OSType k32ARGBPixelFormat = 0x20;
inline constexpr std::int16_t kPixMapRowBytesFlag = static_cast<std::int16_t>(0x8000);
inline constexpr std::int16_t kRowBytesMask = 0x3FFF;
// 72 dots per inch in 16.16.
inline constexpr Fixed k72Dpi = 72 << 16;

// SetMovieVolume: full volume; a negative volume mutes and keeps its magnitude.
inline constexpr std::int16_t kFullVolume = 0x100;

// NewMovieController's flags.
inline constexpr std::int32_t kMcTopLeftMovie = 1 << 0;
inline constexpr std::int32_t kMcScaleMovieToFit = 1 << 1;

// MCDoAction's actions: keys enabled takes a Boolean by value in the parameter,
// the flags a long by value to set and a long* to get.
inline constexpr std::int16_t kMcActionSetKeysEnabled = 32;
inline constexpr std::int16_t kMcActionGetKeysEnabled = 33;
inline constexpr std::int16_t kMcActionSetFlags = 38;
inline constexpr std::int16_t kMcActionGetFlags = 39;
inline constexpr std::int32_t kMcFlagSuppressSpeakerButton = 1 << 2;
inline constexpr std::int32_t kMcFlagsUseWindowPalette = 1 << 3;

// EventRecord's kinds, as WinEventToMacEvent makes them.
inline constexpr std::uint16_t kNullEvent = 0;
inline constexpr std::uint16_t kMouseDown = 1;
inline constexpr std::uint16_t kMouseUp = 2;
inline constexpr std::uint16_t kKeyDown = 3;
inline constexpr std::uint16_t kKeyUp = 4;
inline constexpr std::uint16_t kAutoKey = 5;
inline constexpr std::uint16_t kUpdateEvt = 6;
inline constexpr std::uint16_t kActivateEvt = 8;
// The low byte of a key event's message is the character.
inline constexpr std::uint32_t kCharCodeMask = 0xFF;

}  // namespace quicktime
