// Opens packages of 1,000 and 10,000 entries (--long: 100,000 too; --quick: 100 and 1,000) and
// lists every entry's name and size. Opening reads the central directory in one pass, so the time
// per entry should stay flat from one size to the next, ten times larger.
#include "benchsupport/BenchReport.h"
#include "pkg/Package.h"
#include "support/Utf8Path.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using testing_support::utf8;

void MakePackage(const std::string& path, int entries) {
    pkg::IPackagePtr package =
        pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, pkg::kOpenOut | pkg::kOpenTrunc);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    char name[64];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(name, sizeof name, "d%03d/file%06d.txt", i % 100, i);
        pkg::IPkgFilePtr file = package->GetFile(name, false);
        pkg::IPkgStreamPtr stream = file->GetStream(pkg::kStreamWrite);
        stream->write(name, static_cast<std::streamsize>(std::strlen(name)));
        stream->Close();
    }
    package->CommitUpdate();
    package->Close();
}

double ListOnce(const std::string& path, size_t& listed, uint64_t& checksum) {
    const auto start = Clock::now();
    pkg::IPackagePtr package = pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, pkg::kOpenIn);
    pkg::IPkgEntryIteratorPtr iterator;
    package->CreateEntryIterator(iterator, nullptr, "");
    uint64_t total = 0;
    listed = 0;
    for (; iterator->HasCurrent(); iterator->Next()) {
        pkg::IPkgEntryPtr entry = iterator->Current();
        total += entry->GetName().size();
        if (entry->GetType() == pkg::kEntryFile) total += entry->AsFile()->GetSize64();
        ++listed;
    }
    package->Close();
    const std::chrono::duration<double> spent = Clock::now() - start;
    checksum = total;
    return spent.count();
}

std::vector<int> SizesFor(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) return {100, 1000};
        if (std::strcmp(argv[i], "--long") == 0) return {1000, 10000, 100000};
    }
    return {1000, 10000};
}

}  // namespace

int main(int argc, char** argv) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) / L"pkg_open_bench";
    std::filesystem::create_directories(folder);
    std::printf("%10s %12s %14s %14s\n", "entries", "listed", "best open+list", "per entry");
    double previousPerEntry = 0;
    int previousEntries = 0;
    for (int entries : SizesFor(argc, argv)) {
        const std::string path = utf8(folder / (std::to_wstring(entries) + L".zip"));
        const auto made = Clock::now();
        MakePackage(path, entries);
        const std::chrono::duration<double> making = Clock::now() - made;
        double best = 1e9;
        size_t listed = 0;
        uint64_t checksum = 0;
        // Small packages list in a few milliseconds: more rounds, so a busy moment does not decide.
        double spent = 0;
        for (int round = 0; round < 5 || (spent < 0.5 && round < 100); ++round) {
            const double once = ListOnce(path, listed, checksum);
            best = std::min(best, once);
            spent += once;
        }
        // Copying every entry into a new file shows the rest of the path scales the same way.
        const auto copyStart = Clock::now();
        {
            pkg::IPackagePtr package =
                pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, pkg::kOpenIn);
            package->SaveAs(path + ".copy", pkg::kOpenOut | pkg::kOpenTrunc);
            package->Close();
        }
        const std::chrono::duration<double> copying = Clock::now() - copyStart;
        // The mimetype entry comes on top of the files.
        if (listed != static_cast<size_t>(entries) + 1) {
            std::printf("listed %zu of %d entries\n", listed, entries + 1);
            return 1;
        }
        const double perEntry = best / listed;
        std::printf("%10d %12zu %12.1f ms %11.2f us   (written in %.1f s, copied in %.1f s, checksum %llu)\n",
                    entries, listed, best * 1000, perEntry * 1e6, making.count(), copying.count(),
                    static_cast<unsigned long long>(checksum));
        if (previousEntries != 0) {
            // "Flat" read as the other growth goals of the project read it: at most 1.3.
            const std::string figure = "open and list, time per entry " + std::to_string(entries) + " against " +
                                       std::to_string(previousEntries);
            bench::reportRatio("pkg_open", figure.c_str(), perEntry / previousPerEntry, bench::atMost(1.3));
        }
        previousPerEntry = perEntry;
        previousEntries = entries;
    }
    std::filesystem::remove_all(folder);
    return 0;
}
