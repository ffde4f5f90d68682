/*
 * Moves whole files between disk and a string through C stdio.
 */
#include "RadixaFile.h"

#include <cstdio>

namespace vintrel_private {

bool RadixaFile::readAll(const char* path, std::string& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    bytes.clear();
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it needs
    // the file still open.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

bool RadixaFile::writeAll(const char* path, const std::string& bytes, bool textMode) {
    std::FILE* file = std::fopen(path, textMode ? "w" : "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may be written only at the close, so its result counts too.
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    std::remove(path);
    return false;
}

}  // namespace vintrel_private
