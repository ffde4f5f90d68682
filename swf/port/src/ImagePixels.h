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

// The bounds of the image, or none when they are empty or reversed.
std::optional<ImageSize> ImageSizeOf(const KIV_T_MT::CROVImage& image);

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
