#pragma once

#include "byteorder/LittleEndian.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pkg::zip {

// Little-endian field access for the packed zip records.
using byteorder::loadLE16;
using byteorder::loadLE32;
using byteorder::loadLE64;
using byteorder::storeLE16;
using byteorder::storeLE32;
using byteorder::storeLE64;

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
        v = loadLE16(p_);
        p_ += 2;
    }
    void operator()(uint32_t& v) {
        v = loadLE32(p_);
        p_ += 4;
    }
    void operator()(uint64_t& v) {
        v = loadLE64(p_);
        p_ += 8;
    }
    void operator()(As32 v) {
        v.value = loadLE32(p_);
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
        storeLE16(p_, v);
        p_ += 2;
    }
    void operator()(const uint32_t& v) {
        storeLE32(p_, v);
        p_ += 4;
    }
    void operator()(const uint64_t& v) {
        storeLE64(p_, v);
        p_ += 8;
    }
    void operator()(As32 v) {
        storeLE32(p_, static_cast<uint32_t>(v.value));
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
