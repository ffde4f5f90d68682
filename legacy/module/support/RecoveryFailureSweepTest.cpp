// A failed allocation at every point a recovery read of a small damaged
// document reaches: opening it, the validators' repairs, and reads of every
// record. Each run ends with the read done or with FailedAllocation, gives back
// all the module memory it took, and leaves an open reader that still serves
// the document as a clean run does.
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "testing/ReaderTestFiles.h"
#include "testing/ServerTestDocument.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsmodule/ConversionException.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSRecordStore.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"
#include "tsrecovery/TSValidatorRegistry.h"
#include "tsrecovery/TableClassTraits.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A publication without page rectangles, a story without character runs whose
// paragraph runs pass the end of its text: the validators add tables, append
// and replace records, and cut a table.
constexpr const char* kDamagedDocument = R"(layout 7J
table 24
record
u16 2 1
u16 6 2
table 5
record count=3
table 26
record
u16 0 3
u16 4 4
u16 6 65535
u16 8 5
u16 10 0
u16 16 0
table 27
table 13
record count=300 fill=0x41
table 11
record count=3
u16 0 65535
)";

ITSReader* openRecovered(const std::string& path) {
    return create_recovery_reader(TSReaderHolder(GetTSFileReader(path.c_str())));
}

void add(std::string& out, const char* format, unsigned long a, unsigned long b = 0) {
    char line[64];
    std::snprintf(line, sizeof line, format, a, b);
    out += line;
}

// What the reader serves of every table: its information, each record, the
// RID of each record of a class that carries RIDs and that RID translated
// back, and the whole table as one range. Nothing it asks fails on a sound
// reader, so it leaves no mark and a second walk serves the same.
std::string walk(ITSReader& reader) {
    std::string out;
    uint32_t tables = 0;
    const ReaderStatus counted = reader.GetTableCount(tables);
    add(out, "tables %lu %lu\n", counted, tables);
    for (TID tid = 0; tid < tables; ++tid) {
        TableInfo info;
        const ReaderStatus status = reader.GetTableInfo(tid, info);
        add(out, "table %lu status %lu", tid, status);
        if (status != kReaderOK) continue;
        add(out, " class %lu size %lu", info.tableClass, info.recordSize);
        add(out, " count %lu\n", info.count);
        std::vector<uint8_t> record(info.recordSize);
        std::vector<uint8_t> all(size_t{info.recordSize} * info.count);
        for (RIX rix = 0; rix < info.count; ++rix) {
            add(out, " %lu:%lu", rix, reader.ReadRecordByRIX(tid, rix, record.data()));
            for (const uint8_t byte : record) add(out, "%02lx", byte);
            std::memcpy(all.data() + size_t{rix} * info.recordSize, record.data(), record.size());
            RID rid = kNoRecord;
            if (!table_class_traits(info.tableClass).endsWithRID ||
                reader.RIXToRID(tid, rix, rid) != kReaderOK)
                continue;
            RIX back = kNoRecord;
            const ReaderStatus translated = reader.RIDToRIX(tid, rid, back);
            add(out, " rid %lu", rid);
            add(out, " back %lu %lu\n", translated, back);
        }
        std::vector<uint8_t> range(all.size());
        const bool rangeMatches =
            info.count == 0 ||
            (reader.ReadRange(tid, 0, info.count, range.data()) == kReaderOK && range == all);
        add(out, "range %lu\n", rangeMatches);
    }
    return out;
}

class RecoveryFailureSweep : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        path_ =
            reader_testing::ansiPath(reader_testing::writeDocument(dir_, L"damaged.tsd", kDamagedDocument));
        CoUninitialize();
    }
    void TearDown() override { mvhost::FailAllocationAt(0); }

    testing_support::TempDir dir_;
    std::string path_;
};

TEST_F(RecoveryFailureSweep, EveryAllocationOfARecoveryReadMayFail) {
    reader_testing::TempFolderScope workingCopies(dir_.path() / "tmp");
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    ITSReader* clean = openRecovered(path_);
    ASSERT_NE(clean, nullptr);
    const std::string expected = walk(*clean);
    ASSERT_EQ(walk(*clean), expected) << "a walk changed what the reader serves";
    clean->Close();
    ASSERT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    // The pass repaired the document: the story's character runs were added.
    ASSERT_NE(expected.find("class 28 size 38 count 1"), std::string::npos) << expected;

    // Far beyond what reading this document takes: a sweep that gets here
    // never reached the end.
    constexpr uint32_t kMostAllocations = 20000;
    bool failedOpening = false;
    bool failedReading = false;
    for (uint32_t n = 1;; ++n) {
        ASSERT_LT(n, kMostAllocations);
        ITSReader* reader = nullptr;
        std::string served;
        bool failed = false;
        mvhost::FailAllocationAt(n);
        try {
            reader = openRecovered(path_);
            if (reader) served = walk(*reader);
        } catch (const FailedAllocation&) {
            failed = true;
        }
        mvhost::FailAllocationAt(0);
        if (!failed) {
            // The n-th allocation was never asked for: the read is whole.
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(served, expected);
            reader->Close();
            EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
            break;
        }
        (reader ? failedReading : failedOpening) = true;
        if (reader) {
            EXPECT_EQ(walk(*reader), expected) << "after a failure at allocation " << n;
            reader->Close();
        }
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), blocks) << "after a failure at allocation " << n;
    }
    EXPECT_TRUE(failedOpening);
    EXPECT_TRUE(failedReading);
}

// A table's information and its class index, a pair's two indexes, a patch
// and the pair of the RID it carries: a failure at any allocation of these
// changes leaves each of them whole or absent, and no memory behind.
TEST(RecordStoreFailure, EachChangeIsMadeWholeOrNotAtAll) {
    constexpr uint8_t kStories = 26;  // indexed by class, records end with their RID
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    for (uint32_t n = 1;; ++n) {
        ASSERT_LT(n, 100u);
        bool failed = false;
        {
            TSRecordStore store;
            mvhost::FailAllocationAt(n);
            try {
                store.storeInfo(2, {kStories, 40, 5});
                store.addPair(2, 0x20, 3);
                store.addPatch(2, 4, 4, RecordBytes(40, 7), RID{0x21});
            } catch (const FailedAllocation&) {
                failed = true;
            }
            mvhost::FailAllocationAt(0);
            TID tid = kNoTID;
            RIX rix = kNoRecord;
            RID rid = kNoRecord;
            EXPECT_EQ(store.firstTableOfClass(kStories, tid), store.info(2) != nullptr) << n;
            EXPECT_EQ(store.rixOf(2, 0x20, rix), store.ridOf(2, 3, rid)) << n;
            const bool patched = store.isPatched(2, 4, 4);
            EXPECT_EQ(store.rixOf(2, 0x21, rix), patched) << n;
            EXPECT_EQ(store.ridOf(2, 4, rid), patched) << n;
            EXPECT_EQ(store.patches().count(2), patched ? 1u : 0u) << n;
            EXPECT_EQ(patched, !failed) << n;
        }
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks) << n;
        if (!failed) break;
    }
}

// The proxy takes module memory only outside an exchange with its server: for
// the server's command line before the server starts, and for its cache of
// table information after a reply. A failure at either leaves it ready for the
// next request.
TEST(ProxyFailure, AFailedAllocationLeavesTheProxyReadyForTheNextRequest) {
    testing_support::TempDir dir(L"proxyfailure");
    reader_testing::TempFolderScope temp(dir / L"tmp");
    const std::string path = reader_testing::ansiPath(server_testing::writeServerDocument(dir));
    const std::string server = reader_testing::ansiPath(testing_support::programBeside(L"TSReaderHost.exe"));
    const auto tableOf = [](ITSReader& reader, TID tid) {
        TableInfo info{};
        const ReaderStatus status = reader.GetTableInfo(tid, info);
        return std::vector<uint32_t>{static_cast<uint32_t>(status), info.tableClass, info.recordSize,
                                     info.count};
    };
    ITSReader* local = GetTSFileReader(path.c_str());
    ASSERT_NE(local, nullptr);
    std::vector<std::vector<uint32_t>> expected;
    for (TID tid = 0; tid < 3; ++tid) expected.push_back(tableOf(*local, tid));
    local->Close();
    const uint32_t blocks = mvhost::MemoryLiveBlocks();

    auto* proxy = new TSIPCReader(server);
    mvhost::FailAllocationAt(1);
    EXPECT_THROW(proxy->open_in_server(path), FailedAllocation);
    mvhost::FailAllocationAt(0);
    EXPECT_EQ(proxy->serverProcessId(), 0u) << "a server was left running";
    EXPECT_EQ(proxy->open_in_server(path), kReaderOK);
    EXPECT_EQ(tableOf(*proxy, 1), expected[1]);
    proxy->Close();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);

    bool cacheFailed = false;
    for (uint32_t n = 1;; ++n) {
        ASSERT_LT(n, 20u);
        proxy = new TSIPCReader(server);
        ASSERT_EQ(proxy->open_in_server(path), kReaderOK);
        bool failed = false;
        mvhost::FailAllocationAt(n);
        try {
            for (TID tid = 0; tid < 3; ++tid) static_cast<void>(tableOf(*proxy, tid));
        } catch (const FailedAllocation&) {
            failed = true;
        }
        mvhost::FailAllocationAt(0);
        for (TID tid = 0; tid < 3; ++tid) EXPECT_EQ(tableOf(*proxy, tid), expected[tid]) << n;
        proxy->Close();
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks) << n;
        if (!failed) break;
        cacheFailed = true;
    }
    EXPECT_TRUE(cacheFailed);
}

// The validators are registered while the module loads and stay for as long as
// it does: the registry must take nothing from the memory service, or every
// import would seem to leave blocks live and a failure injected there would
// escape a static initialiser.
TEST(ValidatorRegistry, TakesNoBlockFromTheMemoryService) {
    auto& registry = TSValidatorRegistry::instance();
    ASSERT_FALSE(registry.empty());
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    mvhost::FailAllocationAt(1);
    {
        // Class 4 has no validator of its own.
        TSValidatorRegistration extra(4, [] { return std::unique_ptr<TSValidator>(); });
        EXPECT_TRUE(extra.registered());
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    }
    mvhost::FailAllocationAt(0);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
