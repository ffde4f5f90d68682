/*
 * Writes binding-host images as PNG, JPEG or GIF through GDI+. An export checks its arguments,
 * reads the image into ImagePixels, copies those pixels into a GDI+ bitmap, encodes the bitmap in
 * memory and only then writes to the stream, so a failure before that last step leaves the stream
 * untouched. GIF goes through a palette of at most 256 colours; the other two formats take direct
 * colour. Replacements, substitutes and the text dump are passed on to the ImageReplacements
 * functions.
 */
#include "ImageUtils.h"

#include "HostImplementations.h"
#include "ImageEncoder.h"
#include "ImagePixels.h"
#include "ImageReplacements.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IImageUtils.h"

#include <cstring>
#include <map>
#include <vector>

namespace lintel {
namespace {

// Ties the two registrations at the end together: the implementation table holds the class under
// this ID, and the utilities boss names the same ID for its interface.
inline constexpr ImplementationID kImageUtilsImpl{0xFF0705};

// GDI+'s type for a file type of the export, with the JPEG quality its code gives.
const wchar_t* mimeTypeOf(std::int32_t fileType) {
    // Null marks a file type that cannot be written; ExportImage relies on that to refuse it
    // before any pixel is read.
    switch (fileType) {
    case kPNGFileType: return L"image/png";
    case kJPEGFileType: return L"image/jpeg";
    case kGIFFileType: return L"image/gif";
    default: return nullptr;
    }
}

// The best quality has the lowest code, so the bounds read the other way round from their names.
// The code indexes the table directly, and one outside the range gets the medium quality.
int jpegQualityOf(std::int32_t code) {
    static constexpr int kQualities[] = {95, 85, 75, 55, 30};
    return code >= kJPEGQualityMaximum && code <= kJPEGQualityMinimum ? kQualities[code] : kQualities[kJPEGQualityMedium];
}

// GIF carries at most 256 colours: the image's own when it has no more, else
// the nearest of a 6 x 7 x 6 colour cube.
class GifPalette {
public:
    // Gathers distinct colours, alpha left out, until the scan ends or a 257th turns up. Indexes
    // are given in order of first appearance, 0 to 255, so they fit a byte.
    explicit GifPalette(const ImagePixels& image) {
        std::map<std::uint32_t, std::uint8_t> found;
        for (std::int32_t y = 0; y < image.height && exact_; ++y) {
            for (std::int32_t x = 0; x < image.width; ++x) {
                const std::uint32_t colour = rgbAt(image, x, y);
                if (found.count(colour)) continue;
                if (found.size() == 256) {
                    // The break leaves only the row; the cleared flag is what ends the outer loop.
                    exact_ = false;
                    break;
                }
                found.emplace(colour, std::uint8_t(found.size()));
            }
        }
        if (exact_) {
            exactIndexes_ = std::move(found);
            colours_.resize(exactIndexes_.size());
            for (const auto& [colour, index] : exactIndexes_) colours_[index] = 0xFF000000u | colour;
        } else {
            // The cube has 252 entries with blue running fastest, so entry (r, g, b) lies at (r *
            // 7 + g) * 6 + b. indexOf computes the same position, so the loop order and that
            // formula must change together.
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 7; ++g)
                    for (int b = 0; b < 6; ++b)
                        colours_.push_back(0xFF000000u | std::uint32_t(r * 51) << 16 | std::uint32_t(g * 85 / 2) << 8 |
                                           std::uint32_t(b * 51));
        }
    }

    const std::vector<std::uint32_t>& colours() const { return colours_; }

    // Must be given the image the palette was built from: in the exact case at() throws for a
    // colour the scan did not meet.
    std::uint8_t indexOf(const ImagePixels& image, std::int32_t x, std::int32_t y) const {
        const std::uint32_t colour = rgbAt(image, x, y);
        if (exact_) return exactIndexes_.at(colour);
        // Rounds each channel to its nearest cube level. For (200, 100, 50) this gives r = 1127 /
        // 255 = 4, g = 727 / 255 = 2 and b = 377 / 255 = 1, so index 181, which holds (204, 85,
        // 51).
        const int r = ((colour >> 16 & 0xFF) * 5 + 127) / 255, g = ((colour >> 8 & 0xFF) * 6 + 127) / 255,
                  b = ((colour & 0xFF) * 5 + 127) / 255;
        return std::uint8_t((r * 7 + g) * 6 + b);
    }

private:
    static std::uint32_t rgbAt(const ImagePixels& image, std::int32_t x, std::int32_t y) {
        std::uint8_t argb[4];
        image.argb(x, y, argb);
        return std::uint32_t(argb[1]) << 16 | std::uint32_t(argb[2]) << 8 | argb[3];
    }

    bool exact_ = true;
    std::map<std::uint32_t, std::uint8_t> exactIndexes_;
    std::vector<std::uint32_t> colours_;
};

bool fillIndexed(Gdiplus::Bitmap& bitmap, const ImagePixels& image) {
    const GifPalette palette(image);
    // ColorPalette ends in a variable-length array of entries, so it is laid over a buffer with
    // room for the full 256.
    std::vector<std::uint8_t> storage(sizeof(Gdiplus::ColorPalette) + 256 * sizeof(Gdiplus::ARGB));
    auto* table = reinterpret_cast<Gdiplus::ColorPalette*>(storage.data());
    table->Flags = 0;
    table->Count = UINT(palette.colours().size());
    for (std::size_t i = 0; i < palette.colours().size(); ++i) table->Entries[i] = palette.colours()[i];
    if (bitmap.SetPalette(table) != Gdiplus::Ok) return false;
    Gdiplus::Rect area(0, 0, image.width, image.height);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&area, Gdiplus::ImageLockModeWrite, PixelFormat8bppIndexed, &data) != Gdiplus::Ok)
        return false;
    for (std::int32_t y = 0; y < image.height; ++y) {
        // Rows are Stride bytes apart, which may be more than the width because GDI+ pads them;
        // the signed offset also allows a negative stride.
        auto* out = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (std::int32_t x = 0; x < image.width; ++x) out[x] = palette.indexOf(image, x, y);
    }
    return bitmap.UnlockBits(&data) == Gdiplus::Ok;
}

// Copies the pixels without a palette, 4 bytes each with alpha and 3 without. The format locked
// here must agree with the step, or the pixels would shift along the row.
bool fillDirect(Gdiplus::Bitmap& bitmap, const ImagePixels& image, bool alpha) {
    const Gdiplus::PixelFormat format = alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    Gdiplus::Rect area(0, 0, image.width, image.height);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&area, Gdiplus::ImageLockModeWrite, format, &data) != Gdiplus::Ok) return false;
    const std::size_t step = alpha ? 4 : 3;
    for (std::int32_t y = 0; y < image.height; ++y) {
        auto* out = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (std::int32_t x = 0; x < image.width; ++x, out += step) {
            std::uint8_t argb[4];
            image.argb(x, y, argb);
            out[0] = argb[3];  // GDI+ keeps blue first
            out[1] = argb[2];
            out[2] = argb[1];
            if (alpha) out[3] = argb[0];
        }
    }
    return bitmap.UnlockBits(&data) == Gdiplus::Ok;
}

std::vector<std::uint8_t> encode(const ImagePixels& image, std::int32_t fileType, std::int32_t quality) {
    // Declared before the bitmap so that it is destroyed after it: GDI+ has to stay started as
    // long as one of its objects lives.
    GdiPlusSession gdiPlus;
    if (!gdiPlus.started()) return {};
    const bool indexed = fileType == kGIFFileType;
    // Alpha only where the image has it and the format keeps it.
    const bool alpha = image.alpha && fileType == kPNGFileType;
    const Gdiplus::PixelFormat format =
        indexed ? PixelFormat8bppIndexed : alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
    Gdiplus::Bitmap bitmap(image.width, image.height, format);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return {};
    if (!(indexed ? fillIndexed(bitmap, image) : fillDirect(bitmap, image, alpha))) return {};
    // The quality counts for JPEG alone; the other formats pass -1.
    return encodeImage(bitmap, mimeTypeOf(fileType), fileType == kJPEGFileType ? jpegQualityOf(quality) : -1);
}

// No scaling is done, so only a missing scale or exactly 1.0 passes.
bool unitScale(const double* scale) { return scale == nullptr || *scale == 1.0; }

class ImageUtils final : public CTSUnknown<IImageUtils> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t ExportImage(KIVContainer image, std::int32_t, KIVContainer colorSpace, std::int32_t fileType,
                             const double* xScale, const double* yScale, ITSStream* stream,
                             const ImageExportOptions& options) override {
        if (!mimeTypeOf(fileType) || !stream || stream->GetState() != kStreamGood || !unitScale(xScale) ||
            !unitScale(yScale) || !acceptableTarget(colorSpace))
            return kImageExportFailed;
        ImagePixels pixels;
        if (!pixels.read(image)) return kImageExportFailed;
        const std::vector<std::uint8_t> bytes = encode(pixels, fileType, options.quality);
        // An empty result is how encode reports every failure of its own.
        if (bytes.empty()) return kImageExportFailed;
        const auto size = static_cast<std::uint32_t>(bytes.size());
        // Success needs both the full count written and a stream still good afterwards.
        return stream->Write(bytes.data(), size) == size && stream->GetState() == kStreamGood ? 0
                                                                                             : kImageExportFailed;
    }

    KIVContainer NewReplacementImage(KIVContainer image) override { return newReplacementImage(image); }
    bool16 NeedsReplacement(KIVContainer image) override { return needsReplacement(image) ? kTrue : kFalse; }
    KIVContainer NewSubstituteImage(KIVContainer image) override { return newSubstituteImage(image); }
    std::int32_t WriteGraphicsObject(ITSStream* stream, KIVContainer object) override {
        return writeGraphicsObject(stream, object);
    }

private:
    // No target at all is fine; otherwise the family must be read successfully and be gray or RGB.
    // A missing procedure or a failed call refuses the export.
    static bool acceptableTarget(KIVContainer colorSpace) {
        if (colorSpace == nullptr) return true;
        const auto getFamily = bindingProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface", "ROVColorSpaceGetFamilyProc");
        KIVInt32 family = -1;
        return getFamily && succeeded(getFamily(colorSpace, &family)) &&
               (family == kROVFamilyGray || family == kROVFamilyRGB);
    }
};

}  // namespace

void registerImageUtils(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<ImageUtils>(kImageUtilsImpl));
    classes.addIn(kUtilsBoss, {{kImageUtilsIID, kImageUtilsImpl}}, kHostPlugin);
}

}  // namespace lintel
