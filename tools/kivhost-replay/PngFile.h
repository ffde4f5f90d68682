// Writes A, R, G, B pixel rows as a PNG file through GDI+.
#pragma once

#include <cstdint>
#include <filesystem>

namespace replay {

// Rows top first, 4 bytes a pixel (A, R, G, B), byteWidth bytes apart.
bool writePng(const std::filesystem::path& file, const std::uint8_t* argb, int width, int height,
              int byteWidth);

}  // namespace replay
