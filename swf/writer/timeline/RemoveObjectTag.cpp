/*
 * Writes a removal by depth, with the character id written and reported as a reference only under
 * the RemoveObject code.
 */
#include "swf/RemoveObjectTag.h"

#include "swf/SwfBitWriter.h"
#include "swf/SwfTagCode.h"

namespace swf {

void RemoveObjectTag::Write(SwfBitWriter& writer) {
    if (code == ToCode(SwfTagCode::RemoveObject)) writer.WriteU16(characterId);
    writer.WriteU16(depth);
}

void RemoveObjectTag::AddReferencedIds(std::vector<uint16_t>& ids) const {
    if (code == ToCode(SwfTagCode::RemoveObject)) ids.push_back(characterId);
}

}  // namespace swf
