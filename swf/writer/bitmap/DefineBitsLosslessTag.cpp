/*
 * Writes a lossless bitmap's fields followed by its data unchanged. The table size is kept in
 * bytes, and Write turns it into the entry count.
 */
#include "swf/DefineBitsLosslessTag.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfTagCode.h"

namespace swf {

void DefineBitsLosslessTag::SetData(uint32_t size, const uint8_t* bytes) {
    ReportingOutOfMemory(this, [&] { data.assign(bytes, bytes + size); });
}

void DefineBitsLosslessTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    writer.WriteByte(static_cast<uint8_t>(format));
    writer.WriteU16(width);
    writer.WriteU16(height);
    if (format == kColorMapped) {
        const uint32_t entryBytes = code == ToCode(SwfTagCode::DefineBitsLossless2) ? 4 : 3;
        // Needs at least one whole entry, which SwfZLibBitmap::EndDefinition checks beforehand.
        // Only the count is written here; the table's colours have to be in the data.
        writer.WriteByte(static_cast<uint8_t>(colorTableBytes / entryBytes - 1));
    }
    writer.WriteBytes(data.data(), static_cast<uint32_t>(data.size()));
}

}  // namespace swf
