/*
 * Keeps the registry of ports and does the drawing into their memory. Offscreen worlds and window
 * ports are built the same way and then owned by one map, with a second map leading from a window
 * to its port. Pointers and handles from callers are looked up there before use, so an unknown one
 * is refused without being read through. Drawing is cut to the port's bounds and clip and written
 * as ARGB bytes; a window's port reaches the screen only when showInWindow copies it. The registry
 * and the current port are process-wide state, and disposing a port updates both.
 */
#include "GrafPorts.h"

#include "winimaging/DibInfo.h"

#include <algorithm>
#include <map>
#include <memory>

namespace quicktime {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr std::int16_t kRGBDirect = 16;
constexpr long kLargestPixels = 256L << 20;

// The first map owns the ports and the second only points at them. Every port in the second is
// also in the first, which liveOffscreens relies on.
struct Ports {
    std::map<GrafPtr, std::unique_ptr<GrafPort>> all;
    std::map<HWND, GrafPtr> windows;
};

Ports& ports() {
    static Ports held;
    return held;
}

int widthOf(const Rect& rect) { return rect.right - rect.left; }
int heightOf(const Rect& rect) { return rect.bottom - rect.top; }

// Null when the pixels cannot be had; bounds must not be empty.
std::unique_ptr<GrafPort> makePort(const Rect& bounds, HWND window) {
    const long rowBytes = long(widthOf(bounds)) * kBytesPerPixel;
    // The row is checked first, so the total is worked out only for a width that rowBytes can hold
    // beside its flag.
    if (rowBytes > kRowBytesMask || rowBytes * heightOf(bounds) > kLargestPixels) return nullptr;
    auto port = std::make_unique<GrafPort>();
    port->pixels.assign(std::size_t(rowBytes) * heightOf(bounds), 0xFF);
    PixMap& map = port->pixMap;
    // The address stays valid because the vector is never resized here, and moving the unique_ptr
    // does not move the port.
    map.baseAddr = reinterpret_cast<Ptr>(port->pixels.data());
    map.rowBytes = static_cast<std::int16_t>(rowBytes | kPixMapRowBytesFlag);
    map.bounds = bounds;
    map.hRes = map.vRes = k72Dpi;
    map.pixelType = kRGBDirect;
    map.pixelSize = 32;
    map.cmpCount = 3;
    map.cmpSize = 8;
    map.pixelFormat = k32ARGBPixelFormat;
    port->clip = bounds;
    port->window = window;
    return port;
}

GrafPort* keep(std::unique_ptr<GrafPort> port) {
    // Taken before the move, since the unique_ptr no longer holds the address afterwards.
    GrafPort* const kept = port.get();
    ports().all.emplace(kept, std::move(port));
    return kept;
}

Rect intersection(const Rect& a, const Rect& b) {
    Rect both{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
              std::min(a.right, b.right)};
    // Rectangles that do not meet give an empty result, not a negative one. Columns 0 to 2 and 4
    // to 6 give left 4 and right 2, and right is raised to 4, so loops over the area do nothing.
    if (both.bottom < both.top) both.bottom = both.top;
    if (both.right < both.left) both.right = both.left;
    return both;
}

// Takes port coordinates and does no range check; callers stay within the bounds. With bounds
// starting at left 20, top 10, pixel (21, 10) is at byte 4.
std::uint8_t* pixelAt(GrafPort& port, int h, int v) {
    const int rowBytes = port.pixMap.rowBytes & kRowBytesMask;
    return port.pixels.data() + std::size_t(v - port.pixMap.bounds.top) * rowBytes +
           std::size_t(h - port.pixMap.bounds.left) * kBytesPerPixel;
}

void store(std::uint8_t* pixel, std::uint32_t argb) {
    pixel[0] = std::uint8_t(argb >> 24);
    pixel[1] = std::uint8_t(argb >> 16);
    pixel[2] = std::uint8_t(argb >> 8);
    pixel[3] = std::uint8_t(argb);
}

}  // namespace

GrafPort* newOffscreen(const Rect& bounds, std::int16_t depth, QDErr& error) {
    error = kParamErr;
    // Depth 0 is accepted and gets the same 32-bit pixels.
    if ((depth != 32 && depth != 0) || widthOf(bounds) <= 0 || heightOf(bounds) <= 0) return nullptr;
    error = kMemFullErr;
    auto port = makePort(bounds, nullptr);
    if (!port) return nullptr;
    error = kNoErr;
    return keep(std::move(port));
}

GrafPort* associateWindow(HWND window) {
    if (!IsWindow(window)) return nullptr;
    if (GrafPort* const existing = windowPort(window)) return existing;
    RECT client{};
    GetClientRect(window, &client);
    // A client area can be empty, so each side is at least 1, as makePort needs. The upper limits
    // keep the width within one row of a pixel map.
    const Rect bounds{0, 0, std::int16_t(std::clamp<LONG>(client.bottom, 1, 0x3FFF)),
                      std::int16_t(std::clamp<LONG>(client.right, 1, kRowBytesMask / kBytesPerPixel))};
    auto port = makePort(bounds, window);
    if (!port) return nullptr;
    GrafPort* const kept = keep(std::move(port));
    ports().windows[window] = kept;
    return kept;
}

GrafPort* windowPort(HWND window) {
    const auto found = ports().windows.find(window);
    return found == ports().windows.end() ? nullptr : found->second;
}

bool isPort(GrafPtr port) { return port && ports().all.count(port) != 0; }

bool isOffscreen(GrafPtr port) { return isPort(port) && !port->window; }

void disposePort(GrafPtr port) {
    const auto found = ports().all.find(port);
    if (found == ports().all.end()) return;
    // The port is still read here, so its entry in the owning map, which frees it, goes last.
    // Clearing the current port keeps later drawing from following a dangling pointer.
    if (port->window) ports().windows.erase(port->window);
    if (currentPort().port == port) currentPort() = CurrentPort{};
    ports().all.erase(found);
}

GrafPort* portOfPixMap(PixMapHandle pixels) {
    // Compares handle addresses without following the one passed in, so a foreign or null handle
    // simply finds nothing.
    for (const auto& [port, held] : ports().all)
        if (held->pixMapHandle() == pixels) return port;
    return nullptr;
}

int liveOffscreens() { return static_cast<int>(ports().all.size() - ports().windows.size()); }

int livePortAssociations() { return static_cast<int>(ports().windows.size()); }

CurrentPort& currentPort() {
    static CurrentPort current;
    return current;
}

void fillRect(GrafPort& port, const Rect& rect, std::uint32_t argb) {
    const Rect area = intersection(intersection(rect, port.pixMap.bounds), port.clip);
    for (int v = area.top; v < area.bottom; ++v)
        for (int h = area.left; h < area.right; ++h) store(pixelAt(port, h, v), argb);
}

void drawImage(GrafPort& port, const Rect& destination, const std::uint32_t* image, int width, int height) {
    const int across = widthOf(destination);
    const int down = heightOf(destination);
    if (!image || width <= 0 || height <= 0 || across <= 0 || down <= 0) return;
    const Rect area = intersection(intersection(destination, port.pixMap.bounds), port.clip);
    for (int v = area.top; v < area.bottom; ++v) {
        // Picks the nearest source pixel, measured from the destination's edge and not the clipped
        // area, so clipping never shifts the image. For 8 columns drawn 16 wide, h = 15 gives 15 *
        // 8 / 16 = 7, the last column.
        const std::int64_t row = std::int64_t(v - destination.top) * height / down;
        for (int h = area.left; h < area.right; ++h) {
            const std::int64_t column = std::int64_t(h - destination.left) * width / across;
            store(pixelAt(port, h, v), image[row * width + column]);
        }
    }
}

void showInWindow(GrafPort& port) {
    if (!port.window || !IsWindow(port.window)) return;
    const int width = widthOf(port.pixMap.bounds);
    const int height = heightOf(port.pixMap.bounds);
    // GDI takes bottom-up rows of blue, green, red, unused; the port's rows are top-down ARGB.
    std::vector<std::uint8_t> rows(std::size_t(width) * height * kBytesPerPixel);
    for (int v = 0; v < height; ++v)
        for (int h = 0; h < width; ++h) {
            const std::uint8_t* from = pixelAt(port, port.pixMap.bounds.left + h, port.pixMap.bounds.top + v);
            // Rows need no padding: at four bytes a pixel each ends on the four-byte boundary a
            // DIB row requires.
            std::uint8_t* to = rows.data() + (std::size_t(v) * width + h) * kBytesPerPixel;
            to[0] = from[3];
            to[1] = from[2];
            to[2] = from[1];
            to[3] = 0;
        }
    const BITMAPINFO info = winimaging::topDownRgb32(width, height);
    if (HDC dc = GetDC(port.window)) {
        SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, rows.data(), &info, DIB_RGB_COLORS);
        ReleaseDC(port.window, dc);
    }
}

bool readPixel(const GrafPort& port, int h, int v, std::uint32_t& argb) {
    const Rect& bounds = port.pixMap.bounds;
    // Right and bottom are exclusive. On false argb is left untouched; the clip plays no part in
    // reading.
    if (h < bounds.left || h >= bounds.right || v < bounds.top || v >= bounds.bottom) return false;
    const std::uint8_t* pixel = pixelAt(const_cast<GrafPort&>(port), h, v);
    argb = std::uint32_t(pixel[0]) << 24 | std::uint32_t(pixel[1]) << 16 | std::uint32_t(pixel[2]) << 8 |
           pixel[3];
    return true;
}

}  // namespace quicktime
