#pragma once

#include <stdint.h>

namespace tscompound {

// Results of the compound-file procedures.
enum class CompoundError : uint16_t {
    None = 0,
    SeekFailed = 0x4011,  // also a read that ends before the count asked for
    NotCompound = 0x4012,
    CreateFailed = 0x4013,
    OpenFailed = 0x4014,
    BadMode = 0x4015,
    Other = 0xFFFF,  // the stream is not open, a call failed, or a path does not fit
};

constexpr uint16_t toCode(CompoundError error) { return static_cast<uint16_t>(error); }

const char* compoundErrorText(CompoundError error);

}  // namespace tscompound
