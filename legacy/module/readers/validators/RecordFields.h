/*
 * Reads and writes the fields of a record by byte offset, with the wider ones going through the
 * byteorder functions. No function knows the record's size, so the caller must make sure that the
 * offset plus the field's width fits.
 */
#pragma once

#include "byteorder/LittleEndian.h"

#include <cstdint>

// Little-endian fields of a record held as bytes, at any alignment.
namespace record_fields {

inline uint8_t u8(const uint8_t* record, uint32_t at) { return record[at]; }
inline uint16_t u16(const uint8_t* record, uint32_t at) { return byteorder::loadLE16(record + at); }
// Reinterprets the same 16 bits: 0xFFFF reads as -1.
inline int16_t s16(const uint8_t* record, uint32_t at) { return static_cast<int16_t>(u16(record, at)); }
inline uint32_t u32(const uint8_t* record, uint32_t at) { return byteorder::loadLE32(record + at); }

inline void setU8(uint8_t* record, uint32_t at, uint8_t value) { record[at] = value; }
inline void setU16(uint8_t* record, uint32_t at, uint16_t value) { byteorder::storeLE16(record + at, value); }
// The cast wraps modulo 65536, so -1 is stored as 0xFFFF and s16 gives -1 back.
inline void setS16(uint8_t* record, uint32_t at, int16_t value) {
    setU16(record, at, static_cast<uint16_t>(value));
}
inline void setU32(uint8_t* record, uint32_t at, uint32_t value) { byteorder::storeLE32(record + at, value); }

}  // namespace record_fields
