#pragma once

// QuickTime's and QuickDraw's types as the client calls take them. Records the
// caller reads field by field (pixel maps, pictures, colour tables, events,
// file specifications) are laid out here; the rest are opaque.
#include <cstdint>

namespace quicktime {

using OSErr = std::int16_t;
using QDErr = std::int16_t;
using OSType = std::uint32_t;
using Boolean = std::uint8_t;
using Fixed = std::int32_t;  // 16.16
using TimeValue = std::int32_t;
using TimeScale = std::int32_t;
using ComponentResult = std::int32_t;
using GWorldFlags = std::uint32_t;
using Ptr = char*;
using Handle = char**;
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using Str255 = unsigned char[256];  // length byte, then up to 255 characters

constexpr OSType fourCharCode(const char (&code)[5]) {
    return static_cast<OSType>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<OSType>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<OSType>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<OSType>(static_cast<unsigned char>(code[3]));
}

struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

struct Point {
    std::int16_t v = 0;
    std::int16_t h = 0;
};

struct RGBColor {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
};

struct ColorSpec {
    std::int16_t value = 0;
    RGBColor rgb;
};

// ctSize is the number of entries less one.
struct ColorTable {
    std::int32_t ctSeed = 0;
    std::int16_t ctFlags = 0;
    std::int16_t ctSize = 0;
    ColorSpec ctTable[1];
};
using CTabHandle = ColorTable**;

// rowBytes holds the row length in its low 14 bits; bit 15 marks the record as
// a pixel map. A 32-bit offscreen keeps each pixel as four bytes alpha, red,
// green, blue (pixelFormat k32ARGBPixelFormat), has three components of 8 bits
// and no colour table.
struct PixMap {
    Ptr baseAddr = nullptr;
    std::int16_t rowBytes = 0;
    Rect bounds;
    std::int16_t pmVersion = 0;
    std::int16_t packType = 0;
    std::int32_t packSize = 0;
    Fixed hRes = 0;
    Fixed vRes = 0;
    std::int16_t pixelType = 0;
    std::int16_t pixelSize = 0;
    std::int16_t cmpCount = 0;
    std::int16_t cmpSize = 0;
    OSType pixelFormat = 0;
    CTabHandle pmTable = nullptr;
    void* pmExt = nullptr;
};
using PixMapHandle = PixMap**;

// A picture's header; what it draws follows it in the handle's block.
struct Picture {
    std::int16_t picSize = 0;
    Rect picFrame;
};
using PicHandle = Picture**;

// A region's header; the stand-in's regions are rectangles.
struct Region {
    std::int16_t rgnSize = 0;
    Rect rgnBBox;
};
using RgnHandle = Region**;

// On Windows the name holds the whole path, in the 8-bit code page.
struct FSSpec {
    std::int16_t vRefNum = 0;
    std::int32_t parID = 0;
    Str255 name = {};
};

struct EventRecord {
    std::uint16_t what = 0;
    std::uint32_t message = 0;
    std::uint32_t when = 0;
    Point where;
    std::uint16_t modifiers = 0;
};

struct MovieRecord;
using Movie = MovieRecord*;
struct TrackRecord;
using Track = TrackRecord*;
struct GrafPort;  // a window's port or an offscreen world
using GrafPtr = GrafPort*;
using CGrafPtr = GrafPort*;
using GWorldPtr = GrafPort*;
using WindowPtr = GrafPort*;
struct GDevice;
using GDHandle = GDevice**;
struct ComponentInstanceRecord;
using MovieController = ComponentInstanceRecord*;
struct QTVRInstanceRecord;
using QTVRInstance = QTVRInstanceRecord*;

}  // namespace quicktime
