// Imports generated publications of 50, 200 and 1000 pages in process, the
// framework's walk pulling every element and asking every getter, and reads
// every record of the same document through the reader linked in, in the
// same run, as the yardstick. Prints the import against the plain read (goal:
// at most 5) and the time per page at 1000 pages against 50 (goal: at most
// 1.5). --quick imports 2 and 4 pages, to prove it runs.
#include "PublicationText.h"
#include "marvosa/host/ImportRunner.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsmodule/FSINTF.h"
#include "tsreader/TSFileReader.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

extern "C" MVReader* GetReader();

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the yardstick's reads from being optimised away.
volatile uint64_t sink = 0;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every record of every table, one at a time; negative when the document
// cannot be opened.
double plainRead(const std::filesystem::path& document) {
    const auto start = Clock::now();
    ITSReader* reader = GetTSFileReader(document.string().c_str());
    if (reader == nullptr) return -1;
    uint32_t tables = 0;
    reader->GetTableCount(tables);
    uint64_t checksum = 0;
    std::vector<uint8_t> record;
    for (TID tid = 0; tid <= tables; ++tid) {
        TableInfo info;
        if (reader->GetTableInfo(tid, info) != kReaderOK || info.recordSize == 0) continue;
        record.resize(info.recordSize);
        for (RIX rix = 0; rix < info.count; ++rix) {
            if (reader->ReadRecordByRIX(tid, rix, record.data()) == kReaderOK) checksum += record[0];
        }
    }
    reader->Close();
    sink = checksum;
    return secondsSince(start);
}

struct Result {
    int pages = 0;
    double read = 0, import = 0;
};

bool measure(const std::filesystem::path& folder, int pages, Result& result) {
    const std::filesystem::path document = folder / ("pages" + std::to_string(pages) + ".q65");
    tsfixture::writeFixture(tsfixture::parseFixture(publicationText(pages)), document);
    result.pages = pages;
    result.read = plainRead(document);
    if (result.read < 0) {
        std::printf("%d pages: the document cannot be opened\n", pages);
        return false;
    }
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = document;
    const auto start = Clock::now();
    const std::string dump = mvhost::runImport(options);
    result.import = secondsSince(start);
    tsmodule::releaseRecordBuffer();
    std::filesystem::remove(document);
    // The pictures reach the dump, or the walk measured is not the whole one; the
    // dump shows one object list for two facing pages.
    std::set<std::string> pictures;
    for (size_t at = dump.find("Picture#"); at != std::string::npos; at = dump.find("Picture#", at + 1))
        pictures.insert(dump.substr(at, dump.find_first_not_of("0123456789", at + 8) - at));
    if (pictures.size() < static_cast<size_t>(pages / 2 + 1)) {
        std::printf("%d pages: only %zu pictures imported\n%s\n", pages, pictures.size(), dump.c_str());
        return false;
    }
    std::printf("%5d pages: plain read %8.3f s, import %8.3f s (%.2fx), %.2f ms a page\n", pages, result.read,
                result.import, result.import / result.read, result.import * 1e3 / pages);
    // The large sizes take minutes: each line shows as soon as it is measured.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const std::vector<int> sizes = quick ? std::vector<int>{2, 4} : std::vector<int>{50, 200, 1000};
    CoInitialize(nullptr);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp);
    std::vector<Result> results;
    for (int pages : sizes) {
        Result result;
        if (!measure(folder, pages, result)) return 1;
        results.push_back(result);
    }
    const Result& small = results.front();
    const Result& large = results.back();
    double worst = 0;
    for (const Result& result : results) worst = std::max(worst, result.import / result.read);
    const double growth = (large.import / large.pages) / (small.import / small.pages);
    std::printf("import against plain read: at most %.2fx (goal 5)\n", worst);
    std::printf("time a page, %d against %d pages: %.2fx (goal 1.5)\n", large.pages, small.pages, growth);
    CoUninitialize();
    return 0;
}
