/*
 * Holds a copy of the JPEG tables and writes as much of it as the tag's length asks for.
 */
#include "swf/JPEGTablesTag.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

#include <algorithm>

namespace swf {

void JPEGTablesTag::SetTablesData(const uint8_t* bytes, uint32_t size) {
    ReportingOutOfMemory(this, [&] { tablesData.assign(bytes, bytes + size); });
    length = size;
}

void JPEGTablesTag::Write(SwfBitWriter& writer) {
    const auto held = static_cast<uint32_t>(tablesData.size());
    // The length may have been changed since SetTablesData, so it is capped at what the vector
    // holds.
    writer.WriteBytes(tablesData.data(), std::min(length, held));
}

}  // namespace swf
