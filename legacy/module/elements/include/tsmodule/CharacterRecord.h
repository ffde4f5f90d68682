#pragma once

#include <cstdint>

// The 38-byte character record of a run of text: the fields read by the
// character runs, their attributes and the story that holds them.
namespace character_record {

inline constexpr uint32_t kSize = 38;

inline constexpr uint32_t kLength = 0;
inline constexpr uint32_t kFont = 2;
inline constexpr uint32_t kTypeSize = 4;
inline constexpr uint32_t kLeading = 6;
inline constexpr uint32_t kColor = 8;
inline constexpr uint32_t kFlags = 10;
inline constexpr uint32_t kHorizontalScale = 12;
inline constexpr uint32_t kTrack = 14;
inline constexpr uint32_t kBreakFlags = 15;
inline constexpr uint32_t kKerning = 16;
inline constexpr uint32_t kSmallCapsSize = 18;
inline constexpr uint32_t kScriptSize = 20;
inline constexpr uint32_t kSubscriptPosition = 22;
inline constexpr uint32_t kSuperscriptPosition = 24;
inline constexpr uint32_t kBaselineShift = 26;
inline constexpr uint32_t kTint = 28;
inline constexpr uint32_t kMojiKumi = 30;
inline constexpr uint32_t kTsumeAmount = 32;
inline constexpr uint32_t kTsumeFlags = 37;

inline constexpr uint16_t kBold = 0x0001;
inline constexpr uint16_t kItalic = 0x0002;
inline constexpr uint16_t kUnderline = 0x0004;
inline constexpr uint16_t kOutline = 0x0008;
inline constexpr uint16_t kShadow = 0x0010;
inline constexpr uint16_t kStrikeThru = 0x0100;
inline constexpr uint16_t kLowered = 0x0200;
inline constexpr uint16_t kRaised = 0x0400;
inline constexpr uint16_t kLowerCase = 0x0800;
inline constexpr uint16_t kUpperCase = 0x1000;

inline constexpr uint16_t kAutoLeading = 0xFFFF;

// What a run shows of being a drop cap by itself: raised (any run of a
// Japanese document), at full script size and not at the usual subscript
// position. Whether it is one depends on the run after it too.
bool MayBeDropCap(const uint8_t* run, bool japanese);

// The drop cap of a run against the run after it: a drop cap is larger and
// the next run is not raised itself.
bool IsDropCap(const uint8_t* run, const uint8_t* next, bool japanese);

// The lines a drop cap drops through, less one; 0 for a run without leading.
uint16_t DropCapLineCount(const uint8_t* run, bool japanese);

}  // namespace character_record
