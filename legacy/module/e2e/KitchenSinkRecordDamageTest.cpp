// Imports of the kitchen sinks with random damage in random records of every
// table, served through the file interface's opener by the in-memory reader:
// once under the recovery reader, whose validators meet the damage first, and
// once without it, so that the states alone meet raw damage. No import may
// crash or hang (the watchdog prints the seed of a slow one), and each leaves
// no element and no block behind.
#include "ImportWatchdog.h"
#include "KitchenSink.h"
#include "MemoryImport.h"
#include "ScanRounds.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "testing/ReaderTestFiles.h"
#include "testing/SupportTesting.h"
#include "tsmodule/TS65Support.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using recovery_testing::MemoryTSReader;

// About a quarter of a second an import under emulation, so each mode's
// suite stays well under a minute. A layout holds up to 93 tables:
// TSMOD_SCAN_ROUNDS=400 damages each table of each layout first at least
// once, and a few thousand make the long scan.
constexpr uint32_t kRounds = 48;

// A kitchen sink on disk, for the streams the module opens itself, and its
// records as the reader linked in reads them, for the memory reader to serve.
struct KitchenSinkRecords {
    std::filesystem::path document;
    std::vector<MemoryTSReader::Table> tables;
    uint16_t version = 0;
    // The tables that hold records: the ones damage can land in.
    std::vector<size_t> filled;
};

KitchenSinkRecords readRecords(const std::filesystem::path& document) {
    KitchenSinkRecords read{document, {}, 0, {}};
    CoInitialize(nullptr);
    ITSReader* reader = GetTSFileReader(reader_testing::ansiPath(document).c_str());
    CoUninitialize();
    if (reader == nullptr) throw std::runtime_error("the kitchen sink does not open");
    const std::unique_ptr<ITSReader, void (*)(ITSReader*)> closing(reader, [](ITSReader* r) { r->Close(); });
    TID root = kNoTID;
    uint32_t count = 0;
    // The memory reader's root is its first table.
    if (reader->GetRootTable(root) != kReaderOK || root != 0 || reader->GetTableCount(count) != kReaderOK ||
        reader->GetFormatVersion(read.version) != kReaderOK)
        throw std::runtime_error("the kitchen sink's tables do not read");
    for (TID tid = 0; tid < count; ++tid) {
        MemoryTSReader::Table table;
        TableInfo info{};
        if (reader->GetTableInfo(tid, info) == kReaderOK) {
            table.tableClass = info.tableClass;
            table.recordSize = info.recordSize;
            std::vector<uint8_t> all(size_t{info.recordSize} * info.count);
            if (info.count != 0 && reader->ReadRange(tid, 0, info.count, all.data()) != kReaderOK)
                throw std::runtime_error("a table of the kitchen sink does not read");
            for (RIX rix = 0; rix < info.count; ++rix) {
                const auto first = all.begin() + static_cast<ptrdiff_t>(size_t{rix} * info.recordSize);
                table.records.emplace_back(first, first + info.recordSize);
            }
            if (info.count != 0 && info.recordSize != 0) read.filled.push_back(read.tables.size());
        }
        read.tables.push_back(std::move(table));
    }
    return read;
}

// Values that counts, offsets, identifiers and signed fields trip over.
constexpr uint32_t kTellingWords[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};

void damageRecord(std::vector<uint8_t>& record, std::mt19937& random) {
    switch (random() % 3) {
    case 0:  // a few bytes
        for (uint32_t n = 1 + random() % 4; n > 0; --n)
            record[random() % record.size()] = static_cast<uint8_t>(random());
        break;
    case 1: {  // one word set to a telling value
        const uint32_t word = kTellingWords[random() % std::size(kTellingWords)];
        const size_t at = random() % record.size() & ~size_t{1};
        std::memcpy(record.data() + at, &word, std::min<size_t>(random() % 2 ? 2 : 4, record.size() - at));
        break;
    }
    default:  // the whole record noise
        for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
    }
}

// One to three damaged records. The first lands in the table the round's
// number picks, so that consecutive rounds go through every table in turn.
std::vector<MemoryTSReader::Table> damaged(const KitchenSinkRecords& sink, uint32_t round,
                                           std::mt19937& random) {
    std::vector<MemoryTSReader::Table> tables = sink.tables;
    const uint32_t records = 1 + random() % 3;
    for (uint32_t i = 0; i < records; ++i) {
        const size_t tid = sink.filled[i == 0 ? round % sink.filled.size() : random() % sink.filled.size()];
        auto& table = tables[tid].records;
        damageRecord(table[random() % table.size()], random);
    }
    return tables;
}

class RecordDamageScan : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folders_ = new std::vector<std::unique_ptr<testing_support::TempDir>>;
        sinks_ = new std::vector<KitchenSinkRecords>;
        for (const std::string& layout : kitchen_sink::layouts()) {
            folders_->push_back(std::make_unique<testing_support::TempDir>(L"record-damage"));
            sinks_->push_back(readRecords(kitchen_sink::write(folders_->back()->path(), layout)));
        }
    }
    static void TearDownTestSuite() {
        delete sinks_;
        delete folders_;
    }

    static std::string importServed(const KitchenSinkRecords& sink, std::vector<MemoryTSReader::Table> tables,
                                bool underRecovery) {
        ITSReader* reader = new support_testing::VersionedReader(std::move(tables), sink.version);
        if (underRecovery) reader = create_recovery_reader(TSReaderHolder(reader));
        support_testing::openNext(reader);
        const std::string dump = mvhost::runImport(kitchen_sink::importOf(sink.document));
        tsmodule::releaseRecordBuffer();
        return dump;
    }

    // Layouts take turns; within a layout, tables do.
    void scan(bool underRecovery) {
        const memory_import::OpenerScope opener;
        std::vector<std::string> whole;
        for (const KitchenSinkRecords& sink : *sinks_) {
            whole.push_back(importServed(sink, sink.tables, underRecovery));
            ASSERT_TRUE(memory_import::contains(whole.back(), "\nend-read: done\n")) << whole.back();
        }
        ImportWatchdog watchdog;
        const uint32_t first = kitchen_sink::scanFirstSeed();
        const uint32_t rounds = kitchen_sink::scanRounds(kRounds);
        uint32_t changed = 0;
        for (uint32_t seed = first; seed < first + rounds; ++seed) {
            std::mt19937 random(seed);
            const size_t layout = seed % sinks_->size();
            const KitchenSinkRecords& sink = (*sinks_)[layout];
            auto tables = damaged(sink, seed / static_cast<uint32_t>(sinks_->size()), random);
            watchdog.starting(seed);
            const std::string dump = importServed(sink, std::move(tables), underRecovery);
            ASSERT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n"))
                << "seed " << seed << "\n" << dump;
            ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << "seed " << seed << "\n" << dump;
            if (dump != whole[layout]) ++changed;
        }
        std::printf("%u of %u damaged imports differ from the whole document's\n", changed, rounds);
        // Damage can land in bytes nothing reads, but not every time: a scan
        // whose damage never showed served the whole documents.
        EXPECT_GT(changed, 0u);
    }

    static std::vector<std::unique_ptr<testing_support::TempDir>>* folders_;
    static std::vector<KitchenSinkRecords>* sinks_;
};

std::vector<std::unique_ptr<testing_support::TempDir>>* RecordDamageScan::folders_ = nullptr;
std::vector<KitchenSinkRecords>* RecordDamageScan::sinks_ = nullptr;

// A suite each, so that each mode has its own time limit.
using KitchenSinkRecordDamage = RecordDamageScan;
using KitchenSinkRawRecordDamage = RecordDamageScan;

TEST_F(KitchenSinkRecordDamage, UnderTheRecoveryReaderEveryImportEndsClean) { scan(true); }

TEST_F(KitchenSinkRawRecordDamage, WithoutTheRecoveryReaderEveryImportEndsClean) { scan(false); }

}  // namespace
