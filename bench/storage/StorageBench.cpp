// Inserts 500,000 records of 64 bytes into one table of a plain storage file,
// saves, reopens and reads them all (in order and at random RIXs), once under
// a 64 KB chunk-memory budget and once without bound; ReadFile over the saved
// file's bytes is the yardstick for the ordered read, which must run at least
// at a quarter of its speed.
//   --quick  50,000 records (the smallest size, to show it still works)
//   --long   5,000,000 records
#include "benchsupport/BenchReport.h"
#include "brkfs/ClassDescriptor.h"
#include "brkfs/FSApi.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRecordSize = 64;
// Added a chunk's worth at a time, the records fill their chunks as a writer
// adding one record at a time leaves them; batches of 1000 split each into two
// half-full chunks, twice the chunks for a reader to cross.
constexpr uint32_t kBatch = 61440 / kRecordSize;
constexpr uint8_t kClass = 4;
constexpr uint32_t kRandomReads = 100000;
// The ordered read and its yardstick take turns, each keeping its best time,
// so that a busy machine weighs on both alike.
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double peakMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakPagefileUsage / 1048576.0;
}

struct Run {
    double insert = 0, ordered = 1e9, random = 0, readFile = 1e9;
};

// Counts the value as read. A sum that nothing reads lets the compiler drop
// the loads that make it, and both loops timed here then ran without
// touching a record.
void keep(const uint64_t& value) { asm volatile("" : : "r"(&value) : "memory"); }

// A plain file under the path; an empty path asks for a temporary name.
_FILESPEC plainFile(const std::string& path) {
    _FILESPEC spec{};
    spec.type = FS_TYPE_PLAIN;
    std::memcpy(spec.typeCode, "BEN", 3);
    std::strncpy(spec.path, path.c_str(), sizeof spec.path - 1);
    if (path.empty()) spec.flags |= FS_FLAG_NO_NAME;
    return spec;
}

bool fail(const char* step, uint16_t code) {
    if (code == 0) return false;
    std::printf("%s failed: 0x%04X\n", step, code);
    return true;
}

// Reads the file in 64 KB blocks, summing the first word of every record as the ordered read does.
double readFileSeconds(const std::string& path) {
    uint64_t checksum = 0;
    const auto start = Clock::now();
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<uint8_t> block(65536);
    DWORD got = 0;
    while (ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got != 0) {
        for (DWORD at = 0; at + 4 <= got; at += kRecordSize) {
            uint32_t word = 0;
            std::memcpy(&word, &block[at], 4);
            checksum += word;
        }
    }
    CloseHandle(file);
    keep(checksum);
    return secondsSince(start);
}

// Makes the table and saves it; the file's path comes back.
bool insertAndSave(TSAppID& app, uint32_t records, Run& run, uint16_t& tid, std::string& path) {
    FSContext* context = nullptr;
    if (fail("FSCreate", FSCreate(&app, &context))) return false;
    FSTable* table = nullptr;
    if (fail("FSMakeTable", FSMakeTable(context, kClass, &tid))) return false;
    if (fail("FSCheckOut", FSCheckOut(context, tid, 1, &table))) return false;
    std::vector<uint8_t> batch(kBatch * kRecordSize);
    const auto start = Clock::now();
    for (uint32_t done = 0; done < records; done += kBatch) {
        const uint32_t count = std::min(kBatch, records - done);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t key = done + i;
            std::memcpy(&batch[i * kRecordSize], &key, 4);
        }
        if (fail("FSIAddPtr", FSIAddPtr(table, kFSLastRIX, count, 0, batch.data()))) return false;
    }
    FSCheckIn(table);
    if (fail("FSISaveCommit", FSISaveCommit(context, 1, 0))) return false;
    run.insert = secondsSince(start);
    path = FSFileSpec(context)->path;
    FSFileClose(context, 1);
    return true;
}

// Opens the saved file afresh, so no chunk is in memory yet, and checks the table out.
bool openTable(TSAppID& app, const std::string& path, uint16_t tid, FSContext*& context, FSTable*& table) {
    _FILESPEC spec = plainFile(path);
    uint16_t root = 0;
    if (fail("FSFileOpen", FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &context, &root)))
        return false;
    return !fail("FSCheckOut", FSCheckOut(context, tid, 0, &table));
}

bool orderedRead(TSAppID& app, const std::string& path, uint16_t tid, uint32_t records, Run& run) {
    FSContext* context = nullptr;
    FSTable* table = nullptr;
    if (!openTable(app, path, tid, context, table)) return false;
    const auto start = Clock::now();
    void* record = nullptr;
    uint64_t sum = 0;
    uint32_t seen = 0;
    if (fail("FSIxLock", FSIxLock(table, 0, &record, nullptr))) return false;
    for (; record; record = FSLockNext(table), ++seen) sum += *static_cast<uint32_t*>(record);
    run.ordered = std::min(run.ordered, secondsSince(start));
    FSCheckIn(table);
    FSFileClose(context, 1);
    // Every record begins with its RIX, so the sum also shows that each came once and whole.
    const uint64_t expected = uint64_t{records} * (records - 1) / 2;
    if (seen == records && sum == expected) return true;
    std::printf("ordered read saw %u of %u records, summing to %llu instead of %llu\n", seen, records,
                static_cast<unsigned long long>(sum), static_cast<unsigned long long>(expected));
    return false;
}

bool randomRead(TSAppID& app, const std::string& path, uint16_t tid, uint32_t records, Run& run) {
    FSContext* context = nullptr;
    FSTable* table = nullptr;
    if (!openTable(app, path, tid, context, table)) return false;
    std::mt19937 random(5);
    void* record = nullptr;
    uint64_t sum = 0;
    const auto start = Clock::now();
    for (uint32_t i = 0; i < kRandomReads; ++i) {
        if (fail("FSIxLock", FSIxLock(table, random() % records, &record, nullptr))) return false;
        sum += *static_cast<uint32_t*>(record);
    }
    run.random = secondsSince(start);
    FSCheckIn(table);
    FSFileClose(context, 1);
    return sum != 0;
}

bool measure(TSAppID& app, uint32_t records, Run& run) {
    uint16_t tid = 0;
    std::string path;
    if (!insertAndSave(app, records, run, tid, path)) return false;
    bool measured = true;
    for (int round = 0; measured && round < kRounds; ++round) {
        measured = orderedRead(app, path, tid, records, run);
        run.readFile = std::min(run.readFile, readFileSeconds(path));
    }
    measured = measured && randomRead(app, path, tid, records, run);
    DeleteFileA(path.c_str());
    return measured;
}

uint32_t recordsToRead(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) return 50000;
        if (std::strcmp(argv[i], "--long") == 0) return 5000000;
    }
    return 500000;
}

}  // namespace

int main(int argc, char** argv) {
    const uint32_t records = recordsToRead(argc, argv);
    brkfs::ClassDescriptor descriptor{0, 5, 8, kRecordSize, 61440 / kRecordSize, 61440 / kRecordSize / 4, 0};
    TSAppID app;
    app.signature = 0x5453;
    app.appVersion = 0x0100;
    app.classCount = 1;
    app.descriptors = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&descriptor));
    app.workingCopy = plainFile("");
    std::printf("%u records of %u bytes\n", records, kRecordSize);
    for (uint32_t budget : {65536u, 0u}) {
        app.memoryBudget = budget;
        Run run;
        if (!measure(app, records, run)) return 1;
        const double ratio = run.readFile / run.ordered;
        std::printf(
            "budget %s: insert+save %.0f records/s, ordered read %.0f records/s (%.2f ms, %.1f ns a record), "
            "random read %.0f records/s, ReadFile %.0f records/s (%.2f ms, %.1f ns a record), peak private "
            "memory so far %.1f MB\n",
            budget ? "64 KB" : "none", records / run.insert, records / run.ordered, run.ordered * 1000,
            run.ordered * 1e9 / records, kRandomReads / run.random, records / run.readFile, run.readFile * 1000,
            run.readFile * 1e9 / records, peakMegabytes());
        bench::reportRatio("storage",
                           budget ? "ordered read against ReadFile, 64 KB budget"
                                  : "ordered read against ReadFile, no budget",
                           ratio, bench::atLeast(0.25));
    }
    return 0;
}
