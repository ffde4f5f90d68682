#pragma once

#include <cstdint>

// The longest run a u16 run length holds.
inline constexpr uint32_t kLongestRun = 0xFFFF;

// The runs a text of `length` characters needs at the least: one per
// kLongestRun characters begun, and at least one.
uint32_t runs_needed(uint32_t length);

// One run of a table whose runs must cover `expected` characters, `covered`
// of them by the runs before it, with `following` runs after it: a run past
// the text is emptied, one passing it is shortened to end there, and a short
// one that too few runs follow takes what it can.
struct RunStep {
    uint16_t length;
    uint32_t covered;
};
RunStep next_run_length(uint32_t expected, uint32_t covered, uint16_t run, uint32_t following);
