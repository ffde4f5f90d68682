#pragma once

#include <cstdint>

// The paragraph record of a paragraph run (and of a paragraph style, which
// holds one), the rule blocks inside it, the tab entries of a style or tab
// run, and the paragraph style record.
namespace paragraph_record {

inline constexpr uint32_t kSize = 92;

inline constexpr uint32_t kLength = 0;
inline constexpr uint32_t kFlags = 2;
inline constexpr uint32_t kAlignment = 3;
inline constexpr uint32_t kHyphenationMethod = 4;
inline constexpr uint32_t kDictionaryLanguage = 5;
inline constexpr uint32_t kStyleRID = 6;
inline constexpr uint32_t kLeftIndent = 10;
inline constexpr uint32_t kFirstIndent = 12;
inline constexpr uint32_t kRightIndent = 14;
inline constexpr uint32_t kSpaceBefore = 16;
inline constexpr uint32_t kSpaceAfter = 18;
inline constexpr uint32_t kPairKerning = 20;
inline constexpr uint32_t kAutoLeading = 22;
// Minimum, maximum and desired spacing of each of the three spacings.
inline constexpr uint32_t kSpacing3 = 24;
inline constexpr uint32_t kSpacing2 = 30;
inline constexpr uint32_t kSpacing1 = 80;
inline constexpr uint32_t kHyphenationZone = 36;
inline constexpr uint32_t kHyphenLimit = 38;
inline constexpr uint32_t kKeep = 40;
inline constexpr uint32_t kGridSize = 42;
inline constexpr uint32_t kRuleAbove = 44;
inline constexpr uint32_t kRuleBelow = 62;
inline constexpr uint32_t kCJKFlags = 86;

inline constexpr uint8_t kPairKerningOn = 0x01;
inline constexpr uint8_t kHyphenation = 0x08;
inline constexpr uint8_t kInTableOfContents = 0x40;

inline constexpr uint16_t kKeepLinesTogether = 0x0001;
inline constexpr uint16_t kPageBreakBefore = 0x0400;
inline constexpr uint16_t kColumnBreakBefore = 0x0800;
// Keep options that always mean keeping the lines together at both ends.
inline constexpr uint16_t kKeepBothEnds = 0x00B0 | 0x0100;

inline constexpr uint16_t kHangingPunctuation = 0x0006;
inline constexpr uint16_t kKinsokuStrong = 0x0008;
inline constexpr uint16_t kKinsokuWeak = 0x0010;

}  // namespace paragraph_record

namespace rule_record {

inline constexpr uint32_t kSize = 18;

inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kStyle = 2;
inline constexpr uint32_t kTransparency = 3;
inline constexpr uint32_t kWeight = 4;
inline constexpr uint32_t kColor = 8;
inline constexpr uint32_t kTint = 10;
inline constexpr uint32_t kLeftIndent = 12;
inline constexpr uint32_t kRightIndent = 14;
inline constexpr uint32_t kOffset = 16;

inline constexpr uint8_t kOn = 0x01;
inline constexpr uint8_t kWide = 0x02;
inline constexpr uint8_t kOption = 0x04;
inline constexpr int16_t kAutoOffset = -1;

}  // namespace rule_record

namespace tab_entry {

inline constexpr uint32_t kSize = 4;
// Records hold room for this many entries; a count above it names no more.
inline constexpr uint32_t kCapacity = 40;
inline constexpr uint32_t kBytes = kSize * kCapacity;

inline constexpr uint32_t kPosition = 0;
inline constexpr uint32_t kAlignment = 2;
inline constexpr uint32_t kLeader = 3;

}  // namespace tab_entry

namespace style_record {

inline constexpr uint32_t kSize = 354;

inline constexpr uint32_t kFlags = 0;
inline constexpr uint32_t kTabCount = 5;
inline constexpr uint32_t kTabs = 6;
inline constexpr uint32_t kParagraph = 166;
inline constexpr uint32_t kCharacter = 258;
inline constexpr uint32_t kName = 296;
inline constexpr uint32_t kNameSize = 32;
inline constexpr uint32_t kBasedOn = 328;
inline constexpr uint32_t kNext = 332;

// A style with this flag has no next style of its own.
inline constexpr uint8_t kNoOwnNext = 0x40;

}  // namespace style_record
