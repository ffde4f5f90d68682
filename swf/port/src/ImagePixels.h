// The pixels of a host image read into the layouts bitmaps are made of: rows
// of A, R, G, B or of R, G, B, top first and without padding. Every read is
// checked against the image's own sizes, so an image whose buffer, byte width
// or palette does not match its bounds gives nothing instead of reading past
// its memory.
#pragma once
#include "kivhandles/ImageHandles.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vantry {

struct ImageSize {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The most bytes a buffer of an image's pixels may take. Every buffer made of
// an image is at most 4 bytes a pixel (plus a colour table), the sizes zlib
// and libjpeg are given are 32 bits, and a vector of more than this cannot be
// made in a 32-bit process: an image whose 4-byte form would pass it is
// refused before anything is allocated.
inline constexpr int64_t kLargestImageBuffer = (int64_t{1} << 31) - 4096;

// The bounds of the image, or none when they are empty, reversed, or too
// large for the buffers made of them (kLargestImageBuffer).
std::optional<ImageSize> ImageSizeOf(const KIV_T_MT::CROVImage& image);

// The bytes of the image's rows at that many bytes a row, worked out in 64
// bits; exact for any size ImageSizeOf gives and row bytes up to 4 a pixel.
inline size_t RowsBytes(const ImageSize& size, int64_t rowBytes) {
    return static_cast<size_t>(rowBytes * size.height);
}
inline size_t PixelBytes(const ImageSize& size, int64_t bytesPerPixel) {
    return RowsBytes(size, int64_t{size.width} * bytesPerPixel);
}

// Whether the bitmap fill reads the image's pixels as they stand: 8-bit
// indexed, or RGB at 32 bits with alpha and 24 without, and no chroma key.
// Every other layout is drawn into an image of that kind first.
bool IsDirectLayout(const KIV_T_MT::CROVImage& image);

// Pixels come from the image's shared buffer, or tile by tile when it is
// virtual, each tile cut to the image's rows.

// The pixels of an image of a direct layout, 4 bytes a pixel (A, R, G, B) or
// 3 (R, G, B); none for any other layout or an inconsistent image.
std::optional<std::vector<uint8_t>> ReadDirectPixels(const KIV_T_MT::CROVImage& image, const ImageSize& size,
                                                     bool fourBytes);

// Rows of an image as the host holds them, where they already have the
// layout ReadDirectPixels gives (24 bits for 3 bytes, A, R, G, B at 32 bits
// for 4): the first row and the distance between rows. None for any other
// layout, a virtual image, or rows that do not fit the buffer; the buffer is
// held in keep.
struct PixelRowsView {
    const uint8_t* data = nullptr;
    size_t stride = 0;
};
std::optional<PixelRowsView> RowsAsTheyStand(const KIV_T_MT::CROVImage& image, const ImageSize& size,
                                             bool fourBytes, KIV_T_MT::KIVSharedBufferRef& keep);

// A one-bit image unpacked to one byte a pixel, 1 where it paints, each row
// padded with zeros to a multiple of 4 bytes; none for another depth or an
// inconsistent image.
std::optional<std::vector<uint8_t>> ReadStencil(const KIV_T_MT::CROVImage& image, const ImageSize& size);

// Row length of the unpacked stencil.
inline uint32_t StencilRowBytes(int32_t width) { return (static_cast<uint32_t>(width) + 3) / 4 * 4; }

}  // namespace vantry
