#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace lintel {

// A malformed host resource: the message names the type, the ID and the offset.
class ResourceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Little-endian fields of one host resource, each read checked against its end.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, std::uint16_t type, std::uint32_t id);

    std::uint8_t u8(const char* what);
    std::uint16_t u16(const char* what);
    std::uint32_t u32(const char* what);
    double f64(const char* what);
    // A host string: u32 1, u16 byte length, the bytes.
    std::string string(const char* what);
    std::string bytes(std::size_t count, const char* what);
    // A record count that the remaining bytes can hold at `minRecordSize` each.
    std::uint32_t count32(const char* what, std::size_t minRecordSize);
    std::uint16_t count16(const char* what, std::size_t minRecordSize);
    void expect16(std::uint16_t value, const char* what);
    void expect32(std::uint32_t value, const char* what);
    void expectEnd();

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    [[noreturn]] void fail(std::size_t at, const std::string& message) const;

private:
    const std::uint8_t* take(std::size_t count, const char* what);
    void checkCount(std::uint64_t count, std::size_t minRecordSize, std::size_t at, const char* what) const;

    std::span<const std::uint8_t> bytes_;
    std::uint16_t type_;
    std::uint32_t id_;
    std::size_t offset_ = 0;
};

std::string hexID(std::uint32_t id);

}  // namespace lintel
