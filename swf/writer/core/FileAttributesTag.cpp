/*
 * Writes four attribute bytes, then the metadata string if its flag is set.
 */
#include "swf/FileAttributesTag.h"

#include "swf/SwfBitWriter.h"

#include <initializer_list>

namespace swf {

void FileAttributesTag::SetMetadata(std::string_view text) {
    // Empty text leaves both the flag and any earlier metadata as they were.
    if (text.empty()) return;
    metadata = text;
    flags |= kHasMetadata;
}

void FileAttributesTag::Write(SwfBitWriter& writer) {
    for (uint8_t byte : {flags, reserved1, reserved2, reserved3}) writer.WriteByte(byte);
    if (flags & kHasMetadata) metadata.Write(writer);
}

}  // namespace swf
