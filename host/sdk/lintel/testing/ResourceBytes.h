#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lintel_testing {

// Little-endian bytes of a host resource, written field by field in a test.
class ResourceBytes {
public:
    ResourceBytes& u8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    ResourceBytes& u16(std::uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
    ResourceBytes& u32(std::uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    ResourceBytes& f64(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    ResourceBytes& text(const std::string& value) {
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        return *this;
    }
    // A host string: u32 1, u16 byte length, the bytes.
    ResourceBytes& string(const std::string& value) {
        return u32(1).u16(static_cast<std::uint16_t>(value.size())).text(value);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace lintel_testing
