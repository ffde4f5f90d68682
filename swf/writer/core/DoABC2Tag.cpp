/*
 * Writes a bytecode block after its flags and an empty name.
 */
#include "swf/DoABC2Tag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void DoABC2Tag::SetBlock(const CountedBlockRef& block, const uint8_t* data, uint32_t byteCount, bool lazy) {
    buffer = block;
    // Only the pointer is kept, so the bytes must stay valid until the tag is written.
    bytes = data;
    size = byteCount;
    lazyInitialize = lazy;
}

void DoABC2Tag::Write(SwfBitWriter& writer) {
    writer.WriteU32(lazyInitialize ? kLazyInitialize : 0);
    writer.WriteByte(0);  // empty name
    writer.WriteBytes(bytes, size);
}

}  // namespace swf
