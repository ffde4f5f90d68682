#include "ImageUtils.h"

#include "HostImplementations.h"
#include "ImageEncoder.h"
#include "lintel/CTSUnknown.h"
#include "lintel/GRUser.h"
#include "lintel/IImageUtils.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"

#include <cstring>
#include <map>
#include <vector>

namespace lintel {
namespace {

inline constexpr ImplementationID kImageUtilsImpl{0xFF0705};

// Images past this many pixels are refused before anything is allocated.
constexpr std::uint64_t kLargestImagePixels = 0x4000000;

template <class Procedure>
Procedure hostProc(const char* interfaceName, const char* fullName) {
    KIVAcquireProc acquire = GRUser::Instance()->GetAcquireProc();
    return acquire ? reinterpret_cast<Procedure>(acquire(interfaceName, "", fullName)) : nullptr;
}

// True when the binding host answered without an error; an error is dropped.
bool succeeded(KIVErr error) {
    if (error == nullptr) return true;
    if (auto release = hostProc<KIVErrorReleaseProc>("KIVErrorInterface", "KIVErrorReleaseProc")) release(error);
    return false;
}

// What the encoder needs of a binding-host image, read through the binding host.
struct ImagePixels {
    std::int32_t width = 0, height = 0, bitsPerPixel = 0, byteWidth = 0, encoding = 0;
    std::int32_t family = -1;
    bool alpha = false;
    std::vector<std::uint8_t> palette;  // A, R, G, B per entry of an indexed space
    const std::uint8_t* rows = nullptr;
    std::size_t size = 0;

    bool read(KIVContainer image) {
        const auto bounds = hostProc<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds");
        const auto bits = hostProc<ROVImageGetBitsPerPixelV2>("ROVImageInterface", "ROVImageGetBitsPerPixelV2");
        const auto width = hostProc<ROVImageGetByteWidth>("ROVImageInterface", "ROVImageGetByteWidth");
        const auto coding = hostProc<ROVImageGetEncoding>("ROVImageInterface", "ROVImageGetEncoding");
        const auto space = hostProc<ROVImageGetColorSpaceV3>("ROVImageInterface", "ROVImageGetColorSpaceV3");
        const auto buffer = hostProc<ROVImageGetSharedBuffer>("ROVImageInterface", "ROVImageGetSharedBuffer");
        const auto data = hostProc<KIVSharedBuffGetBufferProc>("KIVSharedBuffInterface", "KIVSharedBuffGetBufferProc");
        const auto length = hostProc<KIVSharedBuffGetSizeProc>("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
        if (!image || !bounds || !bits || !width || !coding || !space || !buffer || !data || !length) return false;
        KIVInt32 box[4] = {};
        KIVContainer colorSpace = nullptr;
        KIVSharedBuff pixels = nullptr;
        if (!succeeded(bounds(image, box)) || !succeeded(bits(image, &bitsPerPixel)) ||
            !succeeded(width(image, &byteWidth)) || !succeeded(coding(image, &encoding)) ||
            !succeeded(space(image, &colorSpace)) || !succeeded(buffer(image, &pixels)) || !pixels)
            return false;
        this->width = box[2] - box[0];
        height = box[3] - box[1];
        rows = static_cast<const std::uint8_t*>(data(pixels));
        size = length(pixels);
        return rows && this->width > 0 && height > 0 &&
               std::uint64_t(this->width) * std::uint64_t(height) <= kLargestImagePixels &&
               byteWidth >= (std::int64_t(this->width) * bitsPerPixel + 7) / 8 &&
               std::uint64_t(byteWidth) * std::uint64_t(height) <= size && describe(colorSpace);
    }

    // The pixel at (x, y) as A, R, G, B.
    void argb(std::int32_t x, std::int32_t y, std::uint8_t out[4]) const {
        const std::uint8_t* row = rows + std::size_t(y) * std::size_t(byteWidth);
        out[0] = 0xFF;
        switch (bitsPerPixel) {
        case 1: {
            const std::uint8_t value = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFF : 0;
            out[1] = out[2] = out[3] = value;
            return;
        }
        case 8:
            if (family == kROVFamilyIndexed) {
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
    bool describe(KIVContainer colorSpace) {
        const auto getFamily = hostProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface", "ROVColorSpaceGetFamilyProc");
        const auto hasAlpha = hostProc<ROVColorSpaceHasAlphaProc>("ROVColorSpaceInterface", "ROVColorSpaceHasAlphaProc");
        KIVInt32 value = 0, withAlpha = 0;
        if (!colorSpace || !getFamily || !hasAlpha || !succeeded(getFamily(colorSpace, &value)) ||
            !succeeded(hasAlpha(colorSpace, &withAlpha)))
            return false;
        family = value;
        alpha = withAlpha != 0;
        switch (family) {
        case kROVFamilyGray: return bitsPerPixel == 1 || bitsPerPixel == 8;
        case kROVFamilyRGB: return bitsPerPixel == 24 || bitsPerPixel == 32;
        case kROVFamilyIndexed: return bitsPerPixel == 8 && readPalette(colorSpace);
        default: return false;
        }
    }

    bool readPalette(KIVContainer colorSpace) {
        const auto table = hostProc<ROVColorSpaceGetIndexedTableProc>("ROVColorSpaceInterface", "ROVColorSpaceGetIndexedTableProc");
        const auto entries = hostProc<ROVColorSpaceGetIndexedNumEntriesProcV2>(
            "ROVColorSpaceInterface", "ROVColorSpaceGetIndexedNumEntriesProcV2");
        const KIVUInt8* bytes = nullptr;
        KIVInt32 size = 0, count = 0;
        if (!table || !entries || !succeeded(table(colorSpace, &bytes, &size)) ||
            !succeeded(entries(colorSpace, &count)) || !bytes || count <= 0 || count > 256)
            return false;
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

// GDI+'s type for a file type of the export, with the JPEG quality its code gives.
const wchar_t* mimeTypeOf(std::int32_t fileType) {
    switch (fileType) {
    case kPNGFileType: return L"image/png";
    case kJPEGFileType: return L"image/jpeg";
    case kGIFFileType: return L"image/gif";
    default: return nullptr;
    }
}

int jpegQualityOf(std::int32_t code) {
    static constexpr int kQualities[] = {95, 85, 75, 55, 30};
    return code >= kJPEGQualityMaximum && code <= kJPEGQualityMinimum ? kQualities[code] : kQualities[kJPEGQualityMedium];
}

// GIF carries at most 256 colours: the image's own when it has no more, else
// the nearest of a 6 x 7 x 6 colour cube.
class GifPalette {
public:
    explicit GifPalette(const ImagePixels& image) {
        std::map<std::uint32_t, std::uint8_t> found;
        for (std::int32_t y = 0; y < image.height && exact_; ++y) {
            for (std::int32_t x = 0; x < image.width; ++x) {
                const std::uint32_t colour = rgbAt(image, x, y);
                if (found.count(colour)) continue;
                if (found.size() == 256) {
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
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 7; ++g)
                    for (int b = 0; b < 6; ++b)
                        colours_.push_back(0xFF000000u | std::uint32_t(r * 51) << 16 | std::uint32_t(g * 85 / 2) << 8 |
                                           std::uint32_t(b * 51));
        }
    }

    const std::vector<std::uint32_t>& colours() const { return colours_; }

    std::uint8_t indexOf(const ImagePixels& image, std::int32_t x, std::int32_t y) const {
        const std::uint32_t colour = rgbAt(image, x, y);
        if (exact_) return exactIndexes_.at(colour);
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
        auto* out = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
        for (std::int32_t x = 0; x < image.width; ++x) out[x] = palette.indexOf(image, x, y);
    }
    return bitmap.UnlockBits(&data) == Gdiplus::Ok;
}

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
    return encodeImage(bitmap, mimeTypeOf(fileType), fileType == kJPEGFileType ? jpegQualityOf(quality) : -1);
}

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
        if (bytes.empty()) return kImageExportFailed;
        const auto size = static_cast<std::uint32_t>(bytes.size());
        return stream->Write(bytes.data(), size) == size && stream->GetState() == kStreamGood ? 0
                                                                                             : kImageExportFailed;
    }

private:
    static bool acceptableTarget(KIVContainer colorSpace) {
        if (colorSpace == nullptr) return true;
        const auto getFamily = hostProc<ROVColorSpaceGetFamilyProc>("ROVColorSpaceInterface", "ROVColorSpaceGetFamilyProc");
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
