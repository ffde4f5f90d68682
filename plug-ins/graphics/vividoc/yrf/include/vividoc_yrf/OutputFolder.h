// Where an export writes what goes beside its output.
#pragma once

#include <filesystem>

namespace vividoc {

// The folder of an output file. An output named without a folder lies in the
// current folder, and so does everything the export writes beside it; the
// calls that make a file in a folder take no empty folder for that.
inline std::filesystem::path OutputFolder(const std::filesystem::path& output) {
    const std::filesystem::path folder = output.parent_path();
    return folder.empty() ? std::filesystem::path(L".") : folder;
}

}  // namespace vividoc
