#pragma once

// The mixed tree that pkg_write_bench packs: text, incompressible data and many small files (a
// third of them incompressible too). Making it costs more than packing it, so it is made once and
// kept under a name made of its shape.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench_pkg {

struct TreeShape {
    int textFiles;
    uint32_t textBytes;
    int mediaFiles;
    uint32_t mediaBytes;
    int smallFiles;
    uint32_t smallBytes;

    double bytes() const {
        return double(textFiles) * textBytes + double(mediaFiles) * mediaBytes + double(smallFiles) * smallBytes;
    }
};

// The tree's root under `cache`, made first when no complete tree of this shape is there.
std::filesystem::path KeptTree(const std::filesystem::path& cache, const TreeShape& shape);

// Every file of the tree, in name order.
std::vector<std::filesystem::path> TreeFiles(const std::filesystem::path& root);

}  // namespace bench_pkg
