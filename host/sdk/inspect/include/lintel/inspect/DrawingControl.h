#pragma once

// Host-only: the drawing ports the host hands plug-ins, made for tests and the
// host's own windows, and what a recording port saw.
#include "lintel/IGraphicsPort.h"
#include "lintel/LintelAPI.h"

#include <windows.h>

#include <cstdint>

extern "C" {

// A port over a new white 32-bit bitmap; null for a size of 0 or below, or
// above 16384 on a side. Released like any interface.
LINTEL_API IGraphicsPort* LintelNewBitmapPort(std::int32_t width, std::int32_t height);
// A port drawing into a window's client area until released.
LINTEL_API IGraphicsPort* LintelNewWindowPort(HWND window);
// A port that logs every operation, with points in user and device space, and
// passes it on to `inner` (which it holds).
LINTEL_API IGraphicsPort* LintelNewRecordingPort(IGraphicsPort* inner);
// The log of a recording port, one operation a line, copied into `text` (UTF-8,
// cut to `size` bytes with its terminator); answers the length of the whole log.
LINTEL_API std::int32_t LintelRecordingPortLog(IGraphicsPort* port, char* text, std::int32_t size);
// A pixel of a bitmap port as 0xAARRGGBB; 0 outside it or for another port.
LINTEL_API std::uint32_t LintelBitmapPortPixel(IGraphicsPort* port, std::int32_t x, std::int32_t y);
// Copies a bitmap port's pixels as 32-bit BGRA rows, top row first, `stride`
// bytes apart (at least 4 a pixel); 1 when copied.
LINTEL_API std::int16_t LintelBitmapPortPixels(IGraphicsPort* port, std::uint8_t* pixels,
                                               std::int32_t stride);
// Writes a bitmap port's pixels as a PNG file through GDI+; 1 when written.
LINTEL_API std::int16_t LintelSaveBitmapPortPNG(IGraphicsPort* port, const wchar_t* path);
// Writes 32-bit BGRX rows (top row first; the fourth byte is ignored) as a PNG
// file; 1 when written. The file is put in place whole or not at all.
LINTEL_API std::int16_t LintelSavePixelsPNG(const std::uint8_t* pixels, std::int32_t width,
                                            std::int32_t height, std::int32_t stride, const wchar_t* path);
}
