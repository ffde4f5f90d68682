// Pictures from files, decoded by GDI+.
#pragma once

#include <cstdint>
#include <vector>

namespace kivhost {

struct LoadedPicture {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::vector<std::uint8_t> rows;  // R, G, B, with A first when alpha; no padding
    std::vector<std::uint8_t> file;  // the file's own bytes
};

// False when the file cannot be read or GDI+ cannot decode it.
bool loadPicture(const wchar_t* path, LoadedPicture& picture);

// Whether the bytes begin as a JPEG stream does (start-of-image marker).
bool isJpegData(const std::vector<std::uint8_t>& bytes);

}  // namespace kivhost
