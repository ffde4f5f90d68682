#pragma once

#include <cstdint>

namespace swf {

class SwfTag;
struct SwfBitWriter;

// Measures the tag's body with a counting writer and stores it as the tag's length; a font
// align-zone tag keeps the length it holds. Answers the length.
uint32_t MeasureTag(SwfTag& tag);
// Size of the tag's header: 6 bytes for the long form, 2 for the short one, none for an
// align-zone tag, whose stored bytes carry their own header.
uint32_t TagHeaderSize(const SwfTag& tag);
// Header and body of a measured tag.
void WriteTag(SwfBitWriter& writer, SwfTag& tag);

}  // namespace swf
