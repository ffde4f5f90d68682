// Builds a document of 500 pages, 30000 drawing objects that refer to each
// other, layers and links, and 2000 stories with their texts and runs. Times
// a plain read of every record of every table, then the validation pass with
// every validator over the same tables, twice: with the document held in
// memory, and with it written as a legacy document and read through the
// storage reader. Prints the times and the ratios pass / read (goal: at most 3).

#include "benchsupport/BenchReport.h"
#include "testing/RecoveryTesting.h"
#include "tsfixture/FixtureWriter.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSValidationPass.h"

#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using recovery_testing::MemoryTSReader;

constexpr uint32_t kPages = 500;
constexpr uint32_t kObjects = 30000;
constexpr uint32_t kStories = 2000;
constexpr uint32_t kTextLength = 300;
constexpr uint32_t kObjectSize = 258;

void put16(std::vector<uint8_t>& record, uint32_t at, uint16_t value) {
    std::memcpy(record.data() + at, &value, 2);
}
void put32(std::vector<uint8_t>& record, uint32_t at, uint32_t value) {
    std::memcpy(record.data() + at, &value, 4);
}

MemoryTSReader::Table table(uint8_t tableClass, uint32_t size, uint32_t count) {
    MemoryTSReader::Table result{tableClass, size, {}, {}};
    result.records.assign(count, std::vector<uint8_t>(size));
    return result;
}

// TIDs: 0 publication, 1 pages, 2 drawing objects, 3 layers, 4 colours, 5 face
// names, 6 stories, 7 links, 8.. per story: text, character, paragraph runs.
std::vector<MemoryTSReader::Table> document() {
    std::vector<MemoryTSReader::Table> tables;
    auto publication = table(24, 2474, 1);
    auto& pub = publication.records[0];
    put16(pub, 2, 1);
    put16(pub, 12, 2);
    put16(pub, 2444, 3);
    put16(pub, 16, 4);
    put16(pub, 8, 5);
    put16(pub, 6, 6);
    put16(pub, 10, 7);
    tables.push_back(publication);
    auto pages = table(5, 472, kPages);
    for (auto& page : pages.records) put16(page, 2, 2);
    tables.push_back(pages);
    auto objects = table(25, kObjectSize, kObjects);
    for (uint32_t i = 0; i < kObjects; ++i) {
        auto& object = objects.records[i];
        object[0] = 3;
        put16(object, 26, 0xFFFF);
        put32(object, 220, i == 0 ? 0xFFFFFFFF : i);  // the RID of the object before
        put32(object, 226, 0);
        put32(object, 230, 1);
        put32(object, 28, 0xFFFFFFFF);
        put32(object, 246, 0xFFFFFFFF);
        put32(object, kObjectSize - 4, i + 1);
    }
    tables.push_back(objects);
    auto layers = table(49, 46, 1);
    std::memcpy(layers.records[0].data(), "Default", 7);
    put32(layers.records[0], 42, 1);
    tables.push_back(layers);
    tables.push_back(table(21, 210, 4));
    tables.push_back(table(19, 94, 1));
    auto stories = table(26, 40, kStories);
    for (uint32_t i = 0; i < kStories; ++i) {
        auto& story = stories.records[i];
        const uint16_t first = static_cast<uint16_t>(8 + 3 * i);
        put16(story, 0, 0xFFFF);
        put16(story, 4, first);
        put16(story, 6, first + 1);
        put16(story, 8, first + 2);
        put16(story, 10, 0);
        put16(story, 16, 0);
        put32(story, 26, 0xFFFFFFFF);
        put32(story, 36, i + 1);
    }
    tables.push_back(stories);
    tables.push_back(table(16, 332, 0));
    for (uint32_t i = 0; i < kStories; ++i) {
        tables.push_back(table(13, 1, kTextLength));
        auto characterRuns = table(28, 38, 3);
        auto paragraphRuns = table(11, 92, 2);
        for (auto& run : characterRuns.records) put16(run, 0, kTextLength / 3);
        for (auto& run : paragraphRuns.records) put16(run, 0, kTextLength / 2);
        tables.push_back(characterRuns);
        tables.push_back(paragraphRuns);
    }
    return tables;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same tables as a legacy document: each record's last four bytes are its RID.
tsfixture::FixtureDocument fixtureOf(const std::vector<MemoryTSReader::Table>& tables) {
    tsfixture::FixtureDocument document;
    for (const auto& source : tables) {
        tsfixture::Table& made = document.tables.emplace_back();
        made.tableClass = source.tableClass;
        for (const auto& record : source.records) {
            if (source.recordSize == 1) {
                made.stream.append(record.begin(), record.end());
                continue;
            }
            tsfixture::Record& row = made.records.emplace_back();
            tsfixture::Field bytes;
            bytes.kind = tsfixture::Field::Kind::Bytes;
            bytes.bytes.assign(record.begin(), record.end() - 4);
            row.fields.push_back(bytes);
            uint32_t rid = 0;
            std::memcpy(&rid, record.data() + record.size() - 4, 4);
            row.rid = rid;
        }
    }
    return document;
}

struct Records {
    uint64_t count = 0;
    double seconds = 0;
};

// Every record of every table, one at a time.
Records readEveryRecord(ITSReader& reader) {
    const auto start = Clock::now();
    Records read;
    uint32_t count = 0;
    reader.GetTableCount(count);
    std::vector<uint8_t> buffer;
    for (TID tid = 0; tid < count; ++tid) {
        TableInfo info;
        if (reader.GetTableInfo(tid, info) != kReaderOK) continue;
        buffer.resize(info.recordSize);
        for (RIX rix = 0; rix < info.count; ++rix)
            if (reader.ReadRecordByRIX(tid, rix, buffer.data()) == kReaderOK) ++read.count;
    }
    read.seconds = secondsSince(start);
    return read;
}

void report(const char* where, const char* figure, const Records& read, double pass) {
    std::printf("%s: %llu records, plain read %.3f s, validation pass %.3f s\n", where,
                static_cast<unsigned long long>(read.count), read.seconds, pass);
    bench::reportRatio("tsvalidators", figure, read.seconds > 0 ? pass / read.seconds : 0.0,
                       bench::atMost(3));
}

// The storage reader over the document written to a temporary file; false
// when it cannot be written or opened.
bool throughTheStorageReader(const std::vector<MemoryTSReader::Table>& tables) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "tsvalidators_bench.tsd";
    CoInitialize(nullptr);
    const auto writeStart = Clock::now();
    tsfixture::writeFixture(fixtureOf(tables), path);
    std::printf("wrote the document in %.2f s\n", secondsSince(writeStart));
    ITSReader* plain = GetTSFileReader(path.c_str());
    ITSReader* validated = GetTSFileReader(path.c_str());
    bool ok = plain && validated;
    if (ok) {
        const Records read = readEveryRecord(*plain);
        const auto passStart = Clock::now();
        recovery_testing::Recovery recovered(create_recovery_reader(TSReaderHolder(validated)));
        validated = nullptr;
        const double pass = secondsSince(passStart);
        ok = recovered != nullptr;
        report("storage reader", "validation pass against a plain read, through the storage reader", read,
               pass);
    }
    if (plain) plain->Close();
    if (validated) validated->Close();
    DeleteFileA(path.c_str());
    CoUninitialize();
    return ok;
}

}  // namespace

int main() {
    const auto tables = document();

    MemoryTSReader plain(tables);
    const Records read = readEveryRecord(plain);
    const auto passStart = Clock::now();
    auto recovered = recovery_testing::recover(new MemoryTSReader(tables));
    const double pass = secondsSince(passStart);
    report("in memory", "validation pass against a plain read, in memory", read, pass);

    const bool stored = throughTheStorageReader(tables);
    if (!stored) std::printf("the generated document could not be read\n");
    return recovered && stored ? 0 : 1;
}
