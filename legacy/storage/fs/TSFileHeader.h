#pragma once

#include "IndexRecord.h"
#include "brkfs/OpenFile.h"

#include <cstddef>
#include <cstdint>

namespace brkfs {

// Owner bits of file space, used alike in the extent list and in the header's
// version flags (which name the versions the file holds now).
enum VersionBits : uint16_t {
    kSession = 0x0001,
    kCommitted = 0x0002,
    kSaved = 0x0004,
    // Of no use to this library; converting a file of the other byte order clears it.
    kClearedOnConversion = 0x0008,
};

#pragma pack(push, 1)

// The first 154 bytes of a storage file. An open file keeps it as the front of
// its context, so the run-time fields are overwritten in memory and whatever
// they held at the last write lands on disk, where nobody reads it.
struct TSFileHeader {
    enum StateFlags : uint16_t {
        ClosedCleanly = 0x0001,
        Changed = 0x0002,
        DiskFull = 0x0004,
        PageChanged = 0x0020,
        FatalRead = 0x0040,
    };
    // Bits cleared when the header is written at open.
    static constexpr uint16_t kOpenClearedState =
        ClosedCleanly | Changed | DiskFull | PageChanged | FatalRead;

    static constexpr uint16_t kNativeMark = 0x99FF;
    static constexpr uint16_t kSwappedMark = 0xFF99;
    static constexpr uint16_t kFormat = 0x0209;
    static constexpr uint16_t kConvertedFormat = 0x0201;
    static constexpr uint16_t kSignature = 0x5453;
    static constexpr uint16_t kAllocationShift = 6;
    static constexpr uint16_t kGrowthShift = 12;
    static constexpr uint16_t kLargestChunk = 0xF000;

    uint8_t reserved0[4] = {};
    uint16_t lastError = 0;       // run time
    uint16_t mark = kNativeMark;  // also the context's check word
    uint16_t state = 0;
    uint16_t format = kFormat;
    uint16_t allocationShift = kAllocationShift;
    uint16_t growthShift = kGrowthShift;
    uint16_t versions = 0;  // VersionBits
    uint32_t fileSpec = 0;  // run time: address of the _FILESPEC
    uint32_t endOfSpace = 0;
    uint32_t endAtSave = 0;
    uint32_t endAtCommit = 0;
    uint32_t reserved34 = 0;
    uint8_t swapArgument = 1;
    uint8_t reserved39[3] = {};
    uint8_t classCount = 0;
    uint8_t reserved43 = 0;
    IndexRecord savedRoot;
    IndexRecord committedRoot;
    IndexRecord activeRoot;  // run time
    uint8_t reserved74[10] = {};
    uint16_t largestChunk = kLargestChunk;
    uint32_t classTableOffset = 0;
    uint16_t rootTID = 0xFFFF;
    uint16_t reserved92 = 0;
    uint32_t recordedTime = 0;  // DOS date high, time low
    uint16_t reserved98[2] = {};
    uint16_t extentCount = 0;
    uint32_t extentOffset = 0;
    uint16_t signature = kSignature;
    uint16_t appVersion = 0;
    uint8_t runtime112[42] = {};  // cache and extent-list state while open
};

#pragma pack(pop)

static_assert(sizeof(TSFileHeader) == 154);
static_assert(offsetof(TSFileHeader, lastError) == 4);
static_assert(offsetof(TSFileHeader, mark) == 6);
static_assert(offsetof(TSFileHeader, state) == 8);
static_assert(offsetof(TSFileHeader, format) == 10);
static_assert(offsetof(TSFileHeader, allocationShift) == 12);
static_assert(offsetof(TSFileHeader, growthShift) == 14);
static_assert(offsetof(TSFileHeader, versions) == 16);
static_assert(offsetof(TSFileHeader, fileSpec) == kOpenFileSpecOffset);
static_assert(offsetof(TSFileHeader, endOfSpace) == 22);
static_assert(offsetof(TSFileHeader, endAtSave) == 26);
static_assert(offsetof(TSFileHeader, endAtCommit) == 30);
static_assert(offsetof(TSFileHeader, swapArgument) == 38);
static_assert(offsetof(TSFileHeader, classCount) == 42);
static_assert(offsetof(TSFileHeader, savedRoot) == 44);
static_assert(offsetof(TSFileHeader, committedRoot) == 54);
static_assert(offsetof(TSFileHeader, activeRoot) == 64);
static_assert(offsetof(TSFileHeader, largestChunk) == 84);
static_assert(offsetof(TSFileHeader, classTableOffset) == 86);
static_assert(offsetof(TSFileHeader, rootTID) == 90);
static_assert(offsetof(TSFileHeader, recordedTime) == 94);
static_assert(offsetof(TSFileHeader, reserved98) == 98);
static_assert(offsetof(TSFileHeader, extentCount) == 102);
static_assert(offsetof(TSFileHeader, extentOffset) == 104);
static_assert(offsetof(TSFileHeader, signature) == 108);
static_assert(offsetof(TSFileHeader, appVersion) == 110);
static_assert(offsetof(TSFileHeader, runtime112) == 112);

}  // namespace brkfs
