/*
 * Writes the removal's body: the depth, preceded by the character id for RemoveObject alone.
 */
#include "swf/RemoveObjectTag.h"

#include "swf/SwfBitWriter.h"
#include "swf/SwfTagCode.h"

namespace swf {

void RemoveObjectTag::Write(SwfBitWriter& writer) {
    if (code == ToCode(SwfTagCode::RemoveObject)) writer.WriteU16(characterId);
    writer.WriteU16(depth);
}

}  // namespace swf
