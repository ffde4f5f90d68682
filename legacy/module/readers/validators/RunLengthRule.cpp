/*
 * Decides run lengths by arithmetic alone and keeps no state: the caller passes the `covered` of
 * one step into the next, in table order.
 */
#include "RunLengthRule.h"

#include <algorithm>

// Rounds the division up by testing the remainder, which cannot overflow as adding before dividing
// could: 70000 gives 1 + 1 = 2.
uint32_t runs_needed(uint32_t length) {
    return std::max<uint32_t>(1, length / kLongestRun + (length % kLongestRun != 0));
}

RunStep next_run_length(uint32_t expected, uint32_t covered, uint16_t run, uint32_t following) {
    if (covered >= expected) return {0, covered};
    const uint32_t rest = expected - covered;
    // The rest is smaller than a u16 here, so the cast loses nothing.
    if (run > rest) return {static_cast<uint16_t>(rest), expected};
    // The runs needed are counted for the whole text, not the rest. For 70000, a run of 100 with
    // two runs after it is kept; with one after it, it grows to 65535. The last run has none after
    // it and so takes what it can.
    if (run < rest && following < runs_needed(expected)) {
        const uint32_t taken = std::min(rest, kLongestRun);
        return {static_cast<uint16_t>(taken), covered + taken};
    }
    return {run, covered + run};
}
