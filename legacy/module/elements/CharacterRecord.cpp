#include "tsmodule/CharacterRecord.h"

#include "RecordFields.h"

#include <limits>

using record_fields::u16;

namespace character_record {

namespace {
// A run at this subscript position is an ordinary subscript, never a drop cap.
constexpr uint16_t kPlainSubscriptPosition = 333;
constexpr uint16_t kFullScriptSize = 1000;
}  // namespace

bool MayBeDropCap(const uint8_t* run, bool japanese) {
    return ((u16(run, kFlags) & kRaised) != 0 || japanese) &&
           u16(run, kSubscriptPosition) != kPlainSubscriptPosition && u16(run, kScriptSize) == kFullScriptSize;
}

bool IsDropCap(const uint8_t* run, const uint8_t* next, bool japanese) {
    return MayBeDropCap(run, japanese) && u16(next, kTypeSize) < u16(run, kTypeSize) &&
           (u16(next, kFlags) & kRaised) == 0;
}

uint16_t DropCapLineCount(const uint8_t* run, bool japanese) {
    const uint16_t leading = u16(run, kLeading);
    // Without leading the quotient has no bound: the cap takes one line.
    if (leading == 0) return 0;
    double lines = double(u16(run, kTypeSize)) / leading * u16(run, kSubscriptPosition) / 1000.0;
    if (!japanese)
        lines += 0.01;
    else if ((u16(run, kFlags) & kRaised) != 0)
        lines += 0.34;
    else
        lines *= 2.005;
    constexpr double kMost = std::numeric_limits<uint16_t>::max();
    return static_cast<uint16_t>(lines < kMost ? lines : kMost);
}

}  // namespace character_record
