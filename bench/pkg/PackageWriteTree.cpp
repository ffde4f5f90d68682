/*
 * Fills a folder with reproducible files and lists them. KeptTree turns the shape's counts and
 * sizes into a folder name and returns the tree there if it is marked complete; otherwise MakeTree
 * writes it from the output of Text and Noise. Both derive their bytes from the requested size and
 * the file's index as seed, so a tree made again has the same content.
 */
#include "PackageWriteTree.h"

#include "support/FileBytes.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace bench_pkg {
namespace {

namespace fs = std::filesystem;

// Bumped whenever the generator below changes what it writes.
constexpr int kGeneratorVersion = 1;

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    testing_support::writeFileBytes(path, bytes);
}

std::string Noise(size_t count, uint32_t seed) {
    // Four spare bytes, because each step stores a whole word: for a count of 5 the second store
    // covers bytes 4 to 7, and the resize cuts the surplus.
    std::string bytes(count + 4, '\0');
    // Adding 1 gives seed 0 the state 1; the shifts and XORs below would leave a zero state at
    // zero.
    uint32_t state = seed * 2654435761u + 1;
    for (size_t at = 0; at < count; at += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::memcpy(&bytes[at], &state, 4);
    }
    bytes.resize(count);
    return bytes;
}

std::string Text(size_t count, uint32_t seed) {
    static const char* words[] = {"package", "entry",  "deflate", "stream", "central", "directory", "record",
                                  "update",  "commit", "the",     "of",     "and",     "a",         "zip"};
    std::string text;
    text.reserve(count + 16);
    uint32_t state = seed + 7;
    while (text.size() < count) {
        state = state * 1103515245u + 12345u;
        // The low bits of this generator repeat quickly, so the word is picked from high ones. The
        // lowest five cycle every 32 steps, which ends a line after one word in 32. The 14 must
        // match the length of words.
        text += words[(state >> 16) % 14];
        text += (state & 0x1F) == 0 ? ".\n" : " ";
    }
    text.resize(count);
    return text;
}

void MakeTree(const fs::path& root, const TreeShape& shape) {
    for (int i = 0; i < shape.textFiles; ++i)
        Write(root / L"text" / (L"doc" + std::to_wstring(i) + L".txt"), Text(shape.textBytes, i));
    for (int i = 0; i < shape.mediaFiles; ++i)
        Write(root / L"media" / (L"clip" + std::to_wstring(i) + L".bin"), Noise(shape.mediaBytes, i));
    for (int i = 0; i < shape.smallFiles; ++i) {
        const fs::path folder = root / L"small" / (L"f" + std::to_wstring(i % 50));
        Write(folder / (L"s" + std::to_wstring(i) + L".txt"),
              i % 3 ? Text(shape.smallBytes, i) : Noise(shape.smallBytes, i));
    }
}

}  // namespace

fs::path KeptTree(const fs::path& cache, const TreeShape& shape) {
    const std::wstring name = L"pkg_write-tree-v" + std::to_wstring(kGeneratorVersion) + L"-t" +
                              std::to_wstring(shape.textFiles) + L"x" + std::to_wstring(shape.textBytes) +
                              L"-m" + std::to_wstring(shape.mediaFiles) + L"x" +
                              std::to_wstring(shape.mediaBytes) + L"-s" + std::to_wstring(shape.smallFiles) +
                              L"x" + std::to_wstring(shape.smallBytes);
    const fs::path folder = cache / L"brivane-bench-cache" / name;
    const fs::path root = folder / L"tree";
    // The mark is written last: a tree whose making was stopped is made again.
    const fs::path complete = folder / L"complete";
    if (fs::exists(complete)) return root;
    fs::remove_all(folder);
    MakeTree(root, shape);
    Write(complete, "");
    return root;
}

std::vector<fs::path> TreeFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root))
        if (item.is_regular_file()) files.push_back(item.path());
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace bench_pkg
