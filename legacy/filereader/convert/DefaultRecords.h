#pragma once

#include <cstdint>

// The records conversions start from: every byte a conversion does not take
// from the source keeps its value here.
inline constexpr uint16_t kCanonicalPublicationSize = 2474;
inline constexpr uint16_t k7EPublicationSize = 2450;
inline constexpr uint16_t kTSRKSize = 294;

void writeCanonicalPublicationDefault(uint8_t* record);
void write7EPublicationDefault(uint8_t* record);

// The TSRK record whose embedded drawing object does not carry over; the
// version-6 Japanese edition's differs from the English one's.
void writeTSRKDefault(uint8_t* record, bool japanese);
