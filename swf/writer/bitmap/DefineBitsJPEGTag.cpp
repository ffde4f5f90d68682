/*
 * Holds copies of up to three byte blocks and writes them behind the character id in the fixed
 * order tables, image, alpha. Only DefineBitsJPEG3 states where the alpha block starts.
 */
#include "swf/DefineBitsJPEGTag.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/SwfTagCode.h"

namespace swf {
namespace {

void writeBlock(SwfBitWriter& writer, const std::vector<uint8_t>& block) {
    writer.WriteBytes(block.data(), static_cast<uint32_t>(block.size()));
}

}  // namespace

// Replaces any earlier image with a copy, so the caller's buffer is free afterwards.
void DefineBitsJPEGTag::SetImageData(const uint8_t* bytes, uint32_t size) {
    ReportingOutOfMemory(this, [&] { imageData.assign(bytes, bytes + size); });
}

void DefineBitsJPEGTag::SetTablesData(const uint8_t* bytes, uint32_t size) {
    ReportingOutOfMemory(this, [&] { tablesData.assign(bytes, bytes + size); });
}

void DefineBitsJPEGTag::SetAlphaData(const uint8_t* bytes, uint32_t size) {
    ReportingOutOfMemory(this, [&] { alphaData.assign(bytes, bytes + size); });
}

void DefineBitsJPEGTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    if (code == ToCode(SwfTagCode::DefineBitsJPEG3)) {
        // Counted from the end of the offset field to the alpha block, hence the tables belong to
        // it. The sum is taken in 64 bits because two blocks of 32-bit size can exceed the field
        // together.
        const uint64_t alphaOffset = uint64_t{tablesData.size()} + imageData.size();
        if (alphaOffset > UINT32_MAX) {
            throw SwfException(SwfErrorCode::LimitExceeded, "The JPEG data of a bitmap exceed 4 GB.", this);
        }
        writer.WriteU32(static_cast<uint32_t>(alphaOffset));
    }
    writeBlock(writer, tablesData);
    writeBlock(writer, imageData);
    writeBlock(writer, alphaData);
}

}  // namespace swf
