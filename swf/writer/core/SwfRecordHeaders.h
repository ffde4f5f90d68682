#pragma once

#include "swf/SwfBitWriter.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The fixed records around the tags: the tag header in its two forms and the parts of the file
// header before and after the frame rectangle. Each lists its fields once in Fields(), which
// writing and reading both walk, little-endian.
namespace swf {

constexpr uint16_t kLongLengthMark = 0x3F;

struct ShortTagHeader {
    static constexpr size_t kSize = 2;
    uint16_t codeAndLength = 0;  // code << 6 | length

    template <typename F>
    constexpr void Fields(F& f) {
        f(codeAndLength);
    }
};

struct LongTagHeader {
    static constexpr size_t kSize = 6;
    uint16_t codeAndLength = 0;  // code << 6 | 0x3F
    uint32_t length = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(codeAndLength), f(length);
    }
};

struct SwfFileStart {
    static constexpr size_t kSize = 8;
    uint8_t signature0 = 'F';
    uint8_t signature1 = 'W';
    uint8_t signature2 = 'S';
    uint8_t version = 0;
    uint32_t fileLength = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(signature0), f(signature1), f(signature2), f(version), f(fileLength);
    }
};

struct SwfFrameTiming {
    static constexpr size_t kSize = 4;
    uint16_t frameRate = 0;  // 8.8 fixed point
    uint16_t frameCount = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(frameRate), f(frameCount);
    }
};

// Byte count of a record's fields, checked against its stated size.
template <typename Record>
constexpr size_t FieldBytes() {
    size_t total = 0;
    auto add = [&](const auto& field) { total += sizeof(field); };
    Record record;
    record.Fields(add);
    return total;
}
static_assert(FieldBytes<ShortTagHeader>() == ShortTagHeader::kSize);
static_assert(FieldBytes<LongTagHeader>() == LongTagHeader::kSize);
static_assert(FieldBytes<SwfFileStart>() == SwfFileStart::kSize);
static_assert(FieldBytes<SwfFrameTiming>() == SwfFrameTiming::kSize);

template <typename Record>
void WriteFields(SwfBitWriter& writer, Record record) {
    auto put = [&](auto field) {
        for (size_t i = 0; i < sizeof(field); ++i) writer.WriteByte(static_cast<uint8_t>(field >> (8 * i)));
    };
    record.Fields(put);
}

// Reads a record from the start of `bytes`, which must hold Record::kSize bytes.
template <typename Record>
Record ReadFields(const uint8_t* bytes) {
    Record record;
    auto get = [&](auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        field = 0;
        for (size_t i = 0; i < sizeof(Field); ++i)
            field = static_cast<Field>(field | (Field{bytes[i]} << (8 * i)));
        bytes += sizeof(Field);
    };
    record.Fields(get);
    return record;
}

}  // namespace swf
