/*
 * Reads and writes whole files in binary mode, so that line ends stay as they are.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <sstream>

namespace testing_support {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
