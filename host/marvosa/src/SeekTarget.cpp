/*
 * Works out the new position for a stream seek from its origin and signed offset, without moving
 * anything itself.
 */
#include "SeekTarget.h"

#include "ContractNotes.h"
#include "marvosa/MVXferBytes.h"

#include <string>

std::optional<uint32_t> marvosa::seekTarget(uint32_t current, uint32_t size, int32_t offset, int32_t origin) {
    int64_t base = 0;
    switch (origin) {
    case MVSeekFromStart:
        base = 0;
        break;
    case MVSeekFromCurrent:
        base = current;
        break;
    case MVSeekFromEnd:
        base = size;
        break;
    default:
        noteContract("seek with origin " + std::to_string(origin));
        return std::nullopt;
    }
    // Summed in 64 bits so overflow shows: 10 with offset -11 gives -1 and is refused instead of
    // wrapping.
    const int64_t target = base + offset;
    if (target < 0 || target > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(target);
}
