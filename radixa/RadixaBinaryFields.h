#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace vintrel_private::radixa_binary {

// Walkers of a record's field list (its Fields(F&)): one counts the bytes, one
// reads them in either byte order, one appends them little-endian. Each record
// states its layout once, for the reader and the writer alike.

class FieldSize {
public:
    template <typename Value>
    constexpr void operator()(const Value&) {
        static_assert(std::is_integral_v<Value>, "fields are fixed-width integers");
        size += sizeof(Value);
    }

    std::size_t size = 0;
};

template <typename Record>
constexpr std::size_t fieldBytes() {
    Record record{};
    FieldSize counter;
    record.Fields(counter);
    return counter.size;
}

class FieldReader {
public:
    // `swapped`: the file's multi-byte values are big-endian.
    FieldReader(const unsigned char* bytes, bool swapped) : at_(bytes), swapped_(swapped) {}

    template <typename Value>
    void operator()(Value& value) {
        static_assert(std::is_integral_v<Value>, "fields are fixed-width integers");
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < sizeof(Value); ++i) {
            const std::size_t mostSignificantFirst = swapped_ ? i : sizeof(Value) - 1 - i;
            bits = bits << 8 | at_[mostSignificantFirst];
        }
        at_ += sizeof(Value);
        value = static_cast<Value>(bits);
    }

private:
    const unsigned char* at_;
    bool swapped_;
};

class FieldWriter {
public:
    explicit FieldWriter(std::string& out) : out_(out) {}

    template <typename Value>
    void operator()(const Value& value) {
        static_assert(std::is_integral_v<Value>, "fields are fixed-width integers");
        const auto bits = static_cast<std::uint32_t>(value);
        for (std::size_t i = 0; i < sizeof(Value); ++i)
            out_.push_back(static_cast<char>(bits >> (8 * i) & 0xff));
    }

private:
    std::string& out_;
};

// One record from `fieldBytes<Record>()` bytes.
template <typename Record>
Record readRecord(const unsigned char* bytes, bool swapped) {
    Record record{};
    FieldReader reader(bytes, swapped);
    record.Fields(reader);
    return record;
}

template <typename Record>
void appendRecord(std::string& out, Record record) {
    FieldWriter writer(out);
    record.Fields(writer);
}

}  // namespace vintrel_private::radixa_binary
