// The bitmap branch of Fill and EOFill: an image paint, or a constant colour
// seen through a one-bit mask, becomes a bitmap character and a shape filled
// with it through the matrix that lays the image onto the page.
#include "ImagePixels.h"
#include "JpegPassThrough.h"
#include "RasterDrawing.h"
#include "kivhandles/HostOperations.h"
#include "swf/CompressJPEG.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfFrame.h"
#include "swf/SwfJPEGBitmap.h"
#include "swf/SwfObject.h"
#include "swf/SwfShape.h"
#include "swf/SwfZLibBitmap.h"
#include "swf/ZlibCodecs.h"
#include "vantryport/HostPositionableStream.h"
#include "vantryport/SWFGraphicsPort.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <type_traits>

namespace vantry {

// The image's colours in sorted order and the bitmap's data being made: room
// for the largest colour table, then the rows of each pixel's index among the
// colours, padded as the bitmap pads them. The indices are written where the
// bitmap keeps them, so laying out the bitmap copies no row.
struct Palette {
    static constexpr size_t kTableRoom = 256 * 4;
    std::vector<uint32_t> colours;
    std::vector<uint8_t> data;
    uint32_t rowBytes = 0;
};

namespace {

using KIV_T_MT::CROVImage;
using KIV_T_MT::CROVPaint;
using KIV_T_MT::CROVPath;

constexpr float kBoundsStart = 65535;
constexpr int64_t kSmallImagePixels = 4096;
constexpr int32_t kFirstJPEGOnlyVersion = 100;
constexpr size_t kLargestPalette = 256;  // what an index byte can name

enum RasterCompression : int32_t { kAutomatic = 0, kJPEGOnly = 1, kLosslessOnly = 2 };

// The bytes deflated into a host memory stream; none when zlib or the stream failed.
std::optional<std::vector<uint8_t>> deflated(const uint8_t* data, uint32_t size) {
    HostPositionableStream stream = HostPositionableStream::InHostMemory();
    try {
        if (swf::DeflateToStream(data, stream, 1, size, true, stream.Mark()) == 0) return std::nullopt;
        return stream.AllBytes();
    } catch (const swf::StreamError&) {
        return std::nullopt;
    }
}

// Colours premultiplied by their alpha, rounded to the nearest: c × a / 255
// never falls halfway between two integers, so the integer form is exact.
void premultiply(uint8_t* argb, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, argb += 4) {
        const uint32_t alpha = argb[0];
        for (int c = 1; c < 4; ++c) argb[c] = static_cast<uint8_t>((2 * argb[c] * alpha + 255) / 510);
    }
}

// The colour of a pixel (A, R, G, B with alpha, else R, G, B) as one
// number, most significant byte first.
uint32_t colourKey(const uint8_t* pixel, bool alpha) {
    if (alpha)
        return uint32_t{pixel[0]} << 24 | uint32_t{pixel[1]} << 16 | uint32_t{pixel[2]} << 8 | pixel[3];
    return uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
}

// The colours the host found in the image (UsesLessThan256Colors), as keys,
// sorted and each once; none when the host reports no palette, an empty one,
// or one that is not whole entries or holds more than an index can name.
std::optional<std::vector<uint32_t>> hostPaletteOf(const CROVImage& image, bool alpha) {
    KIV_T_MT::KIVSharedBufferRef entries;
    if (!image.UsesLessThan256Colors(entries) || entries.data() == nullptr) return std::nullopt;
    const size_t k = alpha ? 4 : 3;
    const size_t count = entries.size() / k;
    if (count == 0 || count * k != entries.size() || count > kLargestPalette) return std::nullopt;
    std::vector<uint32_t> colours(count);
    const auto* bytes = static_cast<const uint8_t*>(entries.data());
    for (size_t n = 0; n < count; ++n) colours[n] = colourKey(bytes + n * k, alpha);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

// The rows as indices into the colours (sorted, at most 256): each pixel
// gets the index of its colour, and a pixel of a colour the palette lacks
// gets 0. One pass over an open-addressed table of the colours.
Palette paletteOf(const PixelRowsView& rows, const ImageSize& size, bool alpha,
                  std::vector<uint32_t> colours) {
    constexpr uint32_t kSlots = 1024;  // four times the palette, so probes stay short
    uint32_t keys[kSlots];
    int16_t slots[kSlots];
    std::fill(std::begin(slots), std::end(slots), int16_t{-1});
    const auto slotOf = [&](uint32_t key) {
        uint32_t slot = (key * 2654435761u) >> 22;
        while (slots[slot] >= 0 && keys[slot] != key) slot = (slot + 1) % kSlots;
        return slot;
    };
    for (size_t n = 0; n < colours.size(); ++n) {
        const uint32_t slot = slotOf(colours[n]);
        keys[slot] = colours[n];
        slots[slot] = static_cast<int16_t>(n);
    }
    Palette palette;
    palette.colours = std::move(colours);
    palette.rowBytes = StencilRowBytes(size.width);
    // Only the rows' padding needs zeros; every index byte is written below.
    palette.data.resize(Palette::kTableRoom + RowsBytes(size, palette.rowBytes));
    // One loop for each pixel size, so the pass decides nothing per pixel but
    // whether the colour is the last one met.
    const auto scan = [&](auto withAlpha) {
        constexpr bool kAlpha = decltype(withAlpha)::value;
        constexpr size_t k = kAlpha ? 4 : 3;
        // Unlike the first pixel's, so the first pixel is looked up.
        uint32_t lastKey = ~colourKey(rows.data, kAlpha);
        uint8_t lastIndex = 0;
        for (int32_t y = 0; y < size.height; ++y) {
            const uint8_t* pixel = rows.data + size_t(y) * rows.stride;
            uint8_t* index = palette.data.data() + Palette::kTableRoom + size_t(y) * palette.rowBytes;
            std::fill(index + size.width, index + palette.rowBytes, uint8_t{0});
            for (int32_t x = 0; x < size.width; ++x, pixel += k, ++index) {
                const uint32_t key = colourKey(pixel, kAlpha);
                if (key != lastKey) {
                    const int16_t found = slots[slotOf(key)];
                    lastKey = key;
                    lastIndex = found >= 0 ? static_cast<uint8_t>(found) : 0;
                }
                *index = lastIndex;
            }
        }
    };
    if (alpha) {
        scan(std::true_type{});
    } else {
        scan(std::false_type{});
    }
    return palette;
}

// The bytes of a colour key, most significant first.
uint8_t keyByte(uint32_t key, size_t k, size_t c) { return static_cast<uint8_t>(key >> (8 * (k - 1 - c))); }

}  // namespace

void SWFGraphicsPort::reportFailure(const char* message) {
    try {
        const KIV_T_MT::CDIZUzovad text(message);
        strategist_.Error(text.get(), false, nullptr);
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
    ReportPortError();
}

bool SWFGraphicsPort::bitmapFill(const CROVPath& pagePath, const float bounds[4], bool evenOdd,
                                 bool stencil) {
    const SWFGState& state = gstates_->current();
    const CROVPaint paint = stencil ? state.alphaPaint : state.colorPaint;
    const CROVPaint::ImageParameters parameters = paint.GetImageParameters();
    const CROVImage& image = parameters.image;
    const std::optional<ImageSize> size = image ? ImageSizeOf(image) : std::nullopt;
    if (!size) {
        reportFailure("Invalid image");
        return false;
    }
    const KIVMatrix paintMatrix = stencil ? state.alphaPaintMatrix : state.colorPaintMatrix;
    const KIVMatrix toPage = Concatenated(
        Concatenated(Concatenated(KIVMatrix{1, 0, 0, 1, float(size->x0), float(size->y0)}, parameters.matrix),
                     paintMatrix),
        Concatenated(state.userMatrix, state.baseMatrix));
    swf::SwfBitmap* bitmap = nullptr;
    if (stencil) {
        bitmap = stencilBitmap(image, *size);
    } else {
        bool refilled = false;
        bitmap = imageBitmap(image, *size, paint.GetColorSpace().HasAlpha(), evenOdd, refilled);
        if (refilled) return true;
    }
    if (bitmap == nullptr) return false;
    placeBitmapShape(pagePath, bounds, *bitmap, toPage);
    return true;
}

swf::SwfBitmap* SWFGraphicsPort::stencilBitmap(const CROVImage& mask, const ImageSize& size) {
    const auto unpacked = ReadStencil(mask, size);
    if (!unpacked) {
        reportFailure("Invalid image");
        return nullptr;
    }
    float values[16] = {};
    gstates_->current().colorPaint.GetConstantValues(values);
    const bool withAlpha = gstates_->current().colorPaint.GetColorSpace().HasAlpha();
    const float* rgb = withAlpha ? values + 1 : values;
    std::vector<uint8_t> data(8, 0);
    for (int c = 0; c < 3; ++c) data[4 + c] = static_cast<uint8_t>(std::clamp(rgb[c], 0.0f, 1.0f) * 255);
    data[7] = 255;
    data.insert(data.end(), unpacked->begin(), unpacked->end());
    const auto compressed = deflated(data.data(), static_cast<uint32_t>(data.size()));
    if (!compressed) {
        reportFailure("Error in zlib compression");
        return nullptr;
    }
    return losslessBitmap(true, size, *compressed, 8, true);
}

swf::SwfBitmap* SWFGraphicsPort::imageBitmap(const CROVImage& image, const ImageSize& size, bool alpha,
                                             bool evenOdd, bool& refilled) {
    const int64_t pixelCount = int64_t{size.width} * size.height;
    // A chroma key makes its colours transparent: the bitmap has alpha then.
    const bool keyed = image.GetChromaKey() != nullptr;
    alpha = alpha || keyed;
    // An image that keeps JPEG data stays JPEG.
    const bool keepsJpeg = KeepsJpegData(image);
    bool lossless = swfVersion_ < kFirstJPEGOnlyVersion && !keepsJpeg;
    if (lossless) {
        const int32_t mode = movie_->rasterCompression;
        // Only the automatic choice asks the host whether the image is a photograph.
        lossless = pixelCount < kSmallImagePixels || keyed || mode == kLosslessOnly ||
                   (mode == kAutomatic && !image.IsSmoothPressel());
    }
    if (!lossless && !alpha && keepsJpeg) {
        if (const auto data = PassableJpegData(image, size.width, size.height))
            return newJpegCharacter(*data, std::nullopt, size);
    }
    // A, R, G, B with alpha, else R, G, B: what the palette and JPEG read.
    const CROVImage direct = IsDirectLayout(image) ? image : RedrawnImage(image, alpha);
    std::optional<std::vector<uint8_t>> pixels;
    const auto readPixels = [&] {
        if (!pixels) pixels = ReadDirectPixels(direct, size, alpha);
        if (!pixels) reportFailure("Invalid image");
        return pixels.has_value();
    };
    if (!lossless) return readPixels() ? jpegBitmap(*pixels, size, alpha) : nullptr;
    // The pixels are converted before the host's palette is asked for, so an image whose pixels
    // do not match its own values is refused as invalid first. Rows already in the converted
    // layout are indexed without a copy.
    KIV_T_MT::KIVSharedBufferRef held;
    std::optional<PixelRowsView> rows = RowsAsTheyStand(direct, size, alpha, held);
    if (!rows) {
        if (!readPixels()) return nullptr;
        rows = PixelRowsView{pixels->data(), size_t(size.width) * (alpha ? 4 : 3)};
    }
    // The host's palette decides between a colour-mapped and a direct bitmap.
    std::optional<std::vector<uint32_t>> colours = keyed ? std::nullopt : hostPaletteOf(image, alpha);
    if (colours && colours->size() == 1) {
        refillInOneColour(colours->front(), alpha, evenOdd);
        refilled = true;
        return nullptr;
    }
    if (colours) {
        Palette palette = paletteOf(*rows, size, alpha, std::move(*colours));
        return paletteBitmap(palette, size, alpha);
    }
    if (!readPixels()) return nullptr;
    const size_t pixelTotal = PixelBytes(size, 1);
    std::vector<uint8_t> argb;
    if (alpha) {
        argb = std::move(*pixels);
        premultiply(argb.data(), pixelTotal);
    } else {
        argb.resize(PixelBytes(size, 4), 255);
        for (size_t i = 0; i < pixelTotal; ++i)
            std::copy_n(pixels->data() + 3 * i, 3, argb.data() + 4 * i + 1);
    }
    const auto compressed = deflated(argb.data(), static_cast<uint32_t>(argb.size()));
    if (!compressed) {
        reportFailure("Error in zlib compression");
        return nullptr;
    }
    return losslessBitmap(false, size, *compressed, 0, alpha);
}

void SWFGraphicsPort::refillInOneColour(uint32_t colour, bool alpha, bool evenOdd) {
    const size_t k = alpha ? 4 : 3;
    float values[4] = {};
    for (size_t c = 0; c < k; ++c) values[c] = keyByte(colour, k, c) / 255.0f;
    const KIV_T_MT::CROVColorSpace space(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(1, alpha)));
    const CROVPaint constant(CROVPaint::adopt(KIV_T_MT::NewROVConstantPaint(space, values)));
    GSave();
    try {
        const KIVMatrix identity = kIdentityMatrix;
        SetColorServer(constant.get(), &identity, 0);
        gstates_->SetAlphaServer(nullptr, &identity, 0);
        fill(evenOdd);
    } catch (...) {
        GRestore();
        throw;
    }
    GRestore();
    NewPath();
}

swf::SwfBitmap* SWFGraphicsPort::paletteBitmap(Palette& palette, const ImageSize& size, bool alpha) {
    const size_t k = alpha ? 4 : 3;
    // The table ends where the rows begin.
    const uint32_t paletteBytes = static_cast<uint32_t>(palette.colours.size() * k);
    uint8_t* table = palette.data.data() + Palette::kTableRoom - paletteBytes;
    for (uint32_t key : palette.colours) {
        uint8_t entry[4] = {255, 0, 0, 0};
        for (size_t c = 0; c < k; ++c) entry[c + 4 - k] = keyByte(key, k, c);
        if (alpha) premultiply(entry, 1);
        // The table holds R, G, B and, with alpha, A last.
        table = std::copy(entry + 1, entry + 4, table);
        if (alpha) *table++ = entry[0];
    }
    const uint8_t* data = palette.data.data() + Palette::kTableRoom - paletteBytes;
    const auto compressed =
        deflated(data, static_cast<uint32_t>(palette.data.size() - (Palette::kTableRoom - paletteBytes)));
    if (!compressed) {
        reportFailure("Error in zlib compression");
        return nullptr;
    }
    return losslessBitmap(true, size, *compressed, paletteBytes, alpha);
}

swf::SwfBitmap* SWFGraphicsPort::losslessBitmap(bool colourMapped, const ImageSize& size,
                                                const std::vector<uint8_t>& compressed, uint32_t paletteBytes,
                                                bool alpha) {
    swf::SwfZLibBitmap* bitmap =
        colourMapped ? (defineInMovie_ ? movie_->NewIndexedBitmap() : definitionTarget_->NewIndexedBitmap())
                     : (defineInMovie_ ? movie_->NewRGBBitmap() : definitionTarget_->NewRGBBitmap());
    bitmap->BeginDefinition();
    bitmap->SetSize(size.width, size.height);
    bitmap->pixelData = compressed.data();
    bitmap->pixelLength = static_cast<uint32_t>(compressed.size());
    bitmap->colorTableBytes = paletteBytes;
    bitmap->hasAlpha = alpha;
    bitmap->EndDefinition();
    return bitmap;
}

swf::SwfBitmap* SWFGraphicsPort::jpegBitmap(const std::vector<uint8_t>& pixels, const ImageSize& size,
                                            bool alpha) {
    const size_t pixelCount = PixelBytes(size, 1);
    std::vector<uint8_t> split;
    std::vector<uint8_t> plane;
    bool opaque = true;
    if (alpha) {
        split.resize(pixelCount * 3);
        plane.resize(pixelCount);
        for (size_t i = 0; i < pixelCount; ++i) {
            plane[i] = pixels[4 * i];
            opaque = opaque && plane[i] == 255;
            std::copy_n(pixels.begin() + 4 * i + 1, 3, split.begin() + 3 * i);
        }
    }
    const std::vector<uint8_t>& rgb = alpha ? split : pixels;
    std::vector<uint8_t> stream;
    const bool fixedTables = swfVersion_ >= kFirstJPEGOnlyVersion;
    if (swf::CompressJPEG(size.width, rgb.data(), stream, size.height, fixedTables, movie_->jpegQuality) ==
        0) {
        reportFailure("Error in JPEG compression");
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> alphaData;
    if (alpha && !opaque) {
        alphaData = deflated(plane.data(), static_cast<uint32_t>(plane.size()));
        // Deflated before the character is made, so a failure leaves no unused bitmap behind.
        if (!alphaData) {
            reportFailure("Error in zlib compression");
            return nullptr;
        }
    }
    return newJpegCharacter(stream, alphaData, size);
}

swf::SwfBitmap* SWFGraphicsPort::newJpegCharacter(const std::vector<uint8_t>& stream,
                                                  const std::optional<std::vector<uint8_t>>& alphaData,
                                                  const ImageSize& size) {
    swf::SwfJPEGBitmap* bitmap =
        defineInMovie_ ? movie_->NewJPEGBitmap() : definitionTarget_->NewJPEGBitmap();
    bitmap->BeginDefinition();
    bitmap->SetSize(size.width, size.height);
    bitmap->imageData = stream.data();
    bitmap->imageLength = static_cast<uint32_t>(stream.size());
    if (alphaData) {
        bitmap->alphaData = alphaData->data();
        bitmap->alphaLength = static_cast<uint32_t>(alphaData->size());
    }
    bitmap->EndDefinition();
    return bitmap;
}

void SWFGraphicsPort::placeBitmapShape(const CROVPath& pagePath, const float bounds[4],
                                       const swf::SwfBitmap& bitmap, const KIVMatrix& toPage) {
    swf::SwfBitmapFill style(bitmap);
    style.SetMatrix({toPage.a, toPage.b, 0, toPage.c, toPage.d, 0, toPage.tx, toPage.ty, 1});
    swf::SwfObject* placed = newFilledShape(pagePath, bounds, style, *definitionTarget_);
    const float alpha = gstates_->current().alpha;
    if (alpha < 1) placed->SetColorMultiplier(1, 1, 1, alpha);
    definitionTarget_->ShowObject(*placed, static_cast<uint8_t>(blendMode_), false);
}

}  // namespace vantry
