#pragma once

#include <cstdint>
#include <cstdlib>

#include "support/TestDepth.h"

// The bounded rounds a kitchen-sink scan runs under CTest, and the knobs for a
// longer run on demand: `scripts/test --long` runs ten times the rounds,
// TSMOD_SCAN_ROUNDS sets the number of rounds, TSMOD_SCAN_SEED the first seed
// (to replay the seed a failure printed).
namespace kitchen_sink {

inline uint32_t scanSetting(const char* name, uint32_t fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
}

inline uint32_t scanRounds(uint32_t fallback) {
    return scanSetting("TSMOD_SCAN_ROUNDS", testing_support::testDepth(fallback, 10 * fallback));
}
inline uint32_t scanFirstSeed() { return scanSetting("TSMOD_SCAN_SEED", 1); }

}  // namespace kitchen_sink
