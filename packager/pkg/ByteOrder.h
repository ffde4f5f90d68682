#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pkg::zip {

// Little-endian field access for the packed zip records.
inline uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Load32(const uint8_t* p) {
    return static_cast<uint32_t>(Load16(p)) | (static_cast<uint32_t>(Load16(p + 2)) << 16);
}
inline uint64_t Load64(const uint8_t* p) {
    return static_cast<uint64_t>(Load32(p)) | (static_cast<uint64_t>(Load32(p + 4)) << 32);
}

inline void Store16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void Store32(uint8_t* p, uint32_t v) {
    Store16(p, static_cast<uint16_t>(v));
    Store16(p + 2, static_cast<uint16_t>(v >> 16));
}
inline void Store64(uint8_t* p, uint64_t v) {
    Store32(p, static_cast<uint32_t>(v));
    Store32(p + 4, static_cast<uint32_t>(v >> 32));
}

// A 64-bit value that a record keeps in a 32-bit field (the classic sizes beside their Zip64 form):
// read it widens, written it keeps the low half.
struct As32 {
    uint64_t& value;
};

// Walks a fixed record field by field, so each record states its layout once for both directions.
// Byte arrays (tags, Mac type and creator) are copied as they stand.
class FieldReader {
public:
    explicit FieldReader(const uint8_t* data) : p_(data) {}
    void operator()(uint16_t& v) {
        v = Load16(p_);
        p_ += 2;
    }
    void operator()(uint32_t& v) {
        v = Load32(p_);
        p_ += 4;
    }
    void operator()(uint64_t& v) {
        v = Load64(p_);
        p_ += 8;
    }
    void operator()(As32 v) {
        v.value = Load32(p_);
        p_ += 4;
    }
    template <size_t N>
    void operator()(std::array<uint8_t, N>& v) {
        std::memcpy(v.data(), p_, N);
        p_ += N;
    }
    size_t Consumed(const uint8_t* start) const { return static_cast<size_t>(p_ - start); }

private:
    const uint8_t* p_;
};

class FieldWriter {
public:
    explicit FieldWriter(uint8_t* data) : p_(data) {}
    void operator()(const uint16_t& v) {
        Store16(p_, v);
        p_ += 2;
    }
    void operator()(const uint32_t& v) {
        Store32(p_, v);
        p_ += 4;
    }
    void operator()(const uint64_t& v) {
        Store64(p_, v);
        p_ += 8;
    }
    void operator()(As32 v) {
        Store32(p_, static_cast<uint32_t>(v.value));
        p_ += 4;
    }
    template <size_t N>
    void operator()(const std::array<uint8_t, N>& v) {
        std::memcpy(p_, v.data(), N);
        p_ += N;
    }

private:
    uint8_t* p_;
};

}  // namespace pkg::zip
