#pragma once

// Ports the stand-in draws into: offscreen worlds, and the ports it associates
// with native windows. Both hold real 32-bit pixels; a window's port shows
// them in its window through GDI.
#include "quicktime/QuickTimeClient.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace quicktime {

struct GrafPort {
    PixMap pixMap;
    PixMap* pixMapPointer = &pixMap;  // what the port's PixMapHandle points at
    std::vector<std::uint8_t> pixels;
    Rect clip;              // in the port's coordinates
    HWND window = nullptr;  // null for an offscreen world
    bool locked = false;

    PixMapHandle pixMapHandle() { return &pixMapPointer; }
};

// Null with the error for a depth other than 32 or 0, an empty rectangle, or
// one wider than a pixel map's row can hold or too large to allocate.
GrafPort* newOffscreen(const Rect& bounds, std::int16_t depth, QDErr& error);
// The window's one port, made on first association at its client size; null
// for what is not a window.
GrafPort* associateWindow(HWND window);
GrafPort* windowPort(HWND window);
bool isPort(GrafPtr port);
bool isOffscreen(GrafPtr port);
void disposePort(GrafPtr port);
GrafPort* portOfPixMap(PixMapHandle pixels);
int liveOffscreens();
int livePortAssociations();

// The port drawing goes to (GetGWorld, SetGWorld).
struct CurrentPort {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
};
CurrentPort& currentPort();

// Drawing inside the port's bounds and clip; rectangles in port coordinates.
void fillRect(GrafPort& port, const Rect& rect, std::uint32_t argb);
// Scales an image of width x height pixels (0xAARRGGBB) to the rectangle.
void drawImage(GrafPort& port, const Rect& destination, const std::uint32_t* image, int width, int height);
// Copies a window's port into its window.
void showInWindow(GrafPort& port);
bool readPixel(const GrafPort& port, int h, int v, std::uint32_t& argb);

}  // namespace quicktime
