/*
 * Keeps its own copy of the caller's zone bytes and writes it unchanged; length changes only once
 * the copy has succeeded.
 */
#include "swf/TagFontAlignZone.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"

namespace swf {

void TagFontAlignZone::SetZoneData(const uint8_t* bytes, uint32_t size) {
    ReportingOutOfMemory(this, [&] { zoneData.assign(bytes, bytes + size); });
    length = size;
}

void TagFontAlignZone::Write(SwfBitWriter& writer) {
    writer.WriteBytes(zoneData.data(), static_cast<uint32_t>(zoneData.size()));
}

}  // namespace swf
