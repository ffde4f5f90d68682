#pragma once

#include <cstdint>

namespace swf {

class PositionableStream;

// Deflates count x size bytes with the zlib wrapper into `output` and answers the number of
// compressed bytes written, or 0 when zlib fails. At the default level an output under 100 bytes
// is redone stored (level 0) from `retryOffset` of the output, where the first attempt began.
uint32_t DeflateToStream(const uint8_t* data, PositionableStream& output, uint32_t count, uint32_t size,
                         bool useDefaultLevel, int64_t retryOffset);

struct InflateResult {
    uint32_t written = 0;     // bytes placed in the destination
    bool overflowed = false;  // the data inflated to more than the destination holds
};

// Inflates a zlib stream of `length` bytes into `destination`, writing at most `destinationSize`
// bytes; output beyond that is reported and dropped. Stops at the first zlib error.
InflateResult InflateToMemory(const uint8_t* data, uint32_t length, uint8_t* destination,
                              uint32_t destinationSize);

}  // namespace swf
