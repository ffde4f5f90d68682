#pragma once

#include <cstdint>

// Import-filter data kept for a placed object in its Place Data table, and
// the link options and file type read from it.

inline constexpr uint32_t kLinkRecordSize = 332;
inline constexpr uint32_t kQTLinkDataSize = 26;
inline constexpr uint32_t kPdfLinkDataSize = 12;

// Copies the payload of the link record's Place Data table into `out` when it
// is `expectedLength` bytes long; `bigEndian` tells a block written on the
// other platform. 1 also for an empty table, which copies nothing.
uint16_t GetPlaceData(const uint8_t* linkRecord, uint8_t* out, uint32_t expectedLength, bool& bigEndian);

// The movie or PDF options of the link record `rid`, in host order, in a new
// block of the module's memory (tsmodule::freeBlock); null when it has none.
uint8_t* GetQTLinkData(uint32_t rid);
uint8_t* GetPdfLinkData(uint32_t rid);

// The module's picture format number for a placed picture of `kind`, from its
// Place Data table; 0 when it is not known.
uint32_t GetLinkFileType(uint16_t placeDataTid, uint16_t kind);
