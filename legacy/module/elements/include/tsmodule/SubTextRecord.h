#pragma once

#include <cstdint>

// The 64-byte record of a sub-text run: rubi, TCY or kenten.
namespace sub_text_record {

inline constexpr uint16_t kRubi = 1;
inline constexpr uint16_t kTCY = 2;
inline constexpr uint16_t kKenten = 3;

inline constexpr uint32_t kRecordSize = 64;
inline constexpr uint32_t kLength = 0;
inline constexpr uint32_t kKind = 2;
// Non-zero for a run that makes an element; for kenten the kind of mark.
inline constexpr uint32_t kUsed = 4;
inline constexpr uint32_t kText = 6;
inline constexpr uint32_t kDistance = 46;
inline constexpr uint32_t kFlags = 50;
inline constexpr uint32_t kFont = 52;
inline constexpr uint32_t kColor = 54;
inline constexpr uint32_t kTypeSize = 56;
inline constexpr uint32_t kHorizontalScale = 58;
inline constexpr uint32_t kCharacterFlags = 60;

inline constexpr uint16_t kFontOverride = 0x01;
inline constexpr uint16_t kColorOverride = 0x02;
inline constexpr uint16_t kSizeOverride = 0x04;
inline constexpr uint16_t kScaleOverride = 0x08;
inline constexpr uint16_t kFlagsOverride = 0x10;
inline constexpr uint16_t kRubiLeft = 0x20;
inline constexpr uint16_t kRubiCentred = 0x40;
inline constexpr uint16_t kRubiOption = 0x100;

inline constexpr uint16_t kKentenOption1 = 0x01;
inline constexpr uint16_t kKentenOption2 = 0x02;
inline constexpr uint16_t kBuiltInMarks = 1;

// The character record of the run a sub-text starts in, changed by what the
// sub-text overrides; sub-text other than TCY is set at half size unless it
// gives its own.
void ApplyOverrides(uint8_t* character, const uint8_t* subText);

}  // namespace sub_text_record
