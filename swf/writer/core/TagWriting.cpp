/*
 * Measures tags and writes them behind a short or long record header. MeasureTag runs the tag's
 * own Write into a scratch writer and stores the byte count in tag.length. TagHeaderSize and
 * WriteTag rely on that length, so a changed tag has to be measured again before either is used.
 */
#include "swf/TagWriting.h"

#include "SwfRecordHeaders.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfTag.h"
#include "swf/SwfTagCode.h"

namespace swf {
namespace {

// Such a tag gets no header here and its length is never remeasured; its Write supplies all the
// bytes.
bool keepsStoredBytes(const SwfTag& tag) { return tag.code == ToCode(SwfTagCode::DefineFontAlignZone); }

bool takesLongForm(const SwfTag& tag) {
    if (keepsStoredBytes(tag)) return false;
    return tag.code == ToCode(SwfTagCode::DefineBitsLossless) || tag.length >= kLongLengthMark;
}

}  // namespace

uint32_t MeasureTag(SwfTag& tag) {
    if (keepsStoredBytes(tag)) return tag.length;
    SwfBitWriter counter;
    tag.Write(counter);
    tag.length = counter.byteCount;
    return tag.length;
}

uint32_t TagHeaderSize(const SwfTag& tag) {
    if (keepsStoredBytes(tag)) return 0;
    return takesLongForm(tag) ? LongTagHeader::kSize : ShortTagHeader::kSize;
}

void WriteTag(SwfBitWriter& writer, SwfTag& tag) {
    // The shift frees the low six bits for the length or the long-form mark: code 9 with length 3
    // becomes 9 * 64 + 3 = 579.
    const auto shiftedCode = static_cast<uint16_t>(tag.code << 6);
    if (takesLongForm(tag)) {
        WriteFields(writer, LongTagHeader{static_cast<uint16_t>(shiftedCode | kLongLengthMark), tag.length});
    } else if (!keepsStoredBytes(tag)) {
        WriteFields(writer, ShortTagHeader{static_cast<uint16_t>(shiftedCode | tag.length)});
    }
    tag.Write(writer);
}

}  // namespace swf
