#pragma once

#include "brkvm/FileSpec.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// What an application tells the storage library about itself before opening a
// file: the signature and version the file must carry, its table classes, the
// procedures the library calls back and the record its working copies are made
// from. Procedure and array addresses are 32-bit, as on the platform.
struct TSAppID {
    enum Flags : uint8_t {
        HasUpgrade = 0x01,
        HasPoolCopy = 0x02,
    };

    uint16_t signature = 0;   // 0 accepts any
    uint16_t appVersion = 0;  // high byte the major version
    uint8_t flags = 0;
    uint8_t classCount = 0;    // application classes, from class 4 on
    uint32_t descriptors = 0;  // address of classCount 14-byte descriptors
    uint32_t upgrade = 0;      // FSUpgradeProc
    uint32_t byteOrder = 0;    // FSByteOrderProc
    uint8_t reserved18[6] = {};
    uint32_t memoryBudget = 0;   // bytes for the chunk cache
    _FILESPEC workingCopy = {};  // working copies and new files are made from it
    uint32_t poolCopy = 0;       // FSPoolCopyProc
};

#pragma pack(pop)

static_assert(sizeof(TSAppID) == 324);
static_assert(offsetof(TSAppID, appVersion) == 2);
static_assert(offsetof(TSAppID, flags) == 4);
static_assert(offsetof(TSAppID, classCount) == 5);
static_assert(offsetof(TSAppID, descriptors) == 6);
static_assert(offsetof(TSAppID, upgrade) == 10);
static_assert(offsetof(TSAppID, byteOrder) == 14);
static_assert(offsetof(TSAppID, reserved18) == 18);
static_assert(offsetof(TSAppID, memoryBudget) == 24);
static_assert(offsetof(TSAppID, workingCopy) == 28);
static_assert(offsetof(TSAppID, poolCopy) == 320);
static_assert(sizeof(void*) == 4, "the block stores addresses in 32 bits");
