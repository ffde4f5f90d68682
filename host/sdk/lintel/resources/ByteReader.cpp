/*
 * Walks the bytes of one resource from front to back with a single offset. Field reads go through
 * take, which checks the remaining length before it hands out a pointer and moves on. A fault
 * leaves as a ResourceFormatError that carries the type, ID and byte position, so callers can read
 * field after field without testing each result. The what texts serve only those messages.
 */
#include "ByteReader.h"

#include "byteorder/LittleEndian.h"

#include <cstdio>
#include <cstring>

namespace lintel {

std::string hexID(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(id));
    return text;
}

ByteReader::ByteReader(std::span<const std::uint8_t> bytes, std::uint16_t type, std::uint32_t id)
    : bytes_(bytes), type_(type), id_(id) {}

void ByteReader::fail(std::size_t at, const std::string& message) const {
    throw ResourceFormatError("resource type " + std::to_string(type_) + " ID " + std::to_string(id_) +
                              ", byte " + std::to_string(at) + ": " + message);
}

const std::uint8_t* ByteReader::take(std::size_t count, const char* what) {
    // Compared with what remains, because offset_ + count could wrap. On a failure the offset has
    // not moved.
    if (count > remaining()) {
        fail(offset_, std::string(what) + " needs " + std::to_string(count) + " bytes, " +
                          std::to_string(remaining()) + " left");
    }
    // Points into the caller's bytes, so the readers built on it copy the value out at once.
    const std::uint8_t* at = bytes_.data() + offset_;
    offset_ += count;
    return at;
}

std::uint8_t ByteReader::u8(const char* what) { return *take(1, what); }

std::uint16_t ByteReader::u16(const char* what) { return byteorder::loadLE16(take(2, what)); }

std::uint32_t ByteReader::u32(const char* what) { return byteorder::loadLE32(take(4, what)); }

double ByteReader::f64(const char* what) {
    const std::uint8_t* at = take(8, what);
    double value;
    std::memcpy(&value, at, sizeof value);  // the machine is little-endian like the format
    return value;
}

std::string ByteReader::bytes(std::size_t count, const char* what) {
    const std::uint8_t* at = take(count, what);
    return std::string(reinterpret_cast<const char*>(at), count);
}

std::string ByteReader::string(const char* what) {
    // Kept before reading so that the message names the start of the string and not the byte after
    // its first word.
    const std::size_t at = offset_;
    if (u32(what) != 1) fail(at, std::string(what) + ": a string starts with the word 1");
    // For example, 01 00 00 00 02 00 41 42 gives "AB" and moves the offset by 8.
    const std::uint16_t length = u16(what);
    return bytes(length, what);
}

void ByteReader::checkCount(std::uint64_t count, std::size_t minRecordSize, std::size_t at,
                            const char* what) const {
    // Stops an absurd count before a caller loops on it: 3 records of at least 8 bytes need 24, so
    // 20 left is a fault. This is only a lower bound, and longer records are still checked field
    // by field. The 64-bit count keeps the product from wrapping at 32 bits.
    if (count * minRecordSize > remaining()) {
        fail(at, std::string(what) + " " + std::to_string(count) + " runs past the end (" +
                     std::to_string(remaining()) + " bytes left)");
    }
}

std::uint32_t ByteReader::count32(const char* what, std::size_t minRecordSize) {
    const std::size_t at = offset_;
    const std::uint32_t count = u32(what);
    checkCount(count, minRecordSize, at, what);
    return count;
}

std::uint16_t ByteReader::count16(const char* what, std::size_t minRecordSize) {
    const std::size_t at = offset_;
    const std::uint16_t count = u16(what);
    checkCount(count, minRecordSize, at, what);
    return count;
}

void ByteReader::expect16(std::uint16_t value, const char* what) {
    const std::size_t at = offset_;
    const std::uint16_t found = u16(what);
    if (found != value) fail(at, std::string(what) + " is " + hexID(found) + ", not " + hexID(value));
}

void ByteReader::expect32(std::uint32_t value, const char* what) {
    const std::size_t at = offset_;
    const std::uint32_t found = u32(what);
    if (found != value) fail(at, std::string(what) + " is " + hexID(found) + ", not " + hexID(value));
}

void ByteReader::expectEnd() {
    if (remaining() != 0) fail(offset_, std::to_string(remaining()) + " bytes after the end");
}

}  // namespace lintel
