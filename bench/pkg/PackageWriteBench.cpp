// Writes a 200 MB mixed tree (text, already-compressed data, many small files) into a package and
// runs `zip -r -6` on the same tree beside it, then prints the time and size ratios. A second write
// of the tree replaces one entry, so its commit compacts the package; its cost is printed against
// the plain write of the same run.
#include "pkg/Package.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Utf8Path.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testing_support::utf8;

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    testing_support::writeFileBytes(path, bytes);
}

std::string Noise(size_t count, uint32_t seed) {
    std::string bytes(count, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string Text(size_t count, uint32_t seed) {
    static const char* words[] = {"package", "entry",  "deflate", "stream", "central", "directory", "record",
                                  "update",  "commit", "the",     "of",     "and",     "a",         "zip"};
    std::string text;
    uint32_t state = seed + 7;
    while (text.size() < count) {
        state = state * 1103515245u + 12345u;
        text += words[(state >> 16) % 14];
        text += (state & 0x1F) == 0 ? ".\n" : " ";
    }
    text.resize(count);
    return text;
}

// About 200 MB: 80 MB of text, 80 MB of incompressible data, and 40 MB in 10000 small files.
void MakeTree(const fs::path& root) {
    for (int i = 0; i < 40; ++i)
        WriteFile(root / L"text" / (L"doc" + std::to_wstring(i) + L".txt"), Text(2000000, i));
    for (int i = 0; i < 20; ++i)
        WriteFile(root / L"media" / (L"clip" + std::to_wstring(i) + L".bin"), Noise(4000000, i));
    for (int i = 0; i < 10000; ++i) {
        const fs::path folder = root / L"small" / (L"f" + std::to_wstring(i % 50));
        WriteFile(folder / (L"s" + std::to_wstring(i) + L".txt"), i % 3 ? Text(4000, i) : Noise(4000, i));
    }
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

void AddTree(pkg::IPackage& package, const fs::path& root, bool replaceOne) {
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file()) files.push_back(item.path());
    std::sort(files.begin(), files.end());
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
    double total = 0;
    double commit = 0;
};

constexpr int kWriteRuns = 3;

WriteTimes Best(const WriteTimes& a, const WriteTimes& b) {
    return {std::min(a.total, b.total), std::min(a.commit, b.commit)};
}

WriteTimes WritePackage(const fs::path& package, const fs::path& tree, bool replaceOne) {
    const auto start = Clock::now();
    pkg::IPackagePtr written =
        pkg::zip::ZipPackageFactory::Instance().OpenPackage(utf8(package), pkg::kOpenOut | pkg::kOpenTrunc);
    written->BeginUpdate();
    AddTree(*written, tree, replaceOne);
    const auto commitStart = Clock::now();
    written->CommitUpdate();
    written->Close();
    const auto end = Clock::now();
    return {std::chrono::duration<double>(end - start).count(),
            std::chrono::duration<double>(end - commitStart).count()};
}

}  // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const fs::path work = fs::path(temp) / L"pkg_write_bench";
    fs::remove_all(work);
    const fs::path tree = work / L"tree";
    std::printf("making the tree...\n");
    MakeTree(tree);

    const fs::path ours = work / L"ours.zip";
    // The two writes take turns, and each keeps its best time, so that a busy machine weighs on
    // both alike.
    const fs::path compacted = work / L"compacted.zip";
    WriteTimes plain = WritePackage(ours, tree, false);
    WriteTimes compacting = WritePackage(compacted, tree, true);
    for (int run = 1; run < kWriteRuns; ++run) {
        plain = Best(plain, WritePackage(ours, tree, false));
        compacting = Best(compacting, WritePackage(compacted, tree, true));
    }
    const std::chrono::duration<double> oursTime(plain.total);

    // The same deflate work without the package library, on the same (emulated) processor: the
    // floor that the library's own overhead sits on.
    const auto floorStart = Clock::now();
    uint64_t deflated = 0;
    {
        z_stream stream{};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        std::vector<char> in(1 << 16);
        std::vector<unsigned char> out(1 << 16);
        for (const auto& item : fs::recursive_directory_iterator(tree)) {
            if (!item.is_regular_file()) continue;
            deflateReset(&stream);
            std::ifstream file(item.path(), std::ios::binary);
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
    }
    const std::chrono::duration<double> floorTime = Clock::now() - floorStart;

    const fs::path theirs = work / L"zip.zip";
    const auto zipStart = Clock::now();
    const auto result =
        testing_support::runHostTool("cd " + testing_support::hostPath(tree) + " && zip -q -r -6 " +
                                     testing_support::hostPath(theirs) + " .");
    const std::chrono::duration<double> zipTime = Clock::now() - zipStart;
    if (result.exitCode != 0) std::printf("zip failed: %s\n", result.output.c_str());

    const double oursSize = static_cast<double>(fs::file_size(ours));
    const double zipSize = static_cast<double>(fs::file_size(theirs));
    std::printf("package library: %8.2f s %12.0f bytes\n", oursTime.count(), oursSize);
    std::printf("zip -r -6:       %8.2f s %12.0f bytes (native)\n", zipTime.count(), zipSize);
    std::printf("deflate alone:   %8.2f s %12.0f bytes (same process, no package)\n", floorTime.count(),
                static_cast<double>(deflated));
    std::printf("time ratio (ours / zip): %.3f\n", oursTime.count() / zipTime.count());
    std::printf("size ratio (ours / zip): %.4f\n", oursSize / zipSize);
    std::printf("library overhead over deflate alone: %.3f\n", oursTime.count() / floorTime.count());
    std::printf("plain write:       %8.2f s, of which commit %6.2f s\n", plain.total, plain.commit);
    std::printf("compacting write:  %8.2f s, of which commit %6.2f s (%.0f bytes)\n", compacting.total,
                compacting.commit, static_cast<double>(fs::file_size(compacted)));
    std::printf("compacting / plain: whole write %.3f, commit alone %.1f\n", compacting.total / plain.total,
                compacting.commit / plain.commit);
    fs::remove_all(work);
    return 0;
}
