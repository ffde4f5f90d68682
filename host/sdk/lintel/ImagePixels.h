// A binding-host image's pixels as Lintel's image services read them.
#pragma once

#include "BindingRows.h"
#include "kiv/kiv_rov.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace lintel {

// Images past this many pixels are refused before anything is allocated.
inline constexpr std::uint64_t kLargestImagePixels = 0x4000000;

// True when the binding host answered without an error; an error is dropped.
inline bool succeeded(KIVErr error) {
    // Releases the error whatever the outcome; afterwards the pointer is just compared with null,
    // not followed. A result should therefore pass through here once.
    releaseBindingError(error);
    return error == nullptr;
}

// What the encoder needs of a binding-host image, read through the binding host.
struct ImagePixels {
    // Filled by read() and meaningful once it has returned true. A failed read can leave some of
    // them set.
    std::int32_t width = 0, height = 0, bitsPerPixel = 0, byteWidth = 0, encoding = 0;
    std::int32_t family = -1;
    bool alpha = false;
    std::vector<std::uint8_t> palette;  // A, R, G, B per entry of an indexed space
    // Borrowed from the image's shared buffer: the bytes are neither copied nor released here.
    const std::uint8_t* rows = nullptr;
    std::size_t size = 0;

    // `cmyk`: CMYK pixels of 32 bits are read too, for a conversion; argb()
    // does not read them.
    bool read(KIVContainer image, bool cmyk = false) {
        const auto bounds = bindingProc<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds");
        const auto bits =
            bindingProc<ROVImageGetBitsPerPixelV2>("ROVImageInterface", "ROVImageGetBitsPerPixelV2");
        const auto width = bindingProc<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth");
        const auto coding = bindingProc<ROVImageGetEncoding>("ROVImageInterface", "ROVImageGetEncoding");
        const auto space =
            bindingProc<ROVImageGetColorSpaceV3>("ROVImageInterface", "ROVImageGetColorSpaceV3");
        const auto buffer =
            bindingProc<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer");
        const auto data =
            bindingProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc");
        const auto length =
            bindingProc<KIVSharedBuffGetSizeProc>("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
        if (!image || !bounds || !bits || !width || !coding || !space || !buffer || !data || !length)
            return false;
        KIVInt32 box[4] = {};
        KIVContainer colorSpace = nullptr;
        KIVSharedBuff pixels = nullptr;
        // The calls run left to right and stop at the first error, which succeeded() has released
        // by then. The buffer is also tested for null because the next lines read through it.
        if (!succeeded(bounds(image, box)) || !succeeded(bits(image, &bitsPerPixel)) ||
            !succeeded(width(image, &byteWidth)) || !succeeded(coding(image, &encoding)) ||
            !succeeded(space(image, &colorSpace)) || !succeeded(buffer(image, &pixels)) || !pixels)
            return false;
        // The box holds two corners: {10, 20, 110, 70} gives 100 by 50.
        this->width = box[2] - box[0];
        height = box[3] - box[1];
        rows = static_cast<const std::uint8_t*>(data(pixels));
        size = length(pixels);
        // The order matters: both sides are known to be positive before they are cast to unsigned
        // and multiplied. A row may be longer than its pixels need but not shorter: 10 pixels of 1
        // bit need (10 + 7) / 8 = 2 bytes. Rows times height must fit the buffer, which lets
        // argb() index without checks. describe() comes last because it judges the depth read
        // above and may copy a palette.
        return rows && this->width > 0 && height > 0 &&
               std::uint64_t(this->width) * std::uint64_t(height) <= kLargestImagePixels &&
               byteWidth >= (std::int64_t(this->width) * bitsPerPixel + 7) / 8 &&
               std::uint64_t(byteWidth) * std::uint64_t(height) <= size && describe(colorSpace, cmyk);
    }

    // The pixel at (x, y) as A, R, G, B.
    void argb(std::int32_t x, std::int32_t y, std::uint8_t out[4]) const {
        // Needs a successful read() and an x and y inside the image; neither is checked here.
        const std::uint8_t* row = rows + std::size_t(y) * std::size_t(byteWidth);
        out[0] = 0xFF;
        switch (bitsPerPixel) {
        case 1: {
            // The leftmost pixel is the highest bit: x = 10 lies in byte 1 and is shifted down by
            // 7 - 2 = 5.
            const std::uint8_t value = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFF : 0;
            out[1] = out[2] = out[3] = value;
            return;
        }
        case 8:
            if (family == kROVFamilyIndexed) {
                // The table has 256 entries however few the colour space has, so no 8-bit sample
                // can run past it.
                std::memcpy(out, &palette[std::size_t(row[x]) * 4], 4);
            } else {
                out[1] = out[2] = out[3] = row[x];
            }
            return;
        case 24:
            std::memcpy(out + 1, row + std::size_t(x) * 3, 3);
            return;
        default: {  // 32
            const std::uint8_t* in = row + std::size_t(x) * 4;
            // The encoding decides where alpha sits: last, or first, which is already the order of
            // `out`.
            if (encoding & kROVImageRGBAEncoding) {
                std::memcpy(out + 1, in, 3);
                out[0] = in[3];
            } else {
                std::memcpy(out, in, 4);
            }
        }
        }
    }

private:
    // Gray and RGB pixels as they stand, indexed ones through their table.
    bool describe(KIVContainer colorSpace, bool cmyk) {
        const auto getFamily =
            bindingProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface", "ROVColorSpaceGetFamilyProc");
        const auto hasAlpha =
            bindingProc<ROVColorSpaceHasAlphaProc>("ROVColorSpaceInterface", "ROVColorSpaceHasAlphaProc");
        KIVInt32 value = 0, withAlpha = 0;
        if (!colorSpace || !getFamily || !hasAlpha || !succeeded(getFamily(colorSpace, &value)) ||
            !succeeded(hasAlpha(colorSpace, &withAlpha)))
            return false;
        family = value;
        alpha = withAlpha != 0;
        // Gray, RGB and indexed pixels pass in the depths argb() has a case for. CMYK passes at
        // the caller's request and without alpha.
        switch (family) {
        case kROVFamilyGray:
            return bitsPerPixel == 1 || bitsPerPixel == 8;
        case kROVFamilyRGB:
            return bitsPerPixel == 24 || bitsPerPixel == 32;
        case kROVFamilyIndexed:
            return bitsPerPixel == 8 && readPalette(colorSpace);
        case kROVFamilyCMYK:
            return cmyk && !alpha && bitsPerPixel == 32;
        default:
            return false;
        }
    }

    bool readPalette(KIVContainer colorSpace) {
        const auto table = bindingProc<ROVColorSpaceGetIndexedTableProc>("ROVColorSpaceInterface",
                                                                         "ROVColorSpaceGetIndexedTableProc");
        const auto entries = bindingProc<ROVColorSpaceGetIndexedNumEntriesProcV2>(
            "ROVColorSpaceInterface", "ROVColorSpaceGetIndexedNumEntriesProcV2");
        const KIVUInt8* bytes = nullptr;
        KIVInt32 size = 0, count = 0;
        if (!table || !entries || !succeeded(table(colorSpace, &bytes, &size)) ||
            !succeeded(entries(colorSpace, &count)) || !bytes || count <= 0 || count > 256)
            return false;
        // The entry size follows from the table: 768 bytes for 256 entries give 3, so R, G, B, and
        // 1024 give 4, with A in front. Rounding down keeps count * stride within the table, so
        // the copy below cannot read past it.
        const KIVInt32 stride = size / count;
        if (stride != 3 && stride != 4) return false;
        // Values past the table's end stay opaque black.
        palette.assign(256 * 4, 0);
        for (KIVInt32 i = 0; i < 256; ++i) palette[std::size_t(i) * 4] = 0xFF;
        for (KIVInt32 i = 0; i < count; ++i) {
            std::uint8_t* out = &palette[std::size_t(i) * 4];
            const KIVUInt8* in = bytes + std::size_t(i) * std::size_t(stride);
            if (stride == 4) {
                std::memcpy(out, in, 4);
            } else {
                std::memcpy(out + 1, in, 3);
            }
        }
        return true;
    }
};

}  // namespace lintel
