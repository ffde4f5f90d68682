/*
 * Writes an action that consists of its code byte alone and clones it from that code, the one
 * thing it needs.
 */
#include "swf/TagActionRecord.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void TagActionRecord::Write(SwfBitWriter& writer) { writer.WriteByte(static_cast<uint8_t>(code_)); }

std::unique_ptr<TagActionRecord> TagActionRecord::Clone() const {
    return ReportingOutOfMemory(this, [&] { return std::make_unique<TagActionRecord>(code_); });
}

}  // namespace swf
