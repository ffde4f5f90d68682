#pragma once

#include <cstdint>

// Where a colour record keeps what the colour list reads.
namespace color_record {

inline constexpr uint32_t kNameSize = 32;
inline constexpr uint32_t kFlags = 32;
inline constexpr uint16_t kLeftOut = 1u << 2;
inline constexpr uint16_t kPaper = 1u << 4;
inline constexpr uint16_t kTint = 1u << 13;
inline constexpr uint32_t kInk = 34;
inline constexpr uint32_t kModel = 36;
inline constexpr uint32_t kOwnValues = 38;
inline constexpr uint32_t kOwnBlack = 44;
// The sets every colour hands over besides its own values.
inline constexpr uint32_t kSecondCMYK = 88;
inline constexpr uint32_t kThirdCMYK = 96;
inline constexpr uint32_t kSecondRGB = 104;
inline constexpr uint32_t kThirdRGB = 108;
inline constexpr uint32_t kSecondHiFi = 116;
inline constexpr uint32_t kTintAmount = 176;
inline constexpr uint32_t kBaseColor = 178;
inline constexpr uint32_t kScreenAngle = 184;
inline constexpr uint32_t kScreenRuling = 194;
inline constexpr uint32_t kTextSize = 10;
inline constexpr uint32_t kNeutralDensity = 204;

// Models of the own values.
inline constexpr uint16_t kCMYK = 0;
inline constexpr uint16_t kRGB = 1;
inline constexpr uint16_t kRGBToo = 2;
inline constexpr uint16_t kHiFi = 4;

}  // namespace color_record
