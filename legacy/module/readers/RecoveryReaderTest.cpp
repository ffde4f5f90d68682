// The recovery reader over a document in memory: what it adds, cuts, repairs
// and refuses, and which calls reach the reader it wraps.
#include "support/TestDepth.h"
#include "testing/RecoveryTesting.h"
#include "tsrecovery/TSRecordStore.h"
#include "tsrecovery/TSValidationContext.h"
#include "tsrecovery/TSValidationPass.h"
#include "tsrecovery/TSValidatorRegistry.h"
#include "tsrecovery/TableClassTraits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

namespace {

using recovery_testing::MemoryTSReader;
using recovery_testing::recordOf;
using recovery_testing::recover;
using recovery_testing::ScriptedValidator;
using recovery_testing::tableOf;
using Call = MemoryTSReader::Call;

constexpr uint8_t kStories = 26;         // RIDs, indexed by class, 40 bytes
constexpr uint8_t kPageReferences = 33;  // RIDs, not indexed, 28 bytes
constexpr uint8_t kColours = 21;         // no RIDs, indexed by class, 210 bytes
constexpr uint8_t kText = 13;            // no RIDs, one byte a record

// Registers a validator that keeps every record for the classes given, while it lives.
class KeepEverything {
public:
    // Has to be built before recover() is called, because the validation pass runs while the
    // recovery reader is being made and finds only the validators registered by then.
    explicit KeepEverything(std::initializer_list<uint8_t> classes) {
        for (uint8_t tableClass : classes)
            registrations_.push_back(std::make_unique<TSValidatorRegistration>(
                tableClass, [] { return std::make_unique<ScriptedValidator>(); }));
    }

private:
    // Owns the registrations, so the classes lose their validators when this object goes and later
    // tests are not affected.
    std::vector<std::unique_ptr<TSValidatorRegistration>> registrations_;
};

// Makes the given number of story tables of two records each, for tests in which only the number
// of tables matters.
std::vector<MemoryTSReader::Table> storyTables(uint32_t tables) {
    std::vector<MemoryTSReader::Table> made;
    for (uint32_t i = 0; i < tables; ++i) made.push_back(tableOf(kStories, 40, 2));
    return made;
}

TEST(RecoveryReader, SyntheticTablesTakeTheNextFreeTIDsAndRaiseTheCount) {
    auto recovery = recover(new MemoryTSReader(storyTables(40)));
    TID first = 0, second = 0;
    // The inner tables hold TIDs 0 to 39, so 40 is the first free one. The second TID is asked for
    // after table 40 has been added, which moves the answer to 41.
    ASSERT_EQ(recovery->NextFreeTID(first), kReaderOK);
    ASSERT_EQ(recovery->AddSyntheticTable(kColours, first), kReaderOK);
    ASSERT_EQ(recovery->NextFreeTID(second), kReaderOK);
    ASSERT_EQ(recovery->AddSyntheticTable(kColours, second), kReaderOK);
    EXPECT_EQ(first, 40);
    EXPECT_EQ(second, 41);
    uint32_t count = 0;
    ASSERT_EQ(recovery->GetTableCount(count), kReaderOK);
    EXPECT_EQ(count, 42u);
    TableInfo info;
    // A synthetic table starts with the default record size of its class and without records.
    ASSERT_EQ(recovery->GetTableInfo(second, info), kReaderOK);
    EXPECT_EQ(info.tableClass, kColours);
    EXPECT_EQ(info.recordSize, 210u);
    EXPECT_EQ(info.count, 0u);
    TID colours = 0;
    // Tables 40 and 41 are both of this class; the lookup answers with the lower TID.
    EXPECT_EQ(recovery->FindTableOfClass(kColours, colours), kReaderOK);
    EXPECT_EQ(colours, 40);

    // A table may be added above a gap. The next free TID is then one past the highest, 58, and
    // not the unused 40, while the count grows by one table to 41 and not to 58.
    auto above = recover(new MemoryTSReader(storyTables(40)));
    ASSERT_EQ(above->AddSyntheticTable(kColours, 57), kReaderOK);
    TID next = 0;
    ASSERT_EQ(above->NextFreeTID(next), kReaderOK);
    EXPECT_EQ(next, 58);
    ASSERT_EQ(above->GetTableCount(count), kReaderOK);
    EXPECT_EQ(count, 41u);
}

TEST(RecoveryReader, RefusesWhatNoTableOrRecordCanBe) {
    auto recovery = recover(new MemoryTSReader(storyTables(3)));
    TableInfo info;
    EXPECT_EQ(recovery->GetTableInfo(kNoTID, info), kReaderRefused);
    struct Case {
        const char* what;
        uint8_t tableClass;
        TID tid;
    };
    // Cases are built so that one rule decides each. The first two take TIDs that the three tables
    // leave free, so the class is what is refused; the other three use classes between 4 and 53,
    // so the TID is.
    const Case refused[] = {
        {"a class below 4", 3, 10},
        {"a class above 53", 54, 11},
        {"the TID of no table", 5, kNoTID},
        {"a high TID while the document's end low", 5, 0x7FFF},
        {"a TID with information already", kStories, 1},
    };
    for (const auto& [what, tableClass, tid] : refused)
        EXPECT_EQ(recovery->AddSyntheticTable(tableClass, tid), kReaderRefused) << what;
    // A refusal must leave no trace: the count stays 3 and table 1 keeps its class.
    uint32_t count = 0;
    ASSERT_EQ(recovery->GetTableCount(count), kReaderOK);
    EXPECT_EQ(count, 3u);
    ASSERT_EQ(recovery->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.tableClass, kStories);

    EXPECT_EQ(create_recovery_reader(TSReaderHolder()), nullptr);
    EXPECT_EQ(create_recovery_reader(TSReaderHolder(nullptr)), nullptr);

    // A document whose tables reach the last TID leaves none free.
    std::vector<MemoryTSReader::Table> full(kNoTID, MemoryTSReader::Table{kColours, 210, {}, {}});
    // These tables take TIDs 0 to kNoTID - 1. The next number would be kNoTID itself, which stands
    // for no table. The 5 put in tid shows that the refusal overwrites the result.
    auto crowded = recover(new MemoryTSReader(std::move(full)));
    TID tid = 5;
    EXPECT_EQ(crowded->NextFreeTID(tid), kReaderRefused);
    EXPECT_EQ(tid, kNoTID);
}

TEST(RecoveryReader, ATableIsCutAtItsFirstUnreadableRecordAndLaterRecordsStayReachableByRID) {
    KeepEverything keep({kStories});
    // The recovery reader takes over the inner reader, so the call counts are fetched through a
    // handle of their own first.
    auto* inner = new MemoryTSReader({tableOf(kStories, 40, 10)});
    inner->failRIX(0, 5);
    const auto calls = inner->calls();
    auto recovery = recover(inner);
    TableInfo info;
    ASSERT_EQ(recovery->GetTableInfo(0, info), kReaderOK);
    // Records 0 to 4 are readable and RIX 5 is not, so five remain visible, while the cut
    // remembers the ten the inner reader reported.
    EXPECT_EQ(info.count, 5u);
    ASSERT_EQ(recovery->store().cuts().count(0), 1u);
    EXPECT_EQ(recovery->store().cuts().at(0).reported, 10u);

    std::vector<uint8_t> record(40);
    // The pass may have asked for this record already, so the count is compared with its value now
    // and not with 0.
    const uint32_t asked = calls->of(Call::ReadByRIX, 0, 5);
    EXPECT_EQ(recovery->ReadRecordByRIX(0, 5, record.data()), kReaderRefused);
    EXPECT_EQ(calls->of(Call::ReadByRIX, 0, 5), asked) << "a bad record reached the inner reader";
    // Records after the cut are still served by RIX and by RID.
    EXPECT_EQ(recovery->ReadRecordByRIX(0, 7, record.data()), kReaderOK);
    // The records of the table carry RIDs counted from 1, so RIX 7 holds RID 8, and RID 9 below is
    // RIX 8, also past the cut.
    EXPECT_EQ(record, recordOf(40, 8, 8));
    record.assign(40, 0);
    EXPECT_EQ(recovery->ReadRecordByRID(0, 9, record.data()), kReaderOK);
    EXPECT_EQ(record, recordOf(40, 9, 9));
}

TEST(RecoveryReader, ALostRIDIsReplacedByTheCounterAndReadBackByRIXAndByTheNewRID) {
    KeepEverything keep({kStories, kPageReferences});
    MemoryTSReader::Table stories = tableOf(kStories, 40, 4);
    // RID 0 and RID 0xFFFFFFFF both count as lost. Records 0 and 2 keep the RIDs 1 and 3 they were
    // made with.
    stories.records[1] = recordOf(40, 0x22, 0);
    stories.records[3] = recordOf(40, 0x44, 0xFFFFFFFF);
    MemoryTSReader::Table references = tableOf(kPageReferences, 28, 2);
    references.records[0] = recordOf(28, 0x55, 0);
    // Taken before the pass runs. The counter goes down from here, so the record repaired first
    // gets before - 1 and the next before - 2.
    const RID before = new_record_id();
    auto recovery = recover(new MemoryTSReader({stories, references}));

    struct Case {
        RIX rix;
        std::vector<uint8_t> expected;
    };
    // RIX 0 is the control: its RID was sound, so the record must come back as it was.
    const Case repaired[] = {
        {1, recordOf(40, 0x22, before - 1)}, {3, recordOf(40, 0x44, before - 2)}, {0, recordOf(40, 1, 1)}};
    for (const auto& [rix, expected] : repaired) {
        std::vector<uint8_t> byRIX(40), byRID(40);
        RID rid = 0;
        // The RID to ask for is taken from the last four bytes of the expected record, so the RID
        // in the record and the RID in the lookup are checked against the same value.
        std::memcpy(&rid, expected.data() + 36, 4);
        EXPECT_EQ(recovery->ReadRecordByRIX(0, rix, byRIX.data()), kReaderOK);
        EXPECT_EQ(byRIX, expected) << rix;
        EXPECT_EQ(recovery->ReadRecordByRID(0, rid, byRID.data()), kReaderOK);
        EXPECT_EQ(byRID, expected) << rix;
        RIX found = 0;
        EXPECT_EQ(recovery->RIDToRIX(0, rid, found), kReaderOK);
        EXPECT_EQ(found, rix);
    }
    std::vector<uint8_t> reference(28);
    EXPECT_EQ(recovery->ReadRecordByRIX(1, 0, reference.data()), kReaderOK);
    // Both classes store RIDs, but only the stories have a lost one replaced. A repair here would
    // show as a changed record and as a patch of table 1.
    EXPECT_EQ(reference, recordOf(28, 0x55, 0)) << "page references keep RID 0";
    EXPECT_EQ(recovery->store().patches().count(1), 0u);
}

// The first record whose last four bytes are the RID, as a scan of the table finds it.
std::optional<RIX> scannedRIX(const MemoryTSReader::Table& table, RID rid) {
    for (RIX rix = 0; rix < table.records.size(); ++rix) {
        const auto& record = table.records[rix];
        // A record shorter than four bytes has no room for a RID and keeps kNoRecord. Without the
        // size test the subtraction below would wrap around.
        RID own = kNoRecord;
        if (record.size() >= 4) std::memcpy(&own, record.data() + record.size() - 4, 4);
        if (own == rid) return rix;
    }
    return std::nullopt;
}

TEST(MemoryReader, TranslatesEachRIDToItsFirstRecordAsAScanWould) {
    MemoryTSReader::Table stories = tableOf(kStories, 40, 0);
    // Duplicates are put in on purpose: 7 stands at RIX 0 and 2, 3 at 1 and 4, 9 at 3 and 7. The
    // right answers are 0, 1 and 3; an index that let later records overwrite earlier ones would
    // give 2, 4 and 7.
    for (const RID rid : {7u, 3u, 7u, 9u, 3u, 0u, 0xFFFFFFFEu, 9u})
        stories.records.push_back(recordOf(40, static_cast<uint8_t>(rid), rid));
    // The reader gets copies of these tables, so the scan works on data the reader cannot change.
    // The second table is empty, and asking it for RID 7 shows that the tables are not mixed up.
    const MemoryTSReader::Table tables[] = {stories, tableOf(kStories, 40, 0)};
    MemoryTSReader reader({tables[0], tables[1]});
    struct Case {
        TID tid;
        RID rid;
    };
    const Case cases[] = {{0, 7},
                          {0, 3},
                          {0, 9},
                          {0, 0},
                          {0, 0xFFFFFFFE},
                          {0, 5},
                          {0, kNoRecord},
                          {1, 7},
                          // Asked again, once the table has been indexed.
                          {0, 7},
                          {0, 5}};
    for (const auto& [tid, rid] : cases) {
        // Starts at 0, a valid RIX, so that a miss is seen to write kNoRecord.
        RIX rix = 0;
        const ReaderStatus status = reader.RIDToRIX(tid, rid, rix);
        if (const auto expected = scannedRIX(tables[tid], rid)) {
            EXPECT_EQ(status, kReaderOK) << tid << " " << rid;
            EXPECT_EQ(rix, *expected) << tid << " " << rid;
        } else {
            EXPECT_NE(status, kReaderOK) << tid << " " << rid;
            EXPECT_EQ(rix, kNoRecord) << tid << " " << rid;
        }
    }
}

TEST(RecordStore, PairsAnswerTheFirstPairStoredOfARIDOrARIXAsTheTableGrows) {
    // Each step adds a pair, then every RID and RIX seen so far is asked and
    // compared with a scan of the pairs kept in order.
    struct Pair {
        TID tid;
        RID rid;
        RIX rix;
    };
    // The third step is dropped, since RID 10 of table 0 is already paired with RIX 0; RIX 2 then
    // answers nothing. The fourth is kept, so RID 12 gives RIX 1, but RIX 1 still gives RID 11,
    // the first pair stored for it. Table 1 may use RID 10 again, as pairs are kept apart by
    // table.
    const Pair steps[] = {{0, 10, 0}, {0, 11, 1}, {0, 10, 2},  // a RID again: the first stays
                          {0, 12, 1},                          // a RIX again: kept, answers by RID only
                          {1, 10, 5}, {0, 13, 3}, {1, 10, 6}, {0, kNoRecord, 4}, {0, 14, kNoRecord}};
    TSRecordStore store;
    std::vector<Pair> kept;
    // 99 is in no step, so both directions are also asked for something that was never stored.
    std::vector<RID> rids{99};
    std::vector<RIX> rixs{99};
    for (const Pair& step : steps) {
        store.addPair(step.tid, step.rid, step.rix);
        // The model follows the rule under test: a pair is dropped when its table already has the
        // RID, and a repeated RIX alone does not drop it.
        if (std::none_of(kept.begin(), kept.end(),
                         [&](const Pair& pair) { return pair.tid == step.tid && pair.rid == step.rid; }))
            kept.push_back(step);
        rids.push_back(step.rid);
        rixs.push_back(step.rix);
        // Table 2 never gets a pair and must answer nothing throughout.
        for (const TID tid : {TID{0}, TID{1}, TID{2}}) {
            for (const RID rid : rids) {
                const auto first = std::find_if(kept.begin(), kept.end(), [&](const Pair& pair) {
                    return pair.tid == tid && pair.rid == rid;
                });
                // 77 is no stored value. Unlike the reader's own translation, which writes
                // kNoRecord, the store leaves the result alone on a miss, so 77 must still be
                // there.
                RIX rix = 77;
                EXPECT_EQ(store.rixOf(tid, rid, rix), first != kept.end()) << tid << " " << rid;
                EXPECT_EQ(rix, first != kept.end() ? first->rix : 77) << tid << " " << rid;
            }
            for (const RIX rix : rixs) {
                const auto first = std::find_if(kept.begin(), kept.end(), [&](const Pair& pair) {
                    return pair.tid == tid && pair.rix == rix;
                });
                RID rid = 77;
                EXPECT_EQ(store.ridOf(tid, rix, rid), first != kept.end()) << tid << " " << rix;
                EXPECT_EQ(rid, first != kept.end() ? first->rid : 77) << tid << " " << rix;
            }
        }
    }
}

TEST(RecoveryReader, ASecondRepairOfARecordFailsAndTheFirstStays) {
    auto recovery = recover(new MemoryTSReader({tableOf(kColours, 210, 3)}));
    // The two repairs have different contents, so the read at the end tells which one was kept.
    const auto first = recordOf(210, 0xA1, 0xA1A1A1A1);
    EXPECT_EQ(recovery->ReplaceRecord(0, 1, 210, first.data()), kReaderOK);
    const auto second = recordOf(210, 0xB2, 0xB2B2B2B2);
    // Size and RIX are both valid here, so the refusal comes from the repair already stored for
    // the record.
    EXPECT_EQ(recovery->ReplaceRecord(0, 1, 210, second.data()), kReaderRefused);
    std::vector<uint8_t> record(210);
    EXPECT_EQ(recovery->ReadRecordByRIX(0, 1, record.data()), kReaderOK);
    EXPECT_EQ(record, first);
}

TEST(RecoveryReader, PatchesOfAnotherSizeOrBeyondTheTableAreRefused) {
    // The first table takes records of 210 bytes. The second has class 99, outside the known
    // range, and no records.
    auto recovery = recover(new MemoryTSReader({tableOf(kColours, 210, 3), {99, 8, {}, {}}}));
    const auto wrongSize = recordOf(200, 1, 1);
    EXPECT_EQ(recovery->ReplaceRecord(0, 0, 200, wrongSize.data()), kReaderRefused);
    EXPECT_EQ(recovery->AppendRecord(0, 200, wrongSize.data()), kReaderRefused);
    // The third argument is the size of all the records together: two of them need 420 bytes, not
    // 200.
    EXPECT_EQ(recovery->AppendRecords(0, 2, 200, wrongSize.data()), kReaderRefused);
    const auto record = recordOf(210, 1, 1);
    // The table has RIX 0 to 2, so 3 is the first one beyond it. The size is right, which leaves
    // the position as the reason; the next line does the same with a TID that does not exist.
    EXPECT_EQ(recovery->ReplaceRecord(0, 3, 210, record.data()), kReaderRefused);
    EXPECT_EQ(recovery->AppendRecord(7, 210, record.data()), kReaderRefused);
    TableInfo info;
    ASSERT_EQ(recovery->GetTableInfo(0, info), kReaderOK);
    EXPECT_EQ(info.count, 3u);
    // The refused calls must have stored nothing, not merely have left the count alone.
    EXPECT_TRUE(recovery->store().patches().empty());

    // A class outside 4 to 53 has no RIDs and is found by no class lookup.
    ASSERT_EQ(recovery->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.tableClass, 99);
    TID found = 0;
    // Table 1 does have class 99, yet the lookup refuses it and sets the result to kNoTID.
    EXPECT_EQ(recovery->FindTableOfClass(99, found), kReaderRefused);
    EXPECT_EQ(found, kNoTID);
    EXPECT_EQ(table_class_traits(99).defaultRecordSize, 0u);
}

TEST(RecoveryReader, AppendingOverAPatchedRangeFailsAndLeavesTheTableAsItWas) {
    auto recovery = recover(new MemoryTSReader({tableOf(kColours, 210, 2)}));
    ASSERT_EQ(recovery->AddSyntheticTable(kStories, 1), kReaderOK);
    // A story appended is found again by its RID.
    const auto story = recordOf(40, 0x33, 0x1234);
    ASSERT_EQ(recovery->AppendRecord(1, 40, story.data()), kReaderOK);
    RIX rix = 7;
    EXPECT_EQ(recovery->RIDToRIX(1, 0x1234, rix), kReaderOK);
    EXPECT_EQ(rix, 0u);

    const std::vector<uint8_t> two(420, 0x77);
    // The table had two records, so these become RIX 2 and 3 and the count rises to 4. Both are
    // stored as one patched range.
    ASSERT_EQ(recovery->AppendRecords(0, 2, 420, two.data()), kReaderOK);
    // Cut the table below its patches, as the pass would, and append again
    // over them.
    recovery->cutTable(0, 3);
    // After the cut the next append would begin at RIX 3, which the stored range 2 to 3 still
    // covers. Accepting it would leave two patches for the same record. The single append below
    // meets the same RIX.
    EXPECT_EQ(recovery->AppendRecords(0, 2, 420, two.data()), kReaderRefused);
    EXPECT_EQ(recovery->AppendRecord(0, 210, two.data()), kReaderRefused);
    TableInfo info;
    ASSERT_EQ(recovery->GetTableInfo(0, info), kReaderOK);
    EXPECT_EQ(info.count, 3u);
    // Still the one range from the first append; the refused calls added none.
    EXPECT_EQ(recovery->store().patches().at(0).size(), 1u);
}

TEST(RecoveryReader, RangesMixPatchesWithInnerReadsAndUnpatchedRangesAreForwarded) {
    auto* inner = new MemoryTSReader({tableOf(kColours, 210, 10), tableOf(kStories, 40, 4)});
    const auto calls = inner->calls();
    auto recovery = recover(inner);
    const auto replaced = recordOf(210, 0xEE, 0xEEEEEEEE);
    // Leaves patches at RIX 3 and, after the append, at RIX 10 and 11, with unpatched records
    // before and between them.
    ASSERT_EQ(recovery->ReplaceRecord(0, 3, 210, replaced.data()), kReaderOK);
    const std::vector<uint8_t> appended(420, 0xAA);
    ASSERT_EQ(recovery->AppendRecords(0, 2, 420, appended.data()), kReaderOK);

    std::vector<uint8_t> range(12 * 210), expected;
    // Contents count from 1 and RIX from 0, so i == 4 is the replaced record at RIX 3.
    for (uint8_t i = 1; i <= 10; ++i) {
        const auto record = i == 4 ? replaced : recordOf(210, i, i);
        expected.insert(expected.end(), record.begin(), record.end());
    }
    expected.insert(expected.end(), appended.begin(), appended.end());
    const uint32_t before = calls->of(Call::ReadRange);
    ASSERT_EQ(recovery->ReadRange(0, 0, 12, range.data()), kReaderOK);
    EXPECT_EQ(range, expected);
    // The twelve records split into inner 0 to 2, patch 3, inner 4 to 9 and patch 10 to 11. The
    // inner reader is thus asked twice, for ranges that begin at RIX 0 and 4.
    EXPECT_EQ(calls->of(Call::ReadRange), before + 2);
    EXPECT_EQ(calls->of(Call::ReadRange, 0, 0), 1u);
    EXPECT_EQ(calls->of(Call::ReadRange, 0, 4), 1u);

    // Part of a patched range, between inner records.
    std::vector<uint8_t> middle(3 * 210);
    // RIX 9 is the last inner record and 10 and 11 are the appended ones, so the read crosses from
    // one source to the other. The expected bytes begin at 9 * 210 = 1890.
    ASSERT_EQ(recovery->ReadRange(0, 9, 3, middle.data()), kReaderOK);
    EXPECT_TRUE(std::equal(middle.begin(), middle.end(), expected.begin() + 9 * 210));

    // Without patches the read goes through unchanged, failures and all,
    // without a retry and without a mark.
    inner->failRIX(1, 2, 1);
    std::vector<uint8_t> stories(4 * 40);
    const uint32_t storyReads = calls->of(Call::ReadRange, 1, 0);
    // The inner reader's own status is handed on, not kReaderRefused, which the recovery reader
    // uses for its own refusals.
    EXPECT_EQ(recovery->ReadRange(1, 0, 4, stories.data()), 0x5047);
    EXPECT_EQ(calls->of(Call::ReadRange, 1, 0), storyReads + 1);
    // Succeeds because the failed range left no bad mark on its records.
    EXPECT_EQ(recovery->ReadRange(1, 0, 4, stories.data()), kReaderOK);
    EXPECT_EQ(recovery->ReadRange(1, 0, 5, stories.data()), 0x5023);
}

TEST(RecoveryReader, BadMarksAreAnsweredWithoutAskingTheInnerReaderAgain) {
    auto* inner = new MemoryTSReader({tableOf(kStories, 40, 4), tableOf(kStories, 40, 2)});
    // One record bad by RIX, another by RID, and a whole table, so that each sort of mark is
    // reached by at least one case.
    inner->failRIX(0, 2);
    inner->failRID(0, 3);
    inner->failTable(1);
    const auto calls = inner->calls();
    auto recovery = recover(inner);
    std::vector<uint8_t> record(40);

    struct Case {
        const char* what;
        std::function<ReaderStatus()> call;
        Call kind;
    };
    const Case cases[] = {
        {"read by RIX", [&] { return recovery->ReadRecordByRIX(0, 2, record.data()); }, Call::ReadByRIX},
        {"read by RID", [&] { return recovery->ReadRecordByRID(0, 3, record.data()); }, Call::ReadByRID},
        {"RID to RIX",
         [&] {
             RIX rix;
             // No record has RID 77. The lookup fails because the RID is missing, and that answer
             // is remembered as well.
             return recovery->RIDToRIX(0, 77, rix);
         },
         Call::RIDToRIX},
        {"RIX to RID",
         [&] {
             RID rid;
             return recovery->RIXToRID(0, 2, rid);
         },
         Call::RIXToRID},
        {"a bad table", [&] { return recovery->ReadRecordByRIX(1, 0, record.data()); }, Call::ReadByRIX},
        {"a range from a bad RIX", [&] { return recovery->ReadRange(0, 2, 1, record.data()); },
         Call::ReadRange},
    };
    for (const auto& [what, call, kind] : cases) {
        const ReaderStatus first = call();
        // The first answer may be the inner reader's own status, so any failure will do. The
        // second has to be kReaderRefused, which comes from the mark.
        EXPECT_NE(first, kReaderOK) << what;
        // Counted after the first call, which may still reach the inner reader; from here on the
        // number must not move.
        const uint32_t asked = calls->of(kind);
        EXPECT_EQ(call(), kReaderRefused) << what;
        EXPECT_EQ(calls->of(kind), asked) << what << " reached the inner reader again";
    }
    TableInfo info;
    const uint32_t infoCalls = calls->of(Call::TableInfo, 1, 0);
    // The information of a bad table is refused as well, again without a call to the inner reader.
    EXPECT_EQ(recovery->GetTableInfo(1, info), kReaderRefused);
    EXPECT_EQ(calls->of(Call::TableInfo, 1, 0), infoCalls);
    // Another record of the table is still asked for.
    EXPECT_EQ(recovery->ReadRecordByRIX(0, 1, record.data()), kReaderOK);
}

TEST(RecoveryReader, ARecordWithoutARIDIsStillReadAfterItsRIDWasAskedFor) {
    auto recovery = recover(new MemoryTSReader({tableOf(kText, 1, 3)}));
    RID rid = 0;
    // Text records have no RIDs, so the question is refused both times. The refusal must not mark
    // the record as bad, or the reads below would be refused too.
    EXPECT_EQ(recovery->RIXToRID(0, 1, rid), kReaderRefused);
    EXPECT_EQ(recovery->RIXToRID(0, 1, rid), kReaderRefused);
    uint8_t bytes[2] = {};
    EXPECT_EQ(recovery->ReadRecordByRIX(0, 1, bytes), kReaderOK);
    // Reads RIX 1 and 2, the last two of the three one-byte records, which fills the buffer
    // exactly.
    EXPECT_EQ(recovery->ReadRange(0, 1, 2, bytes), kReaderOK);
}

// A reader that answers nonsense: classes of every value, counts far beyond
// its records, failures everywhere. The pass ends with statuses and cut
// tables.
TEST(RecoveryReader, NonsenseFromTheInnerReaderGivesStatusesAndCutTables) {
    std::vector<std::unique_ptr<TSValidatorRegistration>> keepAll;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int tableClass = 0; tableClass < 256; ++tableClass)
        keepAll.push_back(std::make_unique<TSValidatorRegistration>(
            static_cast<uint8_t>(tableClass), [] { return std::make_unique<ScriptedValidator>(); }));
    // A fixed seed makes each run build the same nonsense, so a failing round number can be looked
    // into again.
    std::mt19937 random(20261214);
    int cut = 0, kept = 0;
    const int kRounds = testing_support::testDepth(40, 400);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<MemoryTSReader::Table> tables;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            // About one table in three has records of size 0; the others have 1 to 64 bytes.
            const uint32_t size = random() % 3 == 0 ? 0 : 1 + random() % 64;
            MemoryTSReader::Table table{static_cast<uint8_t>(random()), size, {}, {}};
            // At most five records, with RIDs 0 to 2, so lost and repeated RIDs are common.
            for (uint32_t r = random() % 6; r > 0; --r)
                table.records.push_back(recordOf(size, 1, random() % 3));
            // Half of the tables claim a count of their own: about half of these the largest
            // possible, the rest 0 to 99, so a claim may be above or below the real number.
            if (random() % 2) table.claimedCount = random() % 2 ? 0xFFFFFFFF : random() % 100;
            tables.push_back(table);
        }
        auto* inner = new MemoryTSReader(tables);
        for (int i = 0; i < 6; ++i) {
            // The remainder may equal count, which is one past the last table, so failures are
            // also set for a TID that does not exist.
            const TID tid = static_cast<TID>(random() % (count + 1));
            if (random() % 4 == 0) inner->failTable(tid);
            inner->failRIX(tid, random() % 4, random() % 3);
        }
        // In every tenth round even the number of tables cannot be read. A recovery reader must
        // still be made, but its tables are not checked below.
        if (round % 10 == 9) inner->failTableCount();
        auto recovery = recover(inner);
        ASSERT_TRUE(recovery) << round;
        for (TID tid = 0; tid < count; ++tid) {
            TableInfo info;
            // Only tables the pass could index and validate are cut.
            const uint8_t tableClass = tables[tid].tableClass;
            if (round % 10 == 9 || tableClass < 4 || tableClass > 52) continue;
            if (recovery->GetTableInfo(tid, info) != kReaderOK) continue;
            // Whatever count was claimed, even 0xFFFFFFFF, the table may not show more records
            // than it really holds.
            EXPECT_LE(info.count, tables[tid].records.size()) << round << " " << tid;
            (recovery->store().cuts().count(tid) ? cut : kept)++;
        }
    }
    // Both outcomes have to occur, or the random tables would have tested only one side.
    EXPECT_GT(cut, 0);
    EXPECT_GT(kept, 0);
}

}  // namespace
