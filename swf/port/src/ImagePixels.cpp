/*
 * Reads a host image's pixels into tightly packed rows. visitRows hides whether the image has one
 * buffer or tiles and hands each checked row to a callback; ReadDirectPixels and ReadStencil
 * supply callbacks that convert the row into their output. RowsAsTheyStand avoids the copy where
 * the host's layout already matches. ImageSizeOf comes first, since the others size their buffers
 * and loops by its result.
 */
#include "ImagePixels.h"

#include "kiv/kiv_rov.h"

#include <algorithm>
#include <functional>

namespace vantry {
namespace {

using KIV_T_MT::CROVImage;

constexpr KIVInt32 kRGBFamily = 1;
constexpr KIVInt32 kIndexedFamily = 6;

// Calls visit(y, row) for every row of the image's bounds, top first: from
// its shared buffer, or tile by tile when the image is virtual, each tile's
// rows cut to the image. False, after visiting some rows perhaps, when a row
// lies outside its buffer, a tile does not span the image's width, a row is
// missing, or visit answers false.
bool visitRows(const CROVImage& image, const ImageSize& size, int32_t bits,
               const std::function<bool(int32_t, const uint8_t*)>& visit) {
    // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const int64_t rowBytes = (int64_t{size.width} * bits + 7) / 8;
    // Whether rows of that stride lie inside the buffer.
    const auto fits = [&](const KIV_T_MT::KIVSharedBufferRef& buffer, int64_t stride, int64_t rows) {
        // The last row needs only its pixels, not the full stride: 3 rows of 6 bytes at stride 8
        // need 8 * 2 + 6 = 22 bytes. The stride test also refuses a negative byte width.
        return buffer.data() != nullptr && stride >= rowBytes &&
               stride * (rows - 1) + rowBytes <= buffer.size();
    };
    if (!image.IsVirtual()) {
        const KIV_T_MT::KIVSharedBufferRef buffer = image.GetSharedBuffer();
        const int64_t stride = image.GetByteWidth();
        if (!fits(buffer, stride, size.height)) return false;
        for (int32_t y = 0; y < size.height; ++y)
            if (!visit(y, static_cast<const uint8_t*>(buffer.data()) + size_t(y) * size_t(stride)))
                return false;
        return true;
    }
    CROVImage instance;
    KIV_T_MT::CROVVirtualImageIterator tiles;
    image.InstantiateImage(instance, tiles);
    if (!tiles) return false;
    // One flag per image row, since the tiles may come in any order or leave a gap.
    std::vector<bool> seen(size_t(size.height), false);
    using TileRows = kivclient::ROVVirtualImageTileRows;
    for (KIV_T_MT::CROVVirtualImageTile tile = tiles.GetTile(); tile; tile = tiles.GetTile()) {
        KIVInt32 bounds[4] = {};
        KIVInt32 byteWidth = 0;
        KIVSharedBuff pixels = nullptr;
        KIV_T_MT::Check(tile.proc<TileRows::GetBounds>()(tile.get(), bounds));
        KIV_T_MT::Check(tile.proc<TileRows::GetByteWidth>()(tile.get(), &byteWidth));
        KIV_T_MT::Check(tile.proc<TileRows::GetBuffer>()(tile.get(), &pixels));
        const int64_t stride = byteWidth;
        const KIV_T_MT::KIVSharedBufferRef buffer(pixels);
        // Bounds are left, top, right, bottom. A tile must start exactly at the image's left edge,
        // because rows are read from their first byte, but it may reach past the right edge.
        if (bounds[0] != size.x0 || int64_t{bounds[2]} < int64_t{size.x0} + size.width) return false;
        // The tile's rows cut to the image: a tile from 90 to 130 over an image from 0 to 100
        // gives rows 90 to 99.
        const int64_t first = std::max<int64_t>(bounds[1], size.y0);
        const int64_t end = std::min<int64_t>(bounds[3], int64_t{size.y0} + size.height);
        // A tile wholly above or below the image is skipped before its buffer is checked, so it
        // cannot fail the read.
        if (first >= end) continue;
        // Checked for the tile's full height, because the row offsets below count from the tile's
        // own top and not from the cut.
        if (!fits(buffer, stride, int64_t{bounds[3]} - bounds[1])) return false;
        for (int64_t row = first; row < end; ++row) {
            const auto* data =
                static_cast<const uint8_t*>(buffer.data()) + size_t(row - bounds[1]) * size_t(stride);
            // The callback counts rows from the image's top, whatever y0 is.
            if (!visit(int32_t(row - size.y0), data)) return false;
            seen[size_t(row - size.y0)] = true;
        }
    }
    return std::all_of(seen.begin(), seen.end(), [](bool row) { return row; });
}

// Advances out past the pixel written, so callers can call it in a row without moving the pointer
// themselves.
void putPixel(uint8_t*& out, bool fourBytes, uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    if (fourBytes) *out++ = a;
    *out++ = r;
    *out++ = g;
    *out++ = b;
}

}  // namespace

std::optional<ImageSize> ImageSizeOf(const CROVImage& image) {
    KIVInt32 bounds[4] = {};
    image.GetBounds(bounds);
    // Widened before subtracting, as the difference of two 32-bit bounds may not fit 32 bits.
    const int64_t width = int64_t{bounds[2]} - bounds[0];
    const int64_t height = int64_t{bounds[3]} - bounds[1];
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return std::nullopt;
    // Sides that fit 16 bits each still make more than 32 bits of bytes.
    if (width * height * 4 > kLargestImageBuffer) return std::nullopt;
    return ImageSize{bounds[0], bounds[1], static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

bool IsDirectLayout(const CROVImage& image) {
    if (image.GetChromaKey() != nullptr) return false;
    const KIV_T_MT::CROVColorSpace space = image.GetColorSpace();
    const KIVInt32 family = space.GetFamily();
    if (family == kIndexedFamily) return image.GetBitsPerPixel() == 8;
    // The depth must agree with the colour space: 32 bits without alpha, or 24 with it, is not
    // direct.
    return family == kRGBFamily && image.GetBitsPerPixel() == (space.HasAlpha() ? 32 : 24);
}

std::optional<std::vector<uint8_t>> ReadDirectPixels(const CROVImage& image, const ImageSize& size,
                                                     bool fourBytes) {
    if (!IsDirectLayout(image)) return std::nullopt;
    const KIV_T_MT::CROVColorSpace space = image.GetColorSpace();
    const bool alpha = space.HasAlpha();
    const bool indexed = space.GetFamily() == kIndexedFamily;
    const int32_t bits = image.GetBitsPerPixel();
    const size_t outBytes = fourBytes ? 4 : 3;
    std::vector<uint8_t> pixels(PixelBytes(size, outBytes));
    // Indexed pixels are looked up in a table of converted entries, so a row
    // is a copy per pixel whatever the layout; a value whose index misses the
    // table leaves its entry unset.
    std::vector<uint8_t> lookup;
    // Marks the byte values that map to a palette entry. Only a pixel that uses an unmarked value
    // fails the read, so a short palette is fine while the pixels stay inside it.
    std::vector<bool> known;
    if (indexed) {
        const std::vector<uint8_t> table = space.GetIndexedTable();
        const float* decode = image.GetDecode();
        const size_t entryBytes = alpha ? 4 : 3;
        // Rounds down, so a partial last entry cannot be reached.
        const size_t entries = table.size() / entryBytes;
        lookup.resize(256 * outBytes);
        known.resize(256);
        for (size_t value = 0; value < 256; ++value) {
            // The decode array stretches 0 to 255 over its own range: with 255 and 0, value 10
            // maps to 255 - 10 = 245, which reverses the palette.
            const float mapped = decode ? decode[0] + (decode[1] - decode[0]) / 255 * value : float(value);
            // Written as a negated range test so that a NaN from the decode array is refused too;
            // it must come before the cast to an index below.
            if (!(mapped >= 0 && mapped < float(entries))) continue;
            const uint8_t* e = table.data() + static_cast<size_t>(mapped) * entryBytes;
            uint8_t* out = lookup.data() + value * outBytes;
            // Palette entries with alpha hold it first; those without get 255, fully opaque. With
            // three output bytes putPixel drops the alpha either way.
            if (alpha)
                putPixel(out, fourBytes, e[0], e[1], e[2], e[3]);
            else
                putPixel(out, fourBytes, 255, e[0], e[1], e[2]);
            known[value] = true;
        }
    }
    // The encoding flag counts only at 32 bits, where it says that alpha follows the colours
    // instead of leading them.
    const bool lastIsAlpha = bits == 32 && (image.GetEncoding() & kROVImageRGBAEncoding) != 0;
    const bool read = visitRows(image, size, bits, [&](int32_t y, const uint8_t* in) {
        uint8_t* out = pixels.data() + size_t(y) * size_t(size.width) * outBytes;
        if (indexed) {
            for (int32_t x = 0; x < size.width; ++x, out += outBytes) {
                // Ends the whole read, so the caller gets no pixels rather than an image with a
                // made-up colour.
                if (!known[in[x]]) return false;
                std::copy_n(lookup.data() + size_t(in[x]) * outBytes, outBytes, out);
            }
        } else if (bits == 24 && !fourBytes) {
            // Source and output layouts agree here and in the next branch, so the row is copied
            // whole; only the host's padding is left behind.
            out = std::copy_n(in, size_t(size.width) * 3, out);
        } else if (bits == 32 && fourBytes && !lastIsAlpha) {
            out = std::copy_n(in, size_t(size.width) * 4, out);
        } else {
            // What remains needs a byte added, dropped or moved in each pixel.
            for (int32_t x = 0; x < size.width; ++x) {
                if (bits == 24) {
                    const uint8_t* p = in + 3 * size_t(x);
                    putPixel(out, fourBytes, 255, p[0], p[1], p[2]);
                } else {
                    const uint8_t* p = in + 4 * size_t(x);
                    if (lastIsAlpha)
                        putPixel(out, fourBytes, p[3], p[0], p[1], p[2]);
                    else
                        putPixel(out, fourBytes, p[0], p[1], p[2], p[3]);
                }
            }
        }
        return true;
    });
    if (!read) return std::nullopt;
    return pixels;
}

std::optional<PixelRowsView> RowsAsTheyStand(const CROVImage& image, const ImageSize& size, bool fourBytes,
                                             KIV_T_MT::KIVSharedBufferRef& keep) {
    // Indexed images are direct too but need the palette, so only RGB can be lent as it stands.
    if (!IsDirectLayout(image) || image.IsVirtual() || image.GetColorSpace().GetFamily() != kRGBFamily)
        return std::nullopt;
    const int32_t bits = image.GetBitsPerPixel();
    const bool sameLayout =
        fourBytes ? bits == 32 && (image.GetEncoding() & kROVImageRGBAEncoding) == 0 : bits == 24;
    if (!sameLayout) return std::nullopt;
    const int64_t rowBytes = int64_t{size.width} * (bits / 8);
    const int64_t stride = image.GetByteWidth();
    // Taken before the check so that the pointer returned stays valid for as long as the caller
    // holds keep. It stays set even when the rows turn out not to fit.
    keep = image.GetSharedBuffer();
    if (keep.data() == nullptr || stride < rowBytes || stride * (size.height - 1) + rowBytes > keep.size())
        return std::nullopt;
    return PixelRowsView{static_cast<const uint8_t*>(keep.data()), size_t(stride)};
}

std::optional<std::vector<uint8_t>> ReadStencil(const CROVImage& image, const ImageSize& size) {
    if (image.GetBitsPerPixel() != 1) return std::nullopt;
    const float* decode = image.GetDecode();
    // A decode array that starts away from 0 inverts the mask: its 0 bits paint.
    const uint8_t paintingBit = decode && decode[0] != 0 ? 0 : 1;
    const uint32_t rowBytes = StencilRowBytes(size.width);
    // Starts as zeros, and the loop writes only width bytes a row, so the padding stays zero: a
    // width of 10 makes rows of 12 bytes with 2 left untouched.
    std::vector<uint8_t> mask(RowsBytes(size, rowBytes));
    const bool read = visitRows(image, size, 1, [&](int32_t y, const uint8_t* in) {
        uint8_t* out = mask.data() + size_t(y) * rowBytes;
        for (int32_t x = 0; x < size.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 7 - 2 =
            // 5.
            const uint8_t bit = (in[x / 8] >> (7 - x % 8)) & 1;
            out[x] = bit == paintingBit ? 1 : 0;
        }
        return true;
    });
    if (!read) return std::nullopt;
    return mask;
}

}  // namespace vantry
