#pragma once

#include "vividoc_abc/ABCFile.h"
#include "vividoc_abc/BufferStream.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vividoc_abc_testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes written(const orsk::ABCFile& unit) {
    Bytes bytes;
    orsk::BufferStream stream(bytes);
    unit.Write(stream);
    return bytes;
}

// Builds an expected byte table piece by piece.
struct ByteTable {
    Bytes bytes;

    ByteTable& operator()(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    // A string pool entry: its length, then its bytes.
    ByteTable& text(const std::string& value) {
        bytes.push_back(static_cast<std::uint8_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
        return *this;
    }
};

}  // namespace vividoc_abc_testing
