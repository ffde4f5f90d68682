// Converting saved data between the formats a schema describes.
#include "PersistentSchema.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using lintel::convertBySchema;
using Bytes = std::vector<std::uint8_t>;

// Field numbers belong to one implementation: the schema text below also describes 0x7002, which
// has its own field 1 with default 9 and a single format, 2.0.
constexpr ImplementationID kImpl{0x7001};

// Field 3 is new in 1.1 (a real), field 2 gone from it.
constexpr const char* kSchema = R"(# two formats
implementation 0x7001
field 1 7 5
field 2 2 1
field 3 9 2.5
field 4 19 0
format 1.0 1 2 4
format 1.1 1 3 4
implementation 0x7002
field 1 7 9
format 2.0 1
)";

// Writes the lowest byte first, so le(77, 4) is 4D 00 00 00. In these tests kinds 7 and 19 take
// four bytes and kind 2 takes two.
Bytes le(std::uint64_t value, int width) {
    Bytes bytes;
    for (int at = 0; at < width; ++at) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * at)));
    return bytes;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Copies the double's bytes in the machine's own order, which on Windows is the same
// low-byte-first order that le writes.
Bytes real(double value) {
    Bytes bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

TEST(PersistentSchema, KeepsSharedFieldsAndFillsTheOthersWithDefaults) {
    // Format 1.0 lists fields 1, 2 and 4, so the data is 4 + 2 + 4 = 10 bytes. Format 1.1 puts the
    // eight-byte field 3 where field 2 was, which makes 16.
    const Bytes old = join({le(42, 4), le(0, 2), le(77, 4)});
    const auto converted = convertBySchema(kSchema, kImpl, 1, 0, 1, 1, old);
    ASSERT_TRUE(converted);
    EXPECT_EQ(*converted, join({le(42, 4), real(2.5), le(77, 4)}));

    // Field 2 started as 0, but format 1.1 does not carry it, so the way back can only give the
    // schema's default of 1.
    const auto back = convertBySchema(kSchema, kImpl, 1, 1, 1, 0, *converted);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, join({le(42, 4), le(1, 2), le(77, 4)})) << "field 2 comes back as its default";
}

TEST(PersistentSchema, RefusesWhatItCannotConvert) {
    const Bytes old = join({le(42, 4), le(0, 2), le(77, 4)});
    struct Case {
        const char* what;
        const char* schema;
        ImplementationID implementation;
        std::uint32_t fromMinor;
        Bytes data;
    };
    // Each case converts from 1.fromMinor to 1.1. The cases with a schema of their own pass four
    // bytes, the exact size of a format with one field of kind 7, so a bad default, for one, is
    // not hidden behind a wrong data size.
    const Case cases[] = {
        {"data one byte short", kSchema, kImpl, 0, Bytes(old.begin(), old.end() - 1)},
        {"data one byte long", kSchema, kImpl, 0, join({old, le(0, 1)})},
        {"empty data", kSchema, kImpl, 0, {}},
        {"a format the schema lacks", kSchema, kImpl, 9, old},
        {"an implementation the schema lacks", kSchema, ImplementationID(0x7003), 0, old},
        {"an unknown kind", "implementation 0x7001\nfield 1 5 0\nformat 1.0 1\nformat 1.1 1\n", kImpl, 0,
         le(1, 4)},
        {"a format naming an undeclared field",
         "implementation 0x7001\nfield 1 7 0\nformat 1.0 1 2\nformat 1.1 1\n", kImpl, 0, le(1, 4)},
        {"an unknown line", "implementation 0x7001\nfield 1 7 0\nversion 1.0\n", kImpl, 0, le(1, 4)},
        {"a default that is no number", "implementation 0x7001\nfield 1 7 x\nformat 1.0 1\nformat 1.1 1\n",
         kImpl, 0, le(1, 4)},
        {"a malformed format number", "implementation 0x7001\nfield 1 7 0\nformat 1 1\nformat 1.1 1\n", kImpl,
         0, le(1, 4)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(convertBySchema(c.schema, c.implementation, 1, c.fromMinor, 1, 1, c.data)) << c.what;
}

}  // namespace
