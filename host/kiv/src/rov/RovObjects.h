#pragma once

#include "kiv/kiv_rov.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivhost {

// The objects the graphics-manager services share with each other.

constexpr const char* kColorSpaceSignature = "ROVHostColorSpace";
constexpr const char* kImageSignature = "ROVHostImage";

struct ColorSpace {
    KIVInt32 family = kROVFamilyRGB;
    KIVInt32 flags = 0;
    // Indexed spaces only: the table as (A,) R, G, B
    // entries of baseComponents bytes, alpha first when the base has alpha.
    KIVInt32 baseComponents = 0;
    std::vector<KIVUInt8> table;
    // Separations: the ink, the alternate space it converts through (held) and
    // the alternate's colour at full tint.
    std::string ink;
    KIVContainer alternate = nullptr;
    std::vector<float> tintOne;
    // Calibrated (ICC-based) spaces: the profile they hold and its colour components.
    KIVContainer profile = nullptr;
    KIVInt32 profileComponents = 0;
};

bool hasAlpha(const ColorSpace& cs);
// Alpha counted.
KIVInt32 numComponents(const ColorSpace& cs);
// A separation's colour at the tint in its alternate space, and that space;
// null when the space has no alternate.
const ColorSpace* alternateColour(const ColorSpace& spot, float tint, std::vector<float>& colour,
                                  const char* procedure);
// The colour space behind a live container, else null (logged).
ColorSpace* colorSpaceOf(KIVContainer container, const char* procedure);
// An RGB colour space [new], with alpha or without.
KIVContainer newRgbColorSpace(bool withAlpha);
// An image [new] of the picture in the file, loaded by GDI+: 32-bit RGB with
// alpha when the file's pixels have alpha, else 24-bit RGB. A JPEG file's own
// bytes stay with the image as its existing compression; null when the file
// cannot be read or decoded.
KIVContainer newImageFromFile(const wchar_t* path);

// An image [new] of the same values over the same pixels, virtual or not
// (tiles of tileHeight rows when above 0, else as the image has them); null
// for anything but an image.
KIVContainer newImageTwin(KIVContainer image, bool isVirtual, KIVInt32 tileHeight);
// An image [new] as newImageTwin makes it (not virtual) that keeps the bytes
// as its existing JPEG compression, as an image loaded from a JPEG file does;
// null for anything but an image or no bytes.
KIVContainer newImageWithJpegData(KIVContainer image, const void* bytes, KIVInt32 size);
// A virtual image [new] as newImageTwin makes it, but height rows tall: its
// rows repeat the image's rows from the top, so it can be far larger than
// the memory its pixels take.
KIVContainer newRepeatingVirtualImage(KIVContainer image, KIVInt32 height, KIVInt32 tileHeight);
// An image [new] of rows [firstRow, firstRow + rows) of the image, cut to its
// height, over a copy of those rows; its bounds are written to stripBounds.
// Null past the last row or for anything but an image.
KIVContainer newImageStrip(KIVContainer image, KIVInt32 firstRow, KIVInt32 rows, KIVInt32 stripBounds[4]);
// The pixels of a live image (borrowed, virtual or not) and its row width.
KIVSharedBuff imageBuffer(KIVContainer image, KIVInt32& byteWidth);
// Whether the live image is virtual, with its tile height and its height.
bool isVirtualImage(KIVContainer image, KIVInt32& tileHeight, KIVInt32& height);

// The colour space of a live image, borrowed; null for anything else.
KIVContainer imageColorSpace(KIVContainer image, const char* procedure);

// An image's pixels as straight A, R, G, B numbers (see decodedPixels), with
// its bounds and whether its samples are one bit.
struct DecodedImage {
    KIVInt32 bounds[4] = {};
    bool oneBit = false;
    std::vector<std::uint32_t> argb;
};
// False for anything but a live image whose pixels fit its buffer and table.
bool decodeImage(KIVContainer image, DecodedImage& out, const char* procedure);

// The pixels of an image a raster port draws into: R, G, B rows, with A first
// (or last under encoding 0x200) at 32 bits. Null data for anything but a live
// 24- or 32-bit image of the RGB family whose rows fit its buffer.
struct ImageCanvas {
    std::uint8_t* data = nullptr;
    KIVInt32 bounds[4] = {};
    KIVInt32 bitsPerPixel = 0;
    KIVInt32 byteWidth = 0;
    bool alphaLast = false;
};
ImageCanvas imageCanvas(KIVContainer image, const char* procedure);

// What a live paint holds, for the host's own ports: the constant colour as
// R, G, B, A; the image (borrowed) and its matrix of an image or soft-mask
// paint; a shading's geometry and end colours.
struct PaintView {
    KIVInt32 type = 0;
    float rgba[4] = {};
    KIVContainer image = nullptr;   // an image paint's or soft mask's image, a pattern's cell
    KIVContainer client = nullptr;  // an EPS paint's client
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    KIVInt32 flags = 0;
    float step[2] = {};  // patterns
    float geometry[6] = {};
    float ends[8] = {};
};
// False for anything but a live paint.
bool describePaint(KIVContainer paint, PaintView& view, const char* procedure);

}  // namespace kivhost
