/*
 * Reads a table stream as fixed-size records and brings their numbers into little-endian order in
 * place. Input is consumed through bytes and skip, which refuse a count beyond what is left. Such
 * a failure sets ended_, and later reads then fail until seek clears it. readHeader has to succeed
 * before other records are read, since it finds out whether swapping is needed, and the fix
 * methods rely on that.
 */
#include "kttables/KTStreamReader.h"

#include "marvosa/MVStream.h"

#include <cstring>
#include <utility>

namespace kttables {

namespace {

constexpr uint32_t kSignature1 = 0xEFEFEFEF;
constexpr uint32_t kSignature2 = 0xCECECECE;
constexpr uint32_t kRecordCountAt = 20;
constexpr uint32_t kTagAt = 76;
constexpr char kLittleEndianTag[] = "Intel86";

}  // namespace

KTStreamReader::KTStreamReader(MVStream* stream) : stream_(stream) {
    if (stream_->Seek(0, MVSeekFromEnd) == 0) length_ = stream_->Tell();
    stream_->Seek(0, MVSeekFromStart);
}

bool KTStreamReader::stop() {
    ended_ = true;
    return false;
}

void KTStreamReader::seek(uint32_t position) {
    position_ = position < length_ ? position : length_;
    stream_->Seek(static_cast<int32_t>(position_), MVSeekFromStart);
    ended_ = false;
}

bool KTStreamReader::bytes(void* into, uint32_t count) {
    // Comparing count with what is left, rather than adding it to position_, keeps a huge count
    // from wrapping round.
    if (ended_ || count > left()) return stop();
    // position_ is left alone after a short read, though the stream may have moved; seek brings
    // the two together again.
    if (stream_->Read(into, count) != count) return stop();
    position_ += count;
    return true;
}

bool KTStreamReader::skip(uint32_t count) {
    if (ended_ || count > left()) return stop();
    if (stream_->Seek(static_cast<int32_t>(count), MVSeekFromCurrent) != 0) return stop();
    position_ += count;
    return true;
}

bool KTStreamReader::skipRest(uint32_t length, uint32_t used) {
    // The comparison comes first so that the subtraction can't wrap: length 10 with 4 used skips
    // 6, while length 3 with 4 used succeeds without moving.
    return length <= used || skip(length - used);
}

void KTStreamReader::fixU16(uint8_t* record, uint32_t at) const {
    if (swap_) std::swap(record[at], record[at + 1]);
}

void KTStreamReader::fixU32(uint8_t* record, uint32_t at) const {
    if (!swap_) return;
    std::swap(record[at], record[at + 3]);
    std::swap(record[at + 1], record[at + 2]);
}

// The byte at the offset picks the layout of what follows: types 1 and 7 hold one 16-bit number,
// type 10 holds two, and other types are treated as one 32-bit number.
void KTStreamReader::fixTypedValue(uint8_t* record, uint32_t at) const {
    switch (record[at]) {
    case 1:
    case 7:
        fixU16(record, at + 1);
        return;
    case 10:
        fixU16(record, at + 1);
        fixU16(record, at + 3);
        return;
    default:
        fixU32(record, at + 1);
    }
}

bool KTStreamReader::u16(uint16_t& value) {
    uint8_t raw[2];
    if (!bytes(raw, 2)) return false;
    fixU16(raw, 0);
    value = leU16(raw, 0);
    return true;
}

bool KTStreamReader::i16(int16_t& value) {
    uint16_t raw = 0;
    if (!u16(raw)) return false;
    value = static_cast<int16_t>(raw);
    return true;
}

bool KTStreamReader::u32(uint32_t& value) {
    uint8_t raw[4];
    if (!bytes(raw, 4)) return false;
    fixU32(raw, 0);
    value = leU32(raw, 0);
    return true;
}

bool KTStreamReader::readHeader() {
    seek(0);
    uint8_t header[kStreamHeaderSize];
    if (!bytes(header, sizeof header)) return false;
    // Both signatures read the same in either order.
    if (leU32(header, 0) != kSignature1 || leU32(header, 4) != kSignature2) return stop();
    // The tag has seven characters, so comparing eight takes in the terminating zero, and a longer
    // tag that merely begins this way turns swapping on.
    swap_ = strncmp(reinterpret_cast<const char*>(header + kTagAt), kLittleEndianTag, 8) != 0;
    fixU32(header, kRecordCountAt);
    recordCount_ = leU32(header, kRecordCountAt);
    return true;
}

bool KTStreamReader::recordHeader(KTRecordHeader& header) {
    header.start = position_;
    uint8_t raw[kRecordHeaderSize];
    if (!bytes(raw, sizeof raw)) return false;
    fixU16(raw, 4);
    fixU16(raw, 8);
    header.code = leU16(raw, 4);
    header.length = leU16(raw, 8);
    return true;
}

bool KTStreamReader::skipTrailingBlock() {
    uint32_t length = 0;
    // The length leaves out its own four bytes: a length of 12 moves the reader 16 bytes on.
    return u32(length) && skip(length);
}

bool KTStreamReader::readFormat(KTFormat& format) {
    if (!bytes(format.bytes, kFormatSize)) return false;
    for (uint32_t at : {6u, 8u, 19u, 166u}) fixU16(format.bytes, at);
    for (uint32_t at : {10u, 21u}) fixU32(format.bytes, at);
    for (uint32_t at : {47u, 94u, 109u}) fixTypedValue(format.bytes, at);
    return true;
}

bool KTStreamReader::readCellFormat(KTCellFormat& format) {
    if (!bytes(format.bytes, kCellFormatSize)) return false;
    // Each typed value takes five bytes, a type byte and four more, which puts the second at 5 and
    // the number after it at 10.
    fixTypedValue(format.bytes, 0);
    fixTypedValue(format.bytes, 5);
    fixU32(format.bytes, 10);
    return true;
}

bool KTStreamReader::readStroke(KTStrokeRecord& stroke) {
    if (!bytes(stroke.bytes, kStrokeSize)) return false;
    fixU32(stroke.bytes, 1);
    fixU16(stroke.bytes, 6);
    fixU32(stroke.bytes, 10);
    return true;
}

bool KTStreamReader::readCell(KTCellRecord& cell) {
    if (!bytes(cell.bytes, kCellSize)) return false;
    for (uint32_t at = 0; at <= 10; at += 2) fixU16(cell.bytes, at);
    for (uint32_t at : {16u, 40u, 44u}) fixU32(cell.bytes, at);
    return true;
}

bool KTStreamReader::readColourDefinition(KTColourDefinition& definition) {
    if (!bytes(definition.bytes, kColourDefinitionSize)) return false;
    for (uint32_t at : {2u, 4u, 6u, 8u, 220u}) fixU16(definition.bytes, at);
    for (uint32_t at : {10u, 14u, 18u}) fixU32(definition.bytes, at);
    for (uint32_t at = 22; at < 22 + 128; at += 2) fixU16(definition.bytes, at);
    return true;
}

bool KTStreamReader::readColourValues(KTColourValues& values) {
    if (!skip(2)) return false;
    for (uint16_t& value : values.values)
        if (!u16(value)) return false;
    return skip(2);
}

}  // namespace kttables
