/*
 * Writes a tag body as a 16-bit character id followed by its sound info.
 */
#include "swf/StartSoundTag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void StartSoundTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    soundInfo.Write(writer);
}

}  // namespace swf
