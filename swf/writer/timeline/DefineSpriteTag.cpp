/*
 * Writes a sprite's id and frame count, then its nested tags, measuring each right before writing
 * it; references are collected from the nested tags.
 */
#include "swf/DefineSpriteTag.h"

#include "swf/SwfBitWriter.h"
#include "swf/TagWriting.h"

namespace swf {

void DefineSpriteTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    writer.WriteU16(frameCount);
    for (SwfTag* tag : tags) {
        MeasureTag(*tag);
        WriteTag(writer, *tag);
    }
}

void DefineSpriteTag::AddReferencedIds(std::vector<uint16_t>& ids) const {
    for (const SwfTag* tag : tags) tag->AddReferencedIds(ids);
}

}  // namespace swf
