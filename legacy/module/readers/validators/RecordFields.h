#pragma once

#include <cstdint>

// Little-endian fields of a record held as bytes, at any alignment.
namespace record_fields {

inline uint8_t u8(const uint8_t* record, uint32_t at) { return record[at]; }
inline uint16_t u16(const uint8_t* record, uint32_t at) {
    return static_cast<uint16_t>(record[at] | record[at + 1] << 8);
}
inline int16_t s16(const uint8_t* record, uint32_t at) { return static_cast<int16_t>(u16(record, at)); }
inline uint32_t u32(const uint8_t* record, uint32_t at) {
    return uint32_t{u16(record, at)} | uint32_t{u16(record, at + 2)} << 16;
}

inline void setU8(uint8_t* record, uint32_t at, uint8_t value) { record[at] = value; }
inline void setU16(uint8_t* record, uint32_t at, uint16_t value) {
    record[at] = static_cast<uint8_t>(value);
    record[at + 1] = static_cast<uint8_t>(value >> 8);
}
inline void setS16(uint8_t* record, uint32_t at, int16_t value) {
    setU16(record, at, static_cast<uint16_t>(value));
}
inline void setU32(uint8_t* record, uint32_t at, uint32_t value) {
    setU16(record, at, static_cast<uint16_t>(value));
    setU16(record, at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace record_fields
