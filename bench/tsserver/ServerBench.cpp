// The reader server's costs: one request's round trip, every record of a
// generated document read through the proxy and in process, and read-all in
// the server beside the same walk in process. The goal for read-all in the
// server is at most 1.5 times the walk in process plus one server start.
// --quick writes a small document, to prove the benchmark runs.
#include "ReadAllTables.h"
#include "benchsupport/BenchReport.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsipcreader/TSIPCReader.h"
#include "tsreader/TSFileReader.h"

#include <windows.h>
#include <objbase.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr TID kStories = 1;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};
using Reader = std::unique_ptr<ITSReader, CloseReader>;

// Reads every story one at a time; the sum of a byte of each keeps the reads.
double everyRecord(ITSReader& reader, uint32_t count, uint64_t& checksum) {
    std::vector<uint8_t> record(40);
    const auto start = Clock::now();
    for (RIX rix = 0; rix < count; ++rix) {
        reader.ReadRecordByRIX(kStories, rix, record.data());
        checksum += record[36];
    }
    return secondsSince(start);
}

std::string description(uint32_t stories, uint32_t streamBytes) {
    return "layout 7J\ntable 24\nrecord\ntable 26\nrecord count=" + std::to_string(stories) +
           "\ntable 25\nrecord count=" + std::to_string(stories / 4) + "\ntable 13\nbytes \"" +
           std::string(streamBytes, 's') + "\"\n";
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const uint32_t stories = quick ? 500 : 40000;
    const uint32_t roundTrips = quick ? 200 : 20000;
    CoInitialize(nullptr);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "server_bench.tsd";
    tsfixture::writeFixture(tsfixture::parseFixture(description(stories, quick ? 20000 : 400000)), path);

    auto start = Clock::now();
    Reader proxy(new TSIPCReader());
    auto* server = static_cast<TSIPCReader*>(proxy.get());
    if (server->open_in_server(path) != kReaderOK) {
        std::printf("the server cannot open the document\n");
        return 1;
    }
    const double serverStart = secondsSince(start);
    std::printf("server start                 %9.2f ms\n", serverStart * 1e3);
    Reader local(GetTSFileReader(path.c_str()));
    if (!local) {
        std::printf("the document cannot be opened in process\n");
        return 1;
    }

    uint16_t version = 0;
    start = Clock::now();
    for (uint32_t trip = 0; trip < roundTrips; ++trip) proxy->GetFormatVersion(version);
    const double roundTrip = secondsSince(start) / roundTrips;
    std::printf("one round trip               %9.2f us\n", roundTrip * 1e6);

    uint64_t throughServer = 0, inProcess = 0;
    const double proxied = everyRecord(*proxy, stories, throughServer);
    std::printf("a record through the server  %9.2f us (%u records)\n", proxied * 1e6 / stories, stories);
    const double direct = everyRecord(*local, stories, inProcess);
    std::printf("a record in process          %9.2f us\n", direct * 1e6 / stories);

    start = Clock::now();
    const ReaderStatus readAll = server->read_all_in_server();
    const double readAllInServer = secondsSince(start);
    std::printf("read-all in the server       %9.2f ms\n", readAllInServer * 1e3);
    // A reader of its own, so that its caches are as cold as the server's.
    Reader walker(GetTSFileReader(path.c_str()));
    start = Clock::now();
    read_all_tables(*walker);
    const double walkInProcess = secondsSince(start);
    walker.reset();

    std::printf("the same walk in process     %9.2f ms\n", walkInProcess * 1e3);
    bench::reportRatio("tsserver",
                       "read-all in the server against 1.5 times the walk in process plus one start",
                       readAllInServer / (1.5 * walkInProcess + serverStart), bench::atMost(1));
    proxy.reset();
    local.reset();
    DeleteFileA(path.c_str());
    CoUninitialize();
    return readAll == kReaderOK && throughServer == inProcess ? 0 : 1;
}
