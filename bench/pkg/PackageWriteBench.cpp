// Writes a mixed tree (text, already-compressed data, many small files) into a package and runs
// `zip -r -6` on the same tree beside it, then states the time and size ratios. A second write of
// the tree replaces one entry, so its commit compacts the package; its cost is printed against the
// plain write of the same run.
//   (default)  24 MB: 4 text files of 2 MB, 2 incompressible files of 4 MB, 2,000 small files
//   --quick    3 MB, 200 small files (the smallest size, to show it still works)
//   --long     200 MB: 40 text files, 20 incompressible files, 10,000 small files
// The tree is made once and kept in the temporary folder under a name made of its generator's
// parameters, so later runs only measure.
#include "PackageWriteTree.h"
#include "benchsupport/BenchReport.h"
#include "pkg/Package.h"
#include "support/HostTool.h"
#include "support/Utf8Path.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testing_support::utf8;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void AddFile(pkg::IPackage& package, const std::string& name, const fs::path& path,
             std::vector<char>& buffer) {
    pkg::IPkgFilePtr file = package.GetFile(name, false);
    pkg::IPkgStreamPtr stream = file->GetStream(pkg::kStreamWrite);
    std::ifstream in(path, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        stream->write(buffer.data(), in.gcount());
    stream->Close();
}

void AddTree(pkg::IPackage& package, const fs::path& root, const std::vector<fs::path>& files,
             bool replaceOne) {
    std::vector<char> buffer(1 << 16);
    for (const fs::path& path : files) {
        // fs::relative asks the system about every path component (about half a millisecond a file
        // here), which the package's time was charged with; the tree's paths all start with root.
        const std::string name = utf8(path.lexically_relative(root).generic_u8string());
        AddFile(package, name, path, buffer);
    }
    // Writing the first file again replaces its entry: its first copy becomes dead bytes.
    if (replaceOne && !files.empty())
        AddFile(package, utf8(files.front().lexically_relative(root).generic_u8string()), files.front(),
                buffer);
}

struct WriteTimes {
    double total = 1e9;
    double commit = 1e9;
};

constexpr int kRuns = 5;

void KeepBest(WriteTimes& best, const WriteTimes& run) {
    best.total = std::min(best.total, run.total);
    best.commit = std::min(best.commit, run.commit);
}

WriteTimes WritePackage(const fs::path& package, const fs::path& tree, const std::vector<fs::path>& files,
                        bool replaceOne) {
    const auto start = Clock::now();
    pkg::IPackagePtr written =
        pkg::zip::ZipPackageFactory::Instance().OpenPackage(utf8(package), pkg::kOpenOut | pkg::kOpenTrunc);
    written->BeginUpdate();
    AddTree(*written, tree, files, replaceOne);
    const auto commitStart = Clock::now();
    written->CommitUpdate();
    written->Close();
    return {secondsSince(start), secondsSince(commitStart)};
}

// The same deflate work without the package library, on the same processor: the floor that the
// library's own overhead sits on.
double DeflateAlone(const std::vector<fs::path>& files, uint64_t& deflated) {
    const auto start = Clock::now();
    deflated = 0;
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::vector<char> in(1 << 16);
    std::vector<unsigned char> out(1 << 16);
    for (const fs::path& path : files) {
        deflateReset(&stream);
        std::ifstream file(path, std::ios::binary);
        int flush = Z_NO_FLUSH;
        do {
            file.read(in.data(), static_cast<std::streamsize>(in.size()));
            flush = file ? Z_NO_FLUSH : Z_FINISH;
            stream.next_in = reinterpret_cast<Bytef*>(in.data());
            stream.avail_in = static_cast<uInt>(file.gcount());
            do {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                deflate(&stream, flush);
                deflated += out.size() - stream.avail_out;
            } while (stream.avail_out == 0);
        } while (flush != Z_FINISH);
    }
    deflateEnd(&stream);
    return secondsSince(start);
}

// Opening, reading and closing every file of the tree as the writes do, with nothing else: what
// Wine's file calls cost of the write.
double ReadAlone(const std::vector<fs::path>& files) {
    const auto start = Clock::now();
    std::vector<char> buffer(1 << 16);
    uint64_t bytes = 0;
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            bytes += static_cast<uint64_t>(in.gcount());
    }
    return bytes == 0 ? 0 : secondsSince(start);
}

// Runs a command in the host's shell, timed there in nanoseconds, so that neither the shell's
// start nor the wait for its status file counts; -1 when it failed.
double HostSeconds(const std::string& command) {
    const auto result = testing_support::runHostTool("start=$(date +%s%N); " + command +
                                                     " || exit 1; end=$(date +%s%N); echo $((end - start))");
    if (result.exitCode != 0) {
        std::printf("%s failed: %s\n", command.c_str(), result.output.c_str());
        return -1;
    }
    const size_t last = result.output.find_last_of("0123456789");
    const size_t first = result.output.find_last_not_of("0123456789", last);
    return std::stod(result.output.substr(first == std::string::npos ? 0 : first + 1)) / 1e9;
}

// zip's time, less the time of starting a program that does nothing: the package library's time
// has no process start in it.
double ZipSeconds(const fs::path& tree, const fs::path& archive) {
    fs::remove(archive);
    const double zip = HostSeconds("cd " + testing_support::hostPath(tree) + " && zip -q -r -6 " +
                                   testing_support::hostPath(archive) + " .");
    if (zip < 0) return -1;
    return zip - std::max(HostSeconds("/bin/true"), 0.0);
}

bench_pkg::TreeShape ShapeFor(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) return {1, 1000000, 1, 1000000, 200, 4000};
        if (std::strcmp(argv[i], "--long") == 0) return {40, 2000000, 20, 4000000, 10000, 4000};
    }
    return {4, 2000000, 2, 4000000, 2000, 4000};
}

}  // namespace

int main(int argc, char** argv) {
    const bench_pkg::TreeShape shape = ShapeFor(argc, argv);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const auto made = Clock::now();
    const fs::path tree = bench_pkg::KeptTree(fs::path(temp), shape);
    const std::vector<fs::path> files = bench_pkg::TreeFiles(tree);
    std::printf("tree: %zu files, %.1f MB (ready in %.1f s)\n", files.size(), shape.bytes() / 1e6,
                secondsSince(made));

    const fs::path work = fs::path(temp) / L"pkg_write_bench";
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path ours = work / L"ours.zip";
    const fs::path compacted = work / L"compacted.zip";
    // Every measurement takes its turn in each round and keeps its best time, so that a busy
    // machine weighs on all of them alike.
    WriteTimes plain;
    WriteTimes compacting;
    uint64_t deflated = 0;
    double floor = 1e9;
    double reading = 1e9;
    double zipTime = 1e9;
    const fs::path theirs = work / L"zip.zip";
    for (int run = 0; run < kRuns; ++run) {
        KeepBest(plain, WritePackage(ours, tree, files, false));
        floor = std::min(floor, DeflateAlone(files, deflated));
        const double zip = ZipSeconds(tree, theirs);
        if (zip <= 0) return 1;
        zipTime = std::min(zipTime, zip);
        reading = std::min(reading, ReadAlone(files));
        KeepBest(compacting, WritePackage(compacted, tree, files, true));
    }

    const double oursSize = static_cast<double>(fs::file_size(ours));
    const double zipSize = static_cast<double>(fs::file_size(theirs));
    std::printf("package library: %8.3f s %12.0f bytes\n", plain.total, oursSize);
    std::printf("zip -r -6:       %8.3f s %12.0f bytes (a native Linux program; its start subtracted)\n",
                zipTime, zipSize);
    std::printf("deflate alone:   %8.3f s %12.0f bytes (same process, no package)\n", floor,
                static_cast<double>(deflated));
    std::printf("reading alone:   %8.3f s (opening, reading and closing every file)\n", reading);
    std::printf("of the package library's time: reading the files %.0f%%, deflate %.0f%%, the library %.0f%%\n",
                100 * reading / plain.total, 100 * (floor - reading) / plain.total,
                100 * (plain.total - floor) / plain.total);
    std::printf("plain write:       %8.3f s, of which commit %6.3f s\n", plain.total, plain.commit);
    std::printf("compacting write:  %8.3f s, of which commit %6.3f s (%.0f bytes)\n", compacting.total,
                compacting.commit, static_cast<double>(fs::file_size(compacted)));
    std::printf("compacting / plain: whole write %.3f, commit alone %.1f\n", compacting.total / plain.total,
                compacting.commit / plain.commit);
    bench::reportRatio("pkg_write", "time against zip -r -6", plain.total / zipTime, bench::atMost(1.0));
    bench::reportRatio("pkg_write", "size against zip -r -6", oursSize / zipSize, bench::atMost(1.01));
    // What zip's time cannot show apart: zip is a native 64-bit program with deflate code of its
    // own, while the package library runs as 32-bit code (emulated on some machines) and deflates
    // through zlib with the fixed parameters of its entries (default level, memory level 9).
    // Deflating the same files in this process, with the same reads and no package, already takes
    // longer than zip; the library's own part of the time is what it adds to that.
    bench::reportRatio("pkg_write", "time against deflate alone in the same process", plain.total / floor,
                       bench::atMost(1.25));
    fs::remove_all(work);
    return 0;
}
