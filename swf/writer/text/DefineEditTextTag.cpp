/*
 * Writes the body of an editable text field. The flags go out ahead of the optional fields,
 * because a reader learns from them which of those fields follow; the order of the writes is
 * therefore fixed by the format.
 */
#include "swf/DefineEditTextTag.h"

#include "swf/SwfBitWriter.h"

#include <initializer_list>

namespace swf {

void DefineEditTextTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    bounds.Write(writer);
    writer.WriteU16(flags);
    if (flags & kHasFont) {
        writer.WriteU16(fontId);
        writer.WriteU16(fontHeight);
    }
    if (flags & kHasTextColor) textColor.Write(writer);
    if (flags & kHasMaxLength) writer.WriteU16(maxLength);
    if (flags & kHasLayout) {
        writer.WriteByte(align);
        for (uint16_t value : {leftMargin, rightMargin, indent, leading}) writer.WriteU16(value);
    }
    variableName.Write(writer);
    if ((flags & kHasText) && !initialText.empty()) initialText.Write(writer);
}

}  // namespace swf
