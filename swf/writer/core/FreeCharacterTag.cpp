/*
 * The body is just the 16-bit id of the character.
 */
#include "swf/FreeCharacterTag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void FreeCharacterTag::Write(SwfBitWriter& writer) { writer.WriteU16(characterId); }

}  // namespace swf
