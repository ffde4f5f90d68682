/*
 * Tests the shared support object and the file interface it holds. The lifetime tests cover the
 * counted acquire and release, the starting values, the first-value latch and what Close resets.
 * The file interface tests open in-memory readers through a SupportScope and check addressing,
 * limits and error answers. In those tables RIDs count from 1 and RIXs from 0, and a record's
 * first byte equals its RID, which is how a test tells which record it was given.
 */
#include "tsmodule/TS65Support.h"

#include "marvosa/inspect/MVHost.h"
#include "testing/RecoveryTesting.h"
#include "testing/SupportTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;
using recovery_testing::tableOf;
using support_testing::SupportScope;
using support_testing::VersionedReader;

std::vector<uint8_t> publicationBytes(uint8_t fill) {
    return std::vector<uint8_t>(TS65Support::kPublicationRecordSize, fill);
}

bool allZero(const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

TEST(SupportLifetime, CountedUsersShareOneObjectAndTheLastEndsIt) {
    // Counted before the first acquire, so an equal count after the last release shows that the
    // object gave back what it allocated.
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    TS65Support* first = AcquireTS65Support();
    TS65Support* second = AcquireTS65Support();
    EXPECT_EQ(first, second);
    first->SetPublicationRecord(publicationBytes(7).data());
    first->SetSpecialIdentifier(0, 42);

    ReleaseTS65Support();
    // Both bytes are 7, so the word reads the same in either byte order.
    EXPECT_EQ(first->GetPublicationWord(0), 0x0707);  // still alive
    ReleaseTS65Support();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);

    TS65Support* fresh = AcquireTS65Support();
    EXPECT_TRUE(allZero(fresh->GetPublicationRecord(), TS65Support::kPublicationRecordSize));
    EXPECT_EQ(fresh->GetSpecialIdentifier(0), TS65Support::kNoIdentifier);
    EXPECT_EQ(fresh->IsInitialized(), 1);
    // The acquire has already run Init, so a second call must raise.
    EXPECT_THROW(fresh->Init(), FailedAssertion);
    ReleaseTS65Support();
}

TEST(SupportLifetime, MembersStartAtTheirInitialValues) {
    SupportScope scope;
    TS65Support& support = scope.support();
    EXPECT_EQ(support.GetDocumentWordA(), 0u);
    EXPECT_EQ(support.GetDocumentWordB(), 2u);
    EXPECT_EQ(support.GetTOCStyleIdentifier(), TS65Support::kNoIdentifier);
    EXPECT_EQ(support.GetJapaneseFlag(), 0);
    EXPECT_EQ(support.GetInputStream(), nullptr);
    EXPECT_EQ(support.GetSizePreferenceFlag(), nullptr);
    EXPECT_NE(support.GetFSInterfaceToTS65File(), nullptr);
    EXPECT_EQ(*support.ArmFirstValue(), TS65Support::kNoIdentifier);
}

TEST(SupportLifetime, TheFirstValueAfterArmingIsTheOneKept) {
    SupportScope scope;
    uint32_t* value = scope.support().ArmFirstValue();
    // The latch reads 0 once 5 is taken, which is why the 6 that follows is ignored.
    EXPECT_EQ(*scope.support().TakeFirstValue(5), 0);
    scope.support().TakeFirstValue(6);
    EXPECT_EQ(*value, 5u);
    // The pointer from the first arming is read again below, so arming must keep using the same
    // slot.
    scope.support().ArmFirstValue();
    scope.support().TakeFirstValue(7);
    EXPECT_EQ(*value, 7u);
}

TEST(SupportLifetime, CloseEndsTheDocumentAndEverythingItSet) {
    SupportScope scope;
    auto* reader = new MemoryTSReader({tableOf(24, 16, 2)});
    // Fetched before the reader is handed over, because the counts are read after Close has ended
    // the document.
    const auto calls = reader->calls();
    ASSERT_EQ(scope.open(reader), 0);
    TS65Support& support = scope.support();
    support.SetPublicationRecord(publicationBytes(1).data());
    for (uint32_t i = 0; i < TS65Support::kSpecialIdentifierCount; ++i)
        support.SetSpecialIdentifier(i, 100 + i);
    support.SetTOCStyleIdentifier(9);
    // This uses up the latch, so the 4 offered after Close can only be taken if Close armed it
    // again.
    support.TakeFirstValue(3);

    support.Close();

    EXPECT_EQ(calls->of(MemoryTSReader::Call::Close), 1u);
    EXPECT_TRUE(allZero(support.GetPublicationRecord(), TS65Support::kPublicationRecordSize));
    for (uint32_t i = 0; i < TS65Support::kSpecialIdentifierCount; ++i)
        EXPECT_EQ(support.GetSpecialIdentifier(i), TS65Support::kNoIdentifier);
    EXPECT_EQ(support.GetTOCStyleIdentifier(), TS65Support::kNoIdentifier);
    EXPECT_EQ(*support.TakeFirstValue(4), 0);  // armed again, so 4 is taken
    EXPECT_EQ(*support.ArmFirstValue(), 4u);
    // The interface object outlives Close but has no document open, so asking about one fails its
    // assertion.
    EXPECT_THROW(support.GetFSInterfaceToTS65File()->IsOutOfProcess(), FailedAssertion);
}

TEST(FileInterface, OpenSetsTheJapaneseFlagFromTheFormatVersion) {
    // The versions come in pairs that differ only in the top bit, such as 0x8632 and 0x0632, and
    // the flag follows that bit.
    const struct {
        uint16_t version;
        uint16_t japanese;
    } kCases[] = {{0x8632, 1}, {0x8600, 1}, {0x0632, 0}, {0x0600, 0}};
    for (const auto& c : kCases) {
        SupportScope scope;
        // The flag is preset to the opposite of the expected value, so a pass shows that opening
        // the document wrote it.
        scope.support().SetJapaneseFlag(1 - c.japanese);
        ASSERT_EQ(scope.open(new VersionedReader({tableOf(24, 16, 1)}, c.version)), 0);
        EXPECT_EQ(scope.support().GetJapaneseFlag(), c.japanese) << std::hex << c.version;
        EXPECT_EQ(scope.file().IsOutOfProcess(), 0);
    }
}

TEST(FileInterface, ADocumentWithoutAReaderAnswersAllOnes) {
    SupportScope scope;
    // The failed open leaves no document behind, so the calls below raise instead of answering
    // with an error code.
    EXPECT_EQ(scope.open(nullptr), 0xFFFF);
    EXPECT_THROW(scope.file().IsOutOfProcess(), FailedAssertion);
    TableInfo info;
    EXPECT_THROW(scope.file().GetTableInfo(0, info), FailedAssertion);
}

TEST(FileInterface, GetRecordReadsByRIDThenByRIXAndWithNeitherOnlyAsksTheTable) {
    SupportScope scope;
    auto* reader = new MemoryTSReader({tableOf(24, 16, 3)});
    const auto calls = reader->calls();
    ASSERT_EQ(scope.open(reader), 0);

    void* record = nullptr;
    EXPECT_EQ(scope.file().GetRecord({0, 0, 2, 0}, record), 0);  // the RID wins over the RIX
    ASSERT_NE(record, nullptr);
    // RID 2 starts with the byte 2; had RIX 0 been used, the byte would be 1.
    EXPECT_EQ(static_cast<uint8_t*>(record)[0], 2);
    EXPECT_EQ(scope.file().GetRecord({0, 0, kNoRecord, 2}, record), 0);
    EXPECT_EQ(static_cast<uint8_t*>(record)[0], 3);

    void* untouched = nullptr;
    const uint32_t reads =
        calls->of(MemoryTSReader::Call::ReadByRID) + calls->of(MemoryTSReader::Call::ReadByRIX);
    EXPECT_EQ(scope.file().GetRecord({0, 0, kNoRecord, kNoRecord}, untouched), 0);
    EXPECT_EQ(scope.file().GetRecord({0, 7, kNoRecord, kNoRecord}, untouched), 0xFFFF);  // unknown table
    EXPECT_EQ(untouched, nullptr);
    // With neither half of the address given, the answer depends only on whether the table exists.
    // Table 0 gives success and table 7 an error, and neither call reaches the reader's read
    // functions.
    EXPECT_EQ(calls->of(MemoryTSReader::Call::ReadByRID) + calls->of(MemoryTSReader::Call::ReadByRIX), reads);
    EXPECT_EQ(scope.file().GetRecord({0, 0, 99, kNoRecord}, untouched), 0x5024);  // no such RID
}

TEST(FileInterface, RecordsLargerThanTheBufferAreRefusedWithNothingCopied) {
    SupportScope scope;
    auto* reader = new MemoryTSReader({tableOf(24, 70000, 1)});
    const auto calls = reader->calls();
    ASSERT_EQ(scope.open(reader), 0);
    void* record = nullptr;
    EXPECT_NE(scope.file().GetRecord({0, 0, kNoRecord, 0}, record), 0);
    EXPECT_EQ(record, nullptr);
    // The refusal comes from the record size alone, before the reader is asked for any data.
    EXPECT_EQ(calls->of(MemoryTSReader::Call::ReadByRIX), 0u);
}

TEST(FileInterface, GetRecordsReadsARangeAndRefusesOverflowingSizes) {
    SupportScope scope;
    auto* reader = new MemoryTSReader({tableOf(24, 16, 4), tableOf(30, 0x10000, 1)});
    ASSERT_EQ(scope.open(reader), 0);

    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    void* records = nullptr;
    ASSERT_EQ(scope.file().GetRecords({0, 0, kNoRecord, 1}, 3, records), 0);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(static_cast<uint8_t*>(records)[0], 2);
    // Records are 16 bytes and lie back to back, so RIX 1, 2 and 3 start at 0, 16 and 32. The last
    // of them has RID 4.
    EXPECT_EQ(static_cast<uint8_t*>(records)[32], 4);
    tsmodule::freeBlock(records);

    EXPECT_NE(scope.file().GetRecords({0, 0, kNoRecord, 3}, 5, records), 0);  // past the table
    EXPECT_EQ(records, nullptr);
    // 0x10000 records of 0x10000 bytes make a product that wraps to 0 in 32 bits, so the size has
    // to be checked before it is used for an allocation.
    EXPECT_NE(scope.file().GetRecords({0, 1, kNoRecord, 0}, 0x10000, records), 0);  // 2^32 bytes
    EXPECT_EQ(records, nullptr);
    // The successful block was freed above, so an equal count shows that the refused requests left
    // nothing allocated.
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);

    // Starts at 9, which is neither expected answer, so both the 4 and the 0 after the failure
    // must have been written by the call.
    uint32_t count = 9;
    EXPECT_EQ(scope.file().GetNumRecords({0, 0, kNoRecord, kNoRecord}, count), 0);
    EXPECT_EQ(count, 4u);
    EXPECT_NE(scope.file().GetNumRecords({0, 5, kNoRecord, kNoRecord}, count), 0);
    EXPECT_EQ(count, 0u);
}

TEST(FileInterface, TranslateIDFillsTheMissingHalfOfAnAddress) {
    SupportScope scope;
    ASSERT_EQ(scope.open(new MemoryTSReader({tableOf(24, 16, 3)})), 0);
    // Table 0 has three records, so RID 3 is the last one, at RIX 2.
    RecordAddress byRID{0, 0, 3, kNoRecord};
    EXPECT_EQ(scope.file().TranslateID(byRID), 0);
    EXPECT_EQ(byRID.rix, 2u);
    RecordAddress byRIX{0, 0, kNoRecord, 1};
    EXPECT_EQ(scope.file().TranslateID(byRIX), 0);
    EXPECT_EQ(byRIX.rid, 2u);
    // With nothing to translate the call still succeeds, and both halves stay at kNoRecord.
    RecordAddress neither{0, 0, kNoRecord, kNoRecord};
    EXPECT_EQ(scope.file().TranslateID(neither), 0);
    EXPECT_EQ(neither.rid, kNoRecord);
    EXPECT_EQ(neither.rix, kNoRecord);

    // The table number is preset to 9, so finding 0 afterwards shows that GetRootID filled it in.
    RecordAddress root{0, 9, kNoRecord, kNoRecord};
    EXPECT_EQ(scope.file().GetRootID(root), 0);
    EXPECT_EQ(root.tid, 0);
}

}  // namespace
