#pragma once

#include <windows.h>

namespace winimaging {

// The header of a 32-bit DIB whose rows run top row first, for drawing into
// or copying out of 0x00RRGGBB pixels row by row as they sit in memory.
inline BITMAPINFO topDownRgb32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace winimaging
