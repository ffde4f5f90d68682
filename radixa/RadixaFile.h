#pragma once

#include <string>

namespace vintrel_private {

// Whole-file transfers for the readers and writers of the database.
class RadixaFile {
public:
    // False when the file cannot be opened or read to its end.
    [[nodiscard]] static bool readAll(const char* path, std::string& bytes);

    // False when the file cannot be opened or written completely; a file that
    // failed half-way is removed, so that nothing incomplete looks like a result.
    [[nodiscard]] static bool writeAll(const char* path, const std::string& bytes, bool textMode);
};

}  // namespace vintrel_private
