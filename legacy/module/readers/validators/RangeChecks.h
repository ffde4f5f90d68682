#pragma once

#include <cstdint>

// A field within [low, high], both included, is kept; any other value becomes
// `fallback`. Each returns true when it set the field.
bool check_u8_range(uint8_t* record, uint32_t offset, uint8_t low, uint8_t high, uint8_t fallback);
bool check_u16_range(uint8_t* record, uint32_t offset, uint16_t low, uint16_t high, uint16_t fallback);
bool check_u32_range(uint8_t* record, uint32_t offset, uint32_t low, uint32_t high, uint32_t fallback);
bool check_s16_range(uint8_t* record, uint32_t offset, int16_t low, int16_t high, int16_t fallback);
