#pragma once

#include <cstdint>

// The one area every converting read of the process reads its source records
// into. It is allocated on first use, never grown, and freed when the library
// is unloaded; converting reads must therefore not run on two threads at once.
class ConversionScratch {
public:
    static constexpr uint32_t kSize = 65536;

    // The start of the area, whatever room is asked for; null only when it
    // cannot be allocated.
    static uint8_t* room();
};
