/*
 * Keeps its own copy of a byte block and writes it after the character id and a zero 32-bit field.
 */
#include "swf/DefineBinaryDataTag.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void DefineBinaryDataTag::SetData(const uint8_t* bytes, uint32_t size) {
    ReportingOutOfMemory(this, [&] { data.assign(bytes, bytes + size); });
}

void DefineBinaryDataTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    writer.WriteU32(0);
    writer.WriteBytes(data.data(), static_cast<uint32_t>(data.size()));
}

}  // namespace swf
