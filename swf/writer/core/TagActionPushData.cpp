/*
 * Writes the bytes held in its buffer as one action: code, 16-bit length, then the bytes
 * unchanged.
 */
#include "swf/TagActionPushData.h"

#include "ActionLength.h"
#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void TagActionPushData::Write(SwfBitWriter& writer) {
    const uint16_t length = ActionLength(
        buffer_.Bytes().size(), "A Push action is longer than the 65535 bytes an action can hold.", this);
    writer.WriteByte(static_cast<uint8_t>(code()));
    writer.WriteU16(length);
    for (uint8_t byte : buffer_.Bytes()) writer.WriteByte(byte);
}

std::unique_ptr<TagActionRecord> TagActionPushData::Clone() const {
    // Copies the whole object, buffer included; the base Clone passes on the code alone and would
    // lose the data.
    return ReportingOutOfMemory(this, [&] { return std::make_unique<TagActionPushData>(*this); });
}

}  // namespace swf
