/*
 * Checks the application blocks that the two generators hand out through a shared, counted holder.
 * A typical test builds a generator from an edition number and procedure addresses, takes a
 * reference with GetAppID, and inspects the block behind it by field, by byte offset, or against
 * the tables of expected class descriptors. Those tables list the English edition in full and the
 * Japanese one as changes to it. The last test follows the holder's count down to the final
 * release.
 */
#include "TS6AppIDGen.h"
#include "TS7AppIDGen.h"
#include "TSAppIDHolder.h"
#include "brkfs/ClassDescriptor.h"
#include "brkfs/TSAppID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using brkfs::ClassDescriptor;

uint16_t FSAPI poolCopy(_FILESPEC*, _FILESPEC*) { return 0; }
uint16_t FSAPI byteOrder(uint32_t, void*, uint32_t, uint32_t) { return 0; }

uint32_t address(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// The first entry of this array describes class 4, so class c is at index c - 4.
const ClassDescriptor* descriptors(const TSAppID& block) {
    return reinterpret_cast<const ClassDescriptor*>(static_cast<uintptr_t>(block.descriptors));
}

// Record size, largest chunk, fill threshold and flags of classes 4 to 52, as the
// two editions store them (English: classes 4 to 50).
struct Expected {
    uint16_t flags, size, chunk, fill;
};
// A row's position is its class minus 4: the 2450-byte record at index 20 is class 24. A row added
// or dropped in the middle would shift every class after it.
const Expected kEnglish[] = {
    {0x0B, 104, 76, 19},   {0x0B, 472, 10, 3},    {0x0B, 22, 363, 90},   {0x0B, 52, 153, 38},
    {0x02, 1, 8000, 2000}, {0x0A, 16, 500, 125},  {0x0A, 1, 8000, 2000}, {0x0A, 80, 100, 25},
    {0x0A, 164, 48, 12},   {0x0A, 1, 8000, 2000}, {0x06, 1, 49152, 1},   {0x06, 1, 16384, 1},
    {0x0B, 332, 24, 6},    {0x0A, 4, 2000, 500},  {0x0A, 294, 27, 6},    {0x0A, 94, 85, 21},
    {0x0B, 334, 23, 5},    {0x0A, 210, 38, 9},    {0x03, 278, 26, 6},    {0x02, 38, 210, 52},
    {0x0A, 2450, 3, 0},    {0x0B, 258, 31, 7},    {0x0B, 36, 222, 55},   {0x0B, 24, 333, 83},
    {0x0A, 30, 266, 66},   {0x02, 1, 16384, 1},   {0x0A, 294, 27, 6},    {0x0B, 62, 129, 32},
    {0x0B, 14, 571, 142},  {0x0B, 28, 285, 71},   {0x02, 26, 307, 76},   {0x02, 20, 400, 100},
    {0x02, 1, 61440, 1},   {0x0B, 562, 14, 3},    {0x02, 310, 25, 6},    {0x0A, 22, 363, 90},
    {0x0B, 26, 307, 76},   {0x0A, 1, 61440, 1},   {0x0B, 162, 49, 12},   {0x02, 1, 8000, 2000},
    {0x0B, 31, 258, 64},   {0x0A, 524, 15, 3},    {0x06, 1, 16384, 1},   {0x0B, 508, 10, 3},
    {0x0B, 64, 125, 31},   {0x0B, 46, 173, 43},   {0x02, 1, 8000, 2000},
};
// Where the Japanese edition differs from the English one.
struct JapaneseChange {
    unsigned tableClass;
    Expected value;
};
// The entries up to class 50 replace English rows, while 51 and 52 have none to replace and need a
// longer list.
const JapaneseChange kJapanese[] = {
    {11, {0x0A, 92, 86, 21}},  {20, {0x0B, 354, 22, 5}},  {22, {0x03, 298, 26, 6}},
    {24, {0x0A, 2474, 3, 0}},  {26, {0x0B, 40, 200, 50}}, {28, {0x0A, 38, 210, 52}},
    {50, {0x0A, 64, 125, 31}}, {51, {0x0A, 72, 111, 27}}, {52, {0x0A, 34, 235, 58}},
};

void expectDescriptors(const TSAppID& block, const std::vector<Expected>& expected) {
    ASSERT_EQ(block.classCount, expected.size());
    ASSERT_NE(block.descriptors, 0u);
    const ClassDescriptor* array = descriptors(block);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "class " << i + 4);
        EXPECT_EQ(array[i].flags, expected[i].flags);
        EXPECT_EQ(array[i].memoryShift, 5);
        EXPECT_EQ(array[i].chunkShift, 8);
        EXPECT_EQ(array[i].recordSize, expected[i].size);
        EXPECT_EQ(array[i].maxRecords, expected[i].chunk);
        EXPECT_EQ(array[i].fillThreshold, expected[i].fill);
        EXPECT_EQ(array[i].nextRID, 0u);
    }
}

// Gives back its reference when the scope ends, also when a failed ASSERT leaves the test early.
// It may still be null then, which ReleaseAppID accepts.
struct Holder {
    TSAppIDHolder* reference = nullptr;
    ~Holder() { ReleaseAppID(reference); }
};

TEST(AppIDGen, BlockAndHolderSizesArePinned) {
    EXPECT_EQ(sizeof(TSAppID), 324u);
    EXPECT_EQ(sizeof(_FILESPEC), 292u);
    EXPECT_EQ(sizeof(TSAppIDHolder), 12u);
}

TEST(AppIDGen, TS7EditionsCarryTheirDescriptorTables) {
    std::vector<Expected> english(std::begin(kEnglish), std::end(kEnglish));
    std::vector<Expected> japanese = english;
    // The 47 English rows must grow to 49 first: class 52 is written at index 48, which would
    // otherwise lie past the end.
    japanese.resize(49);
    for (const JapaneseChange& change : kJapanese) japanese[change.tableClass - 4] = change.value;

    for (uint32_t edition : {0u, 1u}) {
        SCOPED_TRACE(edition ? "Japanese" : "English");
        TS7AppIDGen generator(edition, poolCopy, nullptr, nullptr);
        Holder holder;
        generator.GetAppID(holder.reference);
        ASSERT_NE(holder.reference, nullptr);
        const TSAppID& block = *holder.reference->block;
        EXPECT_EQ(block.signature, 0x5453);
        // The Japanese edition sets the top bit of the same version: 0x0632 | 0x8000 = 0x8632.
        EXPECT_EQ(block.appVersion, edition ? 0x8632 : 0x0632);
        EXPECT_EQ(block.memoryBudget, 0x10000u);
        expectDescriptors(block, edition ? japanese : english);
        EXPECT_EQ(std::memcmp(block.workingCopy.typeCode, "Q65\0", 4), 0);
    }
}

TEST(AppIDGen, TS6BlockHasNoDescriptors) {
    for (uint32_t edition : {0u, 1u}) {
        TS6AppIDGen generator(edition, poolCopy, byteOrder, nullptr);
        Holder holder;
        generator.GetAppID(holder.reference);
        const TSAppID& block = *holder.reference->block;
        EXPECT_EQ(block.appVersion, edition ? 0x8600 : 0x0600);
        EXPECT_EQ(block.classCount, 0);
        EXPECT_EQ(block.descriptors, 0u);
        EXPECT_EQ(std::memcmp(block.workingCopy.typeCode, "TS6\0", 4), 0);
    }
}

// The procedures, flags and working-copy record every reader's block carries,
// checked by offset, the way the storage library reads them.
TEST(AppIDGen, ProceduresFlagsAndWorkingCopyRecord) {
    TS7AppIDGen generator(0, poolCopy, byteOrder, nullptr);
    Holder holder;
    generator.GetAppID(holder.reference);
    // The fields at 10 and 14 are not aligned to 4 bytes, so the block is copied out and each
    // value assembled with memcpy instead of read through a cast pointer.
    uint8_t bytes[sizeof(TSAppID)];
    std::memcpy(bytes, holder.reference->block, sizeof bytes);
    auto u32At = [&](size_t offset) {
        uint32_t value;
        std::memcpy(&value, bytes + offset, 4);
        return value;
    };
    // The whole flag byte is compared: passing a byte-order procedure as well sets no further
    // flag.
    EXPECT_EQ(bytes[4], TSAppID::HasPoolCopy);
    EXPECT_EQ(u32At(10), 0u);
    EXPECT_EQ(u32At(14), address(reinterpret_cast<const void*>(&byteOrder)));
    EXPECT_EQ(u32At(320), address(reinterpret_cast<const void*>(&poolCopy)));
    for (size_t i = 18; i < 24; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // A 16-bit -98 is 0xFF9E, stored low byte first across offsets 28 and 29.
    EXPECT_EQ(bytes[28], 0x9E);  // file-system type -98
    EXPECT_EQ(bytes[29], 0xFF);
    const _FILESPEC& spec = holder.reference->block->workingCopy;
    EXPECT_EQ(spec.path[0], '\0');
    EXPECT_TRUE(spec.flags & FS_FLAG_NO_NAME);

    // Without a pool procedure the flag must be clear too, or the block would announce a procedure
    // whose address is 0.
    TS6AppIDGen withoutPool(0, nullptr, nullptr, nullptr);
    Holder other;
    withoutPool.GetAppID(other.reference);
    EXPECT_EQ(other.reference->block->flags, 0);
    EXPECT_EQ(other.reference->block->poolCopy, 0u);
    EXPECT_EQ(other.reference->block->byteOrder, 0u);
}

TEST(AppIDGen, HolderLivesUntilTheLastReferenceGoes) {
    auto generator = std::make_unique<TS7AppIDGen>(1, poolCopy, nullptr, nullptr);
    TSAppIDHolder* first = nullptr;
    TSAppIDHolder* second = nullptr;
    generator->GetAppID(first);
    generator->GetAppID(second);
    ASSERT_EQ(first, second);
    // Both calls answer the same holder: one reference is the generator's own and two are the
    // callers'.
    EXPECT_EQ(first->count, 3u);
    const TSAppID* block = first->block;

    // Destroying the generator gives back one reference, 3 to 2, and the block must stay at its
    // address for the callers that remain.
    generator.reset();
    EXPECT_EQ(second->count, 2u);
    EXPECT_EQ(second->block, block);
    EXPECT_EQ(second->block->classCount, TS7AppIDGen::kJapaneseClasses);

    ReleaseAppID(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second->count, 1u);
    // This was the last reference; only the cleared pointer may be looked at from here on.
    ReleaseAppID(second);
    EXPECT_EQ(second, nullptr);

    TSAppIDHolder* none = nullptr;
    ReleaseAppID(none);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
