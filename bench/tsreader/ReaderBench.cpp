// Reads every record of a generated document of 100,000 stories (40 bytes) one
// at a time and in ranges, through a canonical reader and through a converting
// reader that widens each record to 42 bytes (the ranges then pass through the
// 64 KB scratch area in pieces), beside the storage library read directly
// (FSIxLock) as the yardstick. --quick writes 2,000 stories, to prove it runs.
#include "CBrkfsBasedTSReader.h"
#include "CTSConvertingReader.h"
#include "NullConverter.h"
#include "ReaderCreator.h"
#include "TS7AppIDGen.h"
#include "benchsupport/BenchReport.h"
#include "brkvm/BRKVM32CJK.h"
#include "convert/MapConverter.h"
#include "tscompound/CompoundFile.h"
#include "tscompound/ObjectPool.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Table ids follow the order of the tables in the description that main writes, counted from 0:
// table 24 comes first, so the stories of class 26 are table 1.
constexpr TID kStories = 1;
constexpr uint32_t kRun = 1000;

// Keeps the yardstick's reads from being optimised away.
volatile uint64_t sink = 0;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The first 40 bytes keep their offsets and the two added bytes are zeroed, so byte 36, which the
// checksums sum, is the same before and after widening.
void widen(const uint8_t* source, uint8_t* destination) {
    std::memcpy(destination, source, 40);
    destination[40] = destination[41] = 0;
}

// Each row pairs a class with its size before and after and the function that converts a record.
// Class 24 stays at 2474 bytes and needs no function, while class 26 grows from 40 to 42 through
// widen.
struct WideningLayout {
    static constexpr uint8_t kLastClass = 52;
    static constexpr ClassConversion kRows[] = {{24, 2474, 2474, nullptr}, {26, 40, 42, &widen}};
    static constexpr ConversionMap kMap{kRows};
};

// Readers are given up through Close, not delete. unique_ptr skips the deleter when it holds null,
// so a failed open needs no special care.
struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};
using Reader = std::unique_ptr<ITSReader, CloseReader>;

// Both readers are built from this one template, so the converter is all that differs between the
// two sets of timings.
template <typename Converter>
Reader open(const std::string& path) {
    auto generator = std::make_shared<TS7AppIDGen>(1, &CopyObjectPool, nullptr, nullptr);
    return Reader(openReader<CTSConvertingReader<CBrkfsBasedTSReader, Converter>>(path, generator));
}

struct Timing {
    double oneByOne = 0, ranges = 0;
    uint64_t checksum = 0;
};

Timing time(ITSReader& reader, uint32_t count) {
    TableInfo info;
    reader.GetTableInfo(kStories, info);
    // Sized from the record size the reader itself reports, so one buffer holds a whole run of
    // either width, such as 1000 * 42 = 42,000 bytes.
    std::vector<uint8_t> buffer(size_t{kRun} * info.recordSize);
    Timing timing;
    auto start = Clock::now();
    for (RIX rix = 0; rix < count; ++rix) {
        reader.ReadRecordByRIX(kStories, rix, buffer.data());
        timing.checksum += buffer[36];
    }
    timing.oneByOne = secondsSince(start);
    start = Clock::now();
    for (RIX first = 0; first < count; first += kRun) {
        // The last range is cut to what is left: with a count of 2,500 the ranges would be 1000,
        // 1000 and 500. Only the first record of each range enters the checksum.
        reader.ReadRange(kStories, first, std::min(kRun, count - first), buffer.data());
        timing.checksum += buffer[36];
    }
    timing.ranges = secondsSince(start);
    return timing;
}

// The storage library read directly, as the yardstick.
double direct(const std::string& path, uint32_t count) {
    TS7AppIDGen generator(1, nullptr, nullptr, nullptr);
    TSAppIDHolder* holder = nullptr;
    generator.GetAppID(holder);
    _FILESPEC spec{};
    FMCreateSpec(&spec, FS_TYPE_COMPOUND, 0, path.c_str());
    FSContext* file = nullptr;
    uint16_t root = 0;
    // A negative result tells main that the open failed, since a measured time cannot be below
    // zero.
    if (FSFileOpen(&spec, 0, kFSCopyAlways, holder->block, &file, &root) != 0) return -1;
    FSTable* table = nullptr;
    FSCheckOut(file, kStories, 0, &table);
    uint64_t checksum = 0;
    // The clock starts once the table is checked out, so opening the file is not counted.
    const auto start = Clock::now();
    for (RIX rix = 0; rix < count; ++rix) {
        void* record = nullptr;
        FSIxLock(table, rix, &record, nullptr);
        // The record is read through the pointer the lock hands back, so unlike the readers' loops
        // this one fills no buffer.
        if (record) checksum += static_cast<uint8_t*>(record)[36];
    }
    const double seconds = secondsSince(start);
    FSCheckIn(table);
    FSFileClose(file, 0);
    ReleaseAppID(holder);
    sink = checksum;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const uint32_t count = quick ? 2000 : 100000;
    CoInitialize(nullptr);
    install_cd_file_system();
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "reader_bench.tsd";
    const std::string description =
        "layout 7J\ntable 24\nrecord\ntable 26\nrecord count=" + std::to_string(count) + "\n";
    auto start = Clock::now();
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    std::printf("wrote %u stories in %.2f s\n", count, secondsSince(start));

    const double yardstick = direct(path, count);
    Reader canonical = open<NullConverter>(path);
    Reader widening = open<MapConverter<WideningLayout>>(path);
    if (!canonical || !widening || yardstick < 0) {
        std::printf("the document cannot be opened\n");
        return 1;
    }
    const Timing plain = time(*canonical, count);
    const Timing converted = time(*widening, count);
    // Ranges are also divided by records, not by calls, so all the figures compare: 0.05 s over
    // 100,000 records is 500 ns.
    const auto perRecord = [&](double seconds) { return seconds * 1e9 / count; };
    std::printf("FSIxLock directly          %8.1f ns a record\n", perRecord(yardstick));
    std::printf("canonical, one by one      %8.1f ns a record (%.2fx)\n", perRecord(plain.oneByOne),
                plain.oneByOne / yardstick);
    std::printf("canonical, ranges of %u  %8.1f ns a record\n", kRun, perRecord(plain.ranges));
    std::printf("converting, one by one     %8.1f ns a record (%.2fx)\n", perRecord(converted.oneByOne),
                converted.oneByOne / yardstick);
    std::printf("converting, ranges of %u %8.1f ns a record\n", kRun, perRecord(converted.ranges));
    // No goal was set for the readers; their one-by-one reads against the storage library are shown.
    bench::reportFigure("tsreader", "canonical reader, one record at a time, against FSIxLock",
                        plain.oneByOne / yardstick);
    bench::reportFigure("tsreader", "converting reader, one record at a time, against FSIxLock",
                        converted.oneByOne / yardstick);
    // Both readers must be closed here: left to the end of main, they would close only after the
    // file is deleted and the file system and COM are shut down.
    canonical.reset();
    widening.reset();
    DeleteFileA(path.c_str());
    uninstall_cd_file_system();
    CoUninitialize();
    // Equal sums show that both readers returned the same byte 36 for the records sampled; a
    // mismatch makes the run fail.
    return plain.checksum == converted.checksum ? 0 : 1;
}
