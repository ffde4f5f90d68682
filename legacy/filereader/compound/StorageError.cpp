#include "tscompound/ObjectPool.h"

#include <iterator>

namespace {

struct StorageStatus {
    uint32_t status;
    uint16_t code;
};

constexpr StorageStatus kStorageStatuses[] = {
    {0x80030002, 0x0002},  // element not found
    {0x80030004, 0x0004},  // too many open files
    {0x80030005, 0x1C53},  // access denied
    {0x80030008, 0x4001},  // not enough memory
    {0x80030019, 0x1C51},  // seek error
    {0x80030050, 0x1C45},  // element already exists
    {0x80030070, 0x0063},  // medium full
    {0x80030100, 0x1C54},  // in use
};

// Bits 29 (customer) and 30 (severity's low bit) do not change what a status means.
constexpr uint32_t kIgnoredBits = (1u << 29) | (1u << 30);

}  // namespace

uint16_t StorageErrorFromHResult(uint32_t status) {
    const uint32_t reduced = status & ~kIgnoredBits;
    for (const StorageStatus& entry : kStorageStatuses)
        if (entry.status == reduced) return entry.code;
    return 0xFFFF;
}
