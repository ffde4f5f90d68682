/*
 * Lays the overrides of a sub-text record over a character record in place, each behind its own
 * flag bit. Without its bit a field keeps the character's value, apart from the type size.
 */
#include "tsmodule/SubTextRecord.h"

#include "RecordFields.h"
#include "tsmodule/CharacterRecord.h"

using record_fields::setU16;
using record_fields::u16;

namespace sub_text_record {

void ApplyOverrides(uint8_t* character, const uint8_t* subText) {
    const uint16_t flags = u16(subText, kFlags);
    if ((flags & kFontOverride) != 0) setU16(character, character_record::kFont, u16(subText, kFont));
    if ((flags & kColorOverride) != 0) setU16(character, character_record::kColor, u16(subText, kColor));
    // With no size override the size is halved, 105 becoming 52, unless the kind is kTCY; a second
    // call would halve it again.
    if ((flags & kSizeOverride) != 0)
        setU16(character, character_record::kTypeSize, u16(subText, kTypeSize));
    else if (u16(subText, kKind) != kTCY)
        setU16(character, character_record::kTypeSize, u16(character, character_record::kTypeSize) >> 1);
    if ((flags & kScaleOverride) != 0)
        setU16(character, character_record::kHorizontalScale, u16(subText, kHorizontalScale));
    if ((flags & kFlagsOverride) != 0)
        setU16(character, character_record::kFlags, u16(subText, kCharacterFlags));
}

}  // namespace sub_text_record
