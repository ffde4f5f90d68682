/*
 * Keeps one field of a record within bounds, through a single template that the four public checks
 * fill in with the accessors of their width and sign. The field is read once and written only when
 * it lies outside the bounds.
 */
#include "RangeChecks.h"

#include "RecordFields.h"

namespace {

// Bounds and fallback share the type Value with the field, so the comparison is made in the
// field's own width and sign.
template <typename Value, typename Get, typename Set>
bool checkRange(uint8_t* record, uint32_t offset, Value low, Value high, Value fallback, Get get, Set set) {
    const Value value = get(record, offset);
    // The fallback is not compared with the bounds. One outside them would be written, and
    // reported as a change, on each later validation too.
    if (value >= low && value <= high) return false;
    set(record, offset, fallback);
    return true;
}

}  // namespace

bool check_u8_range(uint8_t* record, uint32_t offset, uint8_t low, uint8_t high, uint8_t fallback) {
    return checkRange(record, offset, low, high, fallback, record_fields::u8, record_fields::setU8);
}

bool check_u16_range(uint8_t* record, uint32_t offset, uint16_t low, uint16_t high, uint16_t fallback) {
    return checkRange(record, offset, low, high, fallback, record_fields::u16, record_fields::setU16);
}

bool check_u32_range(uint8_t* record, uint32_t offset, uint32_t low, uint32_t high, uint32_t fallback) {
    return checkRange(record, offset, low, high, fallback, record_fields::u32, record_fields::setU32);
}

// The signed accessors matter: bytes FF FF are -1 here and fall below a low of 0, where the u16
// check would see 65535.
bool check_s16_range(uint8_t* record, uint32_t offset, int16_t low, int16_t high, int16_t fallback) {
    return checkRange(record, offset, low, high, fallback, record_fields::s16, record_fields::setS16);
}
