#include "SpaceAllocator.h"

#include "Result.h"
#include "SpaceFile.h"
#include "TSFileHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace brkfs {
namespace {

// A file kept in memory, so the allocator's arithmetic can be watched alone.
class MemorySpace final : public SpaceFile {
public:
    Result setEndOfFile(uint32_t size) override {
        if (size > limit) return brkvm::VMError::DiskFull;
        bytes.resize(size);
        return FSError::None;
    }
    Result write(uint32_t offset, const void* data, uint16_t size) override {
        if (offset + size > bytes.size()) return brkvm::VMError::SeekPastEnd;
        std::memcpy(bytes.data() + offset, data, size);
        return FSError::None;
    }
    std::vector<ExtentEntry> listOnDisk(const TSFileHeader& header) const {
        std::vector<ExtentEntry> entries(header.extentCount);
        std::memcpy(entries.data(), bytes.data() + header.extentOffset, entries.size() * sizeof(ExtentEntry));
        return entries;
    }

    std::vector<uint8_t> bytes;
    uint32_t limit = 0xFFFFFFFF;
};

struct Fixture : ::testing::Test {
    TSFileHeader header;
    ExtentList extents;
    MemorySpace file;
    SpaceAllocator allocator{header, extents, file};

    void holdVersions(uint16_t versions, uint32_t end) {
        header.versions = versions;
        header.endOfSpace = end;
        file.bytes.resize(end);
    }
    uint32_t allocate(uint32_t size, uint16_t owners) {
        uint32_t offset = 0xDEAD;
        EXPECT_EQ(allocator.allocate(size, owners, offset), FSError::None);
        return offset;
    }
};

bool operator==(const ExtentEntry& a, const ExtentEntry& b) {
    return a.owners == b.owners && a.offset == b.offset && a.length == b.length;
}

using SpaceAllocatorTest = Fixture;

TEST_F(SpaceAllocatorTest, CurrentSetGrowsTheFileInUnitsOf64WithoutEntries) {
    holdVersions(kSession, 0);
    EXPECT_EQ(allocate(154, kSession), 0u);
    EXPECT_EQ(allocate(100, kSession), 192u);
    EXPECT_EQ(allocate(1, kSession), 320u);
    EXPECT_EQ(header.endOfSpace, 384u);
    EXPECT_EQ(file.bytes.size(), 384u);
    EXPECT_TRUE(extents.empty());
}

TEST_F(SpaceAllocatorTest, SessionSpaceBesideSavedVersionIsListedReleasedAndReused) {
    holdVersions(kSession | kSaved, 1024);
    // No free space: the file grows by a whole 4096 unit and the front is taken.
    EXPECT_EQ(allocate(100, kSession), 1024u);
    EXPECT_EQ(header.endOfSpace, 1024u + 4096u);
    ASSERT_EQ(extents.size(), 2u);
    EXPECT_TRUE((extents[0] == ExtentEntry{kSession, 1024, 128}));
    EXPECT_TRUE((extents[1] == ExtentEntry{0, 1152, 3968}));

    EXPECT_EQ(allocate(3968, kSession), 1152u);  // an exact fit changes the owners only
    ASSERT_EQ(extents.size(), 2u);
    EXPECT_EQ(extents[1].owners, kSession);

    // Releasing the session's only claim frees the run and joins its free neighbours.
    EXPECT_EQ(allocator.release(1024, 100, kSession), FSError::None);
    EXPECT_EQ(allocator.release(1152, 3968, kSession), FSError::None);
    ASSERT_EQ(extents.size(), 1u);
    EXPECT_TRUE((extents[0] == ExtentEntry{0, 1024, 4096}));

    EXPECT_EQ(allocate(64, kSession), 1024u);  // reused, no growth
    EXPECT_EQ(header.endOfSpace, 1024u + 4096u);
}

TEST_F(SpaceAllocatorTest, ReleaseTakesOnlyTheGivenOwnersAndIgnoresOtherLengths) {
    holdVersions(kSession | kSaved, 4096);
    // Unlisted space belongs to the current set; releasing the session leaves the saved version's claim.
    EXPECT_EQ(allocator.release(512, 64, kSession), FSError::None);
    ASSERT_EQ(extents.size(), 1u);
    EXPECT_TRUE((extents[0] == ExtentEntry{kSaved, 512, 64}));
    EXPECT_EQ(allocator.release(512, 128, kSaved), FSError::None);  // another length: left alone
    EXPECT_EQ(extents[0].owners, kSaved);
    EXPECT_EQ(allocator.release(520, 64, kSaved), FSError::None);  // inside a run: never split
    EXPECT_EQ(extents.size(), 1u);
    EXPECT_EQ(allocator.release(512, 64, kSaved), FSError::None);
    EXPECT_EQ(extents[0].owners, 0);
}

TEST_F(SpaceAllocatorTest, GrowthFailureMarksTheDiskFullAndKeepsTheEnd) {
    holdVersions(kSession | kSaved, 1024);
    file.limit = 2048;
    uint32_t offset = 0;
    EXPECT_EQ(allocator.allocate(64, kSession, offset), brkvm::VMError::DiskFull);
    EXPECT_EQ(header.endOfSpace, 1024u);
    EXPECT_TRUE(header.state & TSFileHeader::DiskFull);
    EXPECT_TRUE(extents.empty());
}

TEST_F(SpaceAllocatorTest, FullListFallsBackToGrowingForTheCurrentSet) {
    holdVersions(kSession | kSaved, 0);
    std::vector<ExtentEntry> many;
    for (uint32_t i = 0; i < ExtentList::kMaxEntries; ++i) many.push_back(ExtentEntry{kSaved, i * 128, 64});
    ASSERT_TRUE(extents.assign(many.data(), many.size()));
    holdVersions(kSession | kSaved, ExtentList::kMaxEntries * 128);
    const uint32_t end = header.endOfSpace;
    EXPECT_EQ(allocate(10, kSession), end);
    EXPECT_EQ(header.endOfSpace, end + 64);
    EXPECT_EQ(extents.size(), ExtentList::kMaxEntries);
}

TEST_F(SpaceAllocatorTest, SaveLikeChangeFreesOldSpaceAndWritesTheList) {
    holdVersions(kSession | kSaved, 8192);
    ExtentEntry start[] = {
        {kSaved, 1024, 512},    // only the old saved version used it
        {kSession, 1536, 512},  // only the session
        {0, 4096, 1024},        // free
    };
    extents.assign(start, 3);
    // Save: clear saved and committed, keep what the session owns, make it the saved version.
    EXPECT_EQ(allocator.changeVersions(kSaved | kCommitted, kSession, kSaved, false), FSError::None);
    EXPECT_EQ(header.versions, kSession | kSaved);
    // The session's run now belongs to the current set and drops out; the old saved run is
    // free, and the list itself went into the front of it.
    ASSERT_EQ(extents.size(), 2u);
    EXPECT_EQ(header.extentOffset, 1024u);
    EXPECT_TRUE((extents[0] == ExtentEntry{0, 1088, 448}));
    EXPECT_TRUE((extents[1] == ExtentEntry{0, 4096, 1024}));
    const auto onDisk = file.listOnDisk(header);
    ASSERT_EQ(onDisk.size(), extents.size());
    for (size_t i = 0; i < onDisk.size(); ++i) EXPECT_TRUE(onDisk[i] == extents[i]);
    EXPECT_EQ(header.extentCount, extents.size());
}

TEST_F(SpaceAllocatorTest, CloseChangeTrimsTrailingFreeSpace) {
    holdVersions(kSession | kSaved, 8192);
    ExtentEntry start[] = {
        {kSession, 4096, 2048},
        {0, 6144, 2048},
    };
    extents.assign(start, 2);
    EXPECT_EQ(allocator.changeVersions(kSession | kCommitted, 0, 0, true), FSError::None);
    EXPECT_EQ(header.versions, kSaved);
    EXPECT_EQ(header.endOfSpace, 4096u);
    EXPECT_EQ(file.bytes.size(), 4096u);
    EXPECT_TRUE(extents.empty());
    EXPECT_EQ(header.extentCount, 0);
    EXPECT_EQ(header.extentOffset, 0u);
}

}  // namespace
}  // namespace brkfs
