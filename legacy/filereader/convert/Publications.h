#pragma once

#include <cstdint>

// Publication records (the root table's, class 24) into the canonical 2474
// bytes. The version-6 English record is taken to the 6.5 English layout first
// and from there on as one of that layout.
void convert7EPublication(const uint8_t* source, uint8_t* destination);  // 2450 bytes
void convert6EPublication(const uint8_t* source, uint8_t* destination);  // 2408 bytes
void convert6JPublication(const uint8_t* source, uint8_t* destination);  // 2432 bytes

// The 6.5 English record (2450 bytes) a canonical one came from: the same
// conversion run backwards. Fields the English record lacks are dropped.
void unconvert7EPublication(const uint8_t* canonical, uint8_t* source);

// The same for the version-6 records: 6E through the 6.5 English layout, 6J
// directly.
void unconvert6EPublication(const uint8_t* canonical, uint8_t* source);
void unconvert6JPublication(const uint8_t* canonical, uint8_t* source);
