// Inserts 500,000 records of 64 bytes into one table of a plain storage file,
// saves, reopens and reads them all twice (in order and at random RIXs), once
// under a 64 KB chunk-memory budget and once without bound; ReadFile over the
// saved file's bytes is the yardstick for the ordered read.
#include "brkfs/ClassDescriptor.h"
#include "brkfs/FSApi.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

#include <windows.h>
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRecords = 500000;
constexpr uint32_t kRecordSize = 64;
constexpr uint32_t kBatch = 1000;
constexpr uint8_t kClass = 4;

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
    double insert = 0, ordered = 0, random = 0, readFile = 0;
    uint64_t checksum = 0;
};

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
double readFileSeconds(const std::string& path, uint64_t& checksum) {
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
    return secondsSince(start);
}

bool measure(TSAppID& app, Run& run) {
    FSContext* context = nullptr;
    if (fail("FSCreate", FSCreate(&app, &context))) return false;
    uint16_t tid = 0;
    FSTable* table = nullptr;
    if (fail("FSMakeTable", FSMakeTable(context, kClass, &tid))) return false;
    if (fail("FSCheckOut", FSCheckOut(context, tid, 1, &table))) return false;
    std::vector<uint8_t> batch(kBatch * kRecordSize);
    auto start = Clock::now();
    for (uint32_t done = 0; done < kRecords; done += kBatch) {
        for (uint32_t i = 0; i < kBatch; ++i) {
            const uint32_t key = done + i;
            std::memcpy(&batch[i * kRecordSize], &key, 4);
        }
        if (fail("FSIAddPtr", FSIAddPtr(table, kFSLastRIX, kBatch, 0, batch.data()))) return false;
    }
    FSCheckIn(table);
    if (fail("FSISaveCommit", FSISaveCommit(context, 1, 0))) return false;
    run.insert = secondsSince(start);
    const std::string path = FSFileSpec(context)->path;
    FSFileClose(context, 1);

    _FILESPEC spec = plainFile(path);
    uint16_t root = 0;
    if (fail("FSFileOpen", FSFileOpen(&spec, kFSOpenSaved, kFSCopyWhenReadOnly, &app, &context, &root)))
        return false;
    if (fail("FSCheckOut", FSCheckOut(context, tid, 0, &table))) return false;

    start = Clock::now();
    void* record = nullptr;
    uint64_t ordered = 0;
    uint32_t seen = 0;
    if (fail("FSIxLock", FSIxLock(table, 0, &record, nullptr))) return false;
    for (; record; record = FSLockNext(table), ++seen) ordered += *static_cast<uint32_t*>(record);
    run.ordered = secondsSince(start);
    std::mt19937 random(5);
    start = Clock::now();
    for (uint32_t i = 0; i < kRecords; ++i) {
        if (FSIxLock(table, random() % kRecords, &record, nullptr) != 0) return false;
        run.checksum += *static_cast<uint32_t*>(record);
    }
    run.random = secondsSince(start);
    FSCheckIn(table);
    FSFileClose(context, 1);

    uint64_t raw = 0;
    run.readFile = readFileSeconds(path, raw);
    DeleteFileA(path.c_str());
    if (seen != kRecords) std::printf("ordered read saw %u records\n", seen);
    run.checksum += ordered;
    return true;
}

}  // namespace

int main() {
    brkfs::ClassDescriptor records{0, 5, 8, kRecordSize, 61440 / kRecordSize, 61440 / kRecordSize / 4, 0};
    TSAppID app;
    app.signature = 0x5453;
    app.appVersion = 0x0100;
    app.classCount = 1;
    app.descriptors = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&records));
    app.workingCopy = plainFile("");
    for (uint32_t budget : {65536u, 0u}) {
        app.memoryBudget = budget;
        Run run;
        if (!measure(app, run)) return 1;
        std::printf(
            "budget %s: insert+save %.0f records/s, ordered read %.0f records/s, random read %.0f records/s, "
            "ReadFile %.0f records/s (ordered at %.2f of ReadFile), peak private memory so far %.1f MB\n",
            budget ? "64 KB" : "none", kRecords / run.insert, kRecords / run.ordered, kRecords / run.random,
            kRecords / run.readFile, run.readFile / run.ordered, peakMegabytes());
    }
    return 0;
}
