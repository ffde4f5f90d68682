#pragma once

#include "tsmodule/FSINTF.h"

#include <cstdint>
#include <vector>

namespace support_testing {

// What random reads pick from; each list also gets a random value of its own.
struct ScanChoices {
    std::vector<uint16_t> tids;
    std::vector<uint32_t> rids;
    std::vector<uint32_t> rixs;
    std::vector<uint32_t> counts;
};

struct ScanTally {
    uint32_t succeeded = 0;
    uint32_t refused = 0;
};

// `calls` random GetRecord, GetRecords, TranslateID and GetNumRecords calls
// on the opened document, each buffer freed as it comes.
ScanTally scanFileInterface(FSINTF& file, const ScanChoices& choices, uint32_t calls, uint32_t seed);

}  // namespace support_testing
