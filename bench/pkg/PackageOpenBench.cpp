// Opens packages of 1000, 10000 and 100000 entries and lists every entry's name and size. Opening
// reads the central directory in one pass, so the time per entry should stay flat.
#include "pkg/Package.h"
#include "support/Utf8Path.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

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

}  // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path folder = std::filesystem::path(temp) / L"pkg_open_bench";
    std::filesystem::create_directories(folder);
    std::printf("%10s %12s %14s %14s\n", "entries", "listed", "best open+list", "per entry");
    for (int entries : {1000, 10000, 100000}) {
        const std::string path = utf8(folder / (std::to_wstring(entries) + L".zip"));
        const auto made = Clock::now();
        MakePackage(path, entries);
        const std::chrono::duration<double> making = Clock::now() - made;
        double best = 1e9;
        size_t listed = 0;
        uint64_t checksum = 0;
        for (int round = 0; round < 5; ++round) best = std::min(best, ListOnce(path, listed, checksum));
        // Copying every entry into a new file shows the rest of the path scales the same way.
        const auto copyStart = Clock::now();
        {
            pkg::IPackagePtr package =
                pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, pkg::kOpenIn);
            package->SaveAs(path + ".copy", pkg::kOpenOut | pkg::kOpenTrunc);
            package->Close();
        }
        const std::chrono::duration<double> copying = Clock::now() - copyStart;
        std::printf("%10d %12zu %12.1f ms %11.2f us   (written in %.1f s, copied in %.1f s, checksum %llu)\n",
                    entries, listed, best * 1000, best * 1e6 / listed, making.count(), copying.count(),
                    static_cast<unsigned long long>(checksum));
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
