/*
 * Describes, reads, converts and encodes pictures, with each job on a boss whose parts find one
 * another through that boss. Pixels are pulled one row at a time: the writer asks a pixel source
 * for rows, and if that source belongs to a converter, it asks the converter, which reads its own
 * source and turns the row into RGB. Attributes are copied when they are handed to a converter or
 * writer, so they must be complete by then and later changes to them have no effect. The writer
 * needs an open stream and attributes before it writes an image, and sends it out as PNG or JPEG.
 */
#include "ImageClasses.h"

#include "HostImplementations.h"
#include "ImageEncoder.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ImageObjects.h"
#include "lintel/InterfacePtr.h"

#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace lintel {
namespace {

// Pictures past this many bytes of 8-bit RGB are refused before anything is allocated.
constexpr std::uint64_t kLargestPictureBytes = 0x10000000;

// The signs are tested before the casts, which would turn a negative size into a huge one. The
// product is taken in 64 bits, as 65536 by 65536 would come to 0 in 32. The limit itself is
// allowed: 8192 by 8192 with 4 samples is exactly 0x10000000.
bool sensibleSize(std::int32_t width, std::int32_t height, std::int32_t samples) {
    return width > 0 && height > 0 && samples > 0 &&
           std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(samples) <= kLargestPictureBytes;
}

// Keeps each value as a copy of its raw bytes under its tag; setting a tag again replaces the old
// value whatever its size.
class ImageAttributes final : public CTSUnknown<IImageAttributes> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 SetAttribute(std::uint32_t tag, const void* value, std::uint32_t size) override {
        // Empty values are refused, so a size of 0 from GetAttribute can only mean that the tag is
        // not set.
        if (tag < kFirstImageAttributeTag || tag > kLastImageAttributeTag || !value || size == 0)
            return kFalse;
        const auto* bytes = static_cast<const std::uint8_t*>(value);
        values_[tag].assign(bytes, bytes + size);
        return kTrue;
    }

    // Answers the full size of the value even when less was copied. A caller can therefore ask
    // with a null buffer first and fetch the bytes afterwards, and can tell a cut value by a size
    // above its capacity.
    std::uint32_t GetAttribute(std::uint32_t tag, void* value, std::uint32_t capacity) const override {
        const auto found = values_.find(tag);
        if (found == values_.end()) return 0;
        const auto size = static_cast<std::uint32_t>(found->second.size());
        if (value) std::memcpy(value, found->second.data(), std::min(size, capacity));
        return size;
    }

private:
    std::map<std::uint32_t, std::vector<std::uint8_t>> values_;
};

class PictureInput final : public CTSUnknown<IPictureInput> {
public:
    using CTSUnknown::CTSUnknown;

    // Takes two layouts: 32-bit pixels with three 8-bit components, and 8-bit indexed pixels. A
    // refused picture leaves the one accepted earlier in place.
    bool16 SetPicture(const PictureInfo* picture) override {
        // Counted as 4 bytes a pixel for indexed pictures too, so both layouts have the same size
        // limit.
        if (!picture || !picture->baseAddress || !sensibleSize(picture->width, picture->height, 4))
            return kFalse;
        const bool direct =
            picture->bitsPerPixel == 32 && picture->componentCount == 3 && picture->bitsPerComponent == 8;
        const bool indexed =
            picture->bitsPerPixel == 8 && picture->componentCount == 1 && picture->bitsPerComponent == 8;
        if (!direct && !indexed) return kFalse;
        // A row must hold all its pixels, or reading would run into the next row and, on the last
        // one, past the picture. A direct picture 100 wide needs at least 400.
        if (rowBytesOf(*picture) < std::uint32_t(picture->width) * std::uint32_t(picture->bitsPerPixel / 8))
            return kFalse;
        // Copies the record but not the pixels behind baseAddress, which must stay in place for as
        // long as rows are read.
        picture_ = *picture;
        given_ = true;
        return kTrue;
    }

    const PictureInfo* picture() const { return given_ ? &picture_ : nullptr; }

    // Only the low 14 bits count as the length: 0x8190 gives 0x190, or 400. A row is thus at most
    // 16383 bytes, which limits direct pictures to a width of 4095.
    static std::uint32_t rowBytesOf(const PictureInfo& picture) {
        return static_cast<std::uint16_t>(picture.rowBytes) & 0x3FFFu;
    }

private:
    PictureInfo picture_{};
    bool given_ = false;
};

// The drawn picture's rows: red, green, blue of direct pixels, the entry of
// indexed ones.
class PicturePixels final : public CTSUnknown<IPixelSource> {
public:
    using CTSUnknown::CTSUnknown;

    // The sizes are 0 until the boss's picture input has accepted a picture.
    std::int32_t GetWidth() const override { return picture() ? picture()->width : 0; }
    std::int32_t GetHeight() const override { return picture() ? picture()->height : 0; }
    std::int32_t GetSamplesPerPixel() const override { return picture() ? picture()->componentCount : 0; }

    bool16 ReadRow(std::int32_t row, std::uint8_t* samples, std::uint32_t capacity) override {
        const PictureInfo* info = picture();
        if (!info || !samples || row < 0 || row >= info->height) return kFalse;
        const auto width = std::uint32_t(info->width);
        // The buffer must have room for the whole row; a smaller one is refused with nothing
        // written.
        if (capacity < width * std::uint32_t(info->componentCount)) return kFalse;
        const auto* pixels = static_cast<const std::uint8_t*>(info->baseAddress) +
                             std::size_t(row) * PictureInput::rowBytesOf(*info);
        // Palette entries are passed on as they are; turning them into colours is left to the
        // converter.
        if (info->componentCount == 1) {
            std::memcpy(samples, pixels, width);
            return kTrue;
        }
        // The first of a pixel's four bytes is skipped. Pixel 2 starts at byte 8, so bytes 9 to 11
        // go to samples 6 to 8.
        for (std::uint32_t x = 0; x < width; ++x) std::memcpy(samples + 3 * x, pixels + 4 * x + 1, 3);
        return kTrue;
    }

private:
    const PictureInfo* picture() const {
        InterfacePtr<IPictureInput> input(Boss(), kPictureInputIID);
        // The cast holds only while this part shares its boss with PictureInput, as
        // registerImageClasses arranges. A class that pairs it with another picture input would
        // break it.
        return input ? static_cast<PictureInput*>(input.get())->picture() : nullptr;
    }
};

struct Description {
    std::int32_t width = 0, height = 0, components = 0, bits = 0, colorSpace = 0;
    std::vector<std::uint8_t> palette;  // RGB triples
};

bool describe(IImageAttributes* attributes, Description& description) {
    if (!attributes) return false;
    // Read into a local first, so a missing attribute leaves the caller's description as it was.
    Description read;
    if (!attributes->GetInt32(kImageWidthTag, &read.width) ||
        !attributes->GetInt32(kImageHeightTag, &read.height) ||
        !attributes->GetInt32(kComponentCountTag, &read.components) ||
        !attributes->GetInt32(kBitsPerComponentTag, &read.bits) ||
        !attributes->GetInt32(kColorSpaceTag, &read.colorSpace))
        return false;
    // The first call asks only for the size. A palette that is not set gives 0 and stays empty,
    // which is no failure here; convertible() decides whether one is needed.
    read.palette.resize(attributes->GetAttribute(kPaletteTag, nullptr, 0));
    attributes->GetAttribute(kPaletteTag, read.palette.data(),
                             static_cast<std::uint32_t>(read.palette.size()));
    description = std::move(read);
    return true;
}

// Sources and attributes may be set in any order, because they are checked together when an image
// or a row is asked for.
class ImageConverter final : public CTSUnknown<IImageConverter> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 SetSourceAttributes(IImageAttributes* attributes) override {
        // A failed call clears the flag even after an earlier success, so the converter does not
        // go on with an old description.
        return (hasSource_ = describe(attributes, source_)) ? kTrue : kFalse;
    }
    bool16 SetDestinationAttributes(IImageAttributes* attributes) override {
        return (hasDestination_ = describe(attributes, destination_)) ? kTrue : kFalse;
    }
    bool16 SetPixelSource(IPixelSource* pixels) override {
        // The pointer keeps a reference of its own. It is added before the reset, so setting the
        // source already held cannot destroy it in between.
        if (pixels) pixels->AddRef();
        pixels_.reset(pixels);
        return pixels ? kTrue : kFalse;
    }

    // Converts nothing yet: the result is the pixel source of this same boss, with a reference for
    // the caller. Settings changed later therefore also change what that image reads.
    IPixelSource* GetConvertedImage() override {
        if (!convertible()) return nullptr;
        return static_cast<IPixelSource*>(QueryInterface(kPixelSourceIID));
    }

    // The converted picture's rows, for the boss's pixel source.
    bool readConverted(std::int32_t row, std::uint8_t* samples, std::uint32_t capacity) {
        // Checked again for each row, since the attributes or the source may have changed after
        // the image was handed out.
        if (!convertible() || row < 0 || row >= destination_.height) return false;
        const auto width = std::uint32_t(destination_.width);
        const auto outSamples = std::uint32_t(destination_.components);
        if (capacity < width * outSamples) return false;
        // A buffer kept between calls, so that reading a picture does not allocate for every row.
        row_.resize(width * std::uint32_t(source_.components));
        if (!pixels_->ReadRow(row, row_.data(), static_cast<std::uint32_t>(row_.size()))) return false;
        for (std::uint32_t x = 0; x < width; ++x) {
            // Starts as black, which is what an index beyond the palette's end becomes.
            std::array<std::uint8_t, 3> rgb{};
            if (source_.components >= 3) {
                std::memcpy(rgb.data(), &row_[x * std::uint32_t(source_.components)], 3);
            } else {
                // Entry 5 lies at bytes 15 to 17, so the palette needs at least 18 bytes for it to
                // be used.
                const std::size_t entry = std::size_t(row_[x]) * 3;
                if (entry + 3 <= source_.palette.size()) std::memcpy(rgb.data(), &source_.palette[entry], 3);
            }
            std::memcpy(samples + x * outSamples, rgb.data(), 3);
            // The fourth sample is a constant 0xFF; nothing from the source goes into it.
            if (outSamples == 4) samples[x * outSamples + 3] = 0xFF;
        }
        return true;
    }

    const Description& destination() const { return destination_; }
    // Expands palettes and adds a fourth sample but does not scale or change bit depth or colour
    // space, so both sides must agree on the rest. The source's own sizes are compared too,
    // because readConverted sizes its buffer and picks its rows from the descriptions.
    bool convertible() const {
        if (!hasSource_ || !hasDestination_ || !pixels_) return false;
        const bool rgbIn = source_.components == 3 || (source_.components == 1 && !source_.palette.empty());
        const bool rgbOut = destination_.components == 3 || destination_.components == 4;
        return rgbIn && rgbOut && source_.bits == 8 && destination_.bits == 8 &&
               source_.colorSpace == kRGBColorSpace && destination_.colorSpace == kRGBColorSpace &&
               source_.width == destination_.width && source_.height == destination_.height &&
               pixels_->GetWidth() == source_.width && pixels_->GetHeight() == source_.height &&
               pixels_->GetSamplesPerPixel() == source_.components &&
               sensibleSize(destination_.width, destination_.height, destination_.components);
    }

private:
    Description source_, destination_;
    bool hasSource_ = false, hasDestination_ = false;
    InterfacePtr<IPixelSource> pixels_;
    std::vector<std::uint8_t> row_;
};

// Has no state of its own: sizes and rows come from the converter on the same boss. The sizes are
// the described destination's even when the converter cannot yet convert, in which case ReadRow
// fails.
class ConvertedPixels final : public CTSUnknown<IPixelSource> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t GetWidth() const override { return converter() ? converter()->destination().width : 0; }
    std::int32_t GetHeight() const override { return converter() ? converter()->destination().height : 0; }
    std::int32_t GetSamplesPerPixel() const override {
        return converter() ? converter()->destination().components : 0;
    }
    bool16 ReadRow(std::int32_t row, std::uint8_t* samples, std::uint32_t capacity) override {
        ImageConverter* owner = converter();
        return owner && samples && owner->readConverted(row, samples, capacity) ? kTrue : kFalse;
    }

private:
    ImageConverter* converter() const {
        InterfacePtr<IImageConverter> owner(Boss(), kImageConverterIID);
        // Relies on the boss's converter being an ImageConverter, as it is in kImageConverterBoss;
        // without one the result is null.
        return static_cast<ImageConverter*>(owner.get());
    }
};

class ImageWriter final : public CTSUnknown<IImageWriter> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 Open(ITSStream* stream) override {
        // A stream opened for reading or already in a failed state is refused, and the one held
        // before stays.
        if (!stream || stream->GetDirection() != kStreamWriting || stream->GetState() != kStreamGood)
            return kFalse;
        stream->AddRef();
        stream_.reset(stream);
        return kTrue;
    }
    bool16 SetOption(std::int32_t option, std::int32_t value) override {
        // Only the format can be chosen, and only from these two; a refused value keeps the
        // current format.
        if (option != kImageWriterFormatOption || (value != kPNGImageFormat && value != kJPEGImageFormat))
            return kFalse;
        format_ = value;
        return kTrue;
    }
    bool16 SetAttributes(IImageAttributes* attributes) override {
        return (described_ = describe(attributes, description_)) ? kTrue : kFalse;
    }
    // Can be called again while the stream is open; each success adds a whole encoded image to it.
    bool16 WriteImage(IPixelSource* image) override {
        if (!stream_ || !image || !described_) return kFalse;
        const std::int32_t width = image->GetWidth(), height = image->GetHeight();
        const std::int32_t samples = image->GetSamplesPerPixel();
        // The image must match the described size and carry at least three samples a pixel.
        // Indexed pixels are refused and have to go through a converter first.
        if (width != description_.width || height != description_.height || samples < 3 ||
            !sensibleSize(width, height, samples))
            return kFalse;
        const std::vector<std::uint8_t> bytes = encode(*image, width, height, samples);
        if (bytes.empty()) return kFalse;
        const auto size = static_cast<std::uint32_t>(bytes.size());
        // A short write counts as failure, though the bytes already written stay in the stream.
        return stream_->Write(bytes.data(), size) == size && stream_->GetState() == kStreamGood ? kTrue
                                                                                                : kFalse;
    }
    // Only gives up the writer's reference. WriteImage then fails until another stream is opened,
    // while the format and attributes remain set.
    void Close() override { stream_.reset(); }

private:
    // Builds the whole picture in memory, so the stream receives nothing unless every row was read
    // and encoded. An empty result stands for any failure.
    std::vector<std::uint8_t> encode(IPixelSource& image, std::int32_t width, std::int32_t height,
                                     std::int32_t samples) {
        // Declared before the bitmap so that it ends after it: GDI+ objects must be gone before
        // GDI+ is shut down.
        GdiPlusSession gdiPlus;
        if (!gdiPlus.started()) return {};
        std::vector<std::uint8_t> encoded;
        {
            Gdiplus::Bitmap bitmap(width, height, PixelFormat24bppRGB);
            if (bitmap.GetLastStatus() != Gdiplus::Ok) return {};
            Gdiplus::Rect area(0, 0, width, height);
            Gdiplus::BitmapData data{};
            if (bitmap.LockBits(&area, Gdiplus::ImageLockModeWrite, PixelFormat24bppRGB, &data) !=
                Gdiplus::Ok)
                return {};
            std::vector<std::uint8_t> row(std::size_t(width) * std::size_t(samples));
            bool complete = true;
            for (std::int32_t y = 0; y < height && complete; ++y) {
                complete = image.ReadRow(y, row.data(), static_cast<std::uint32_t>(row.size())) == kTrue;
                // Rows are Stride apart, not 3 * width, as GDI+ pads them to four bytes: 5 pixels
                // take 15 bytes in a row of 16. The signed offset also suits a negative stride.
                auto* out = static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
                for (std::int32_t x = 0; complete && x < width; ++x) {
                    // Steps by the source's sample count, so a fourth sample is passed over and
                    // does not reach the file.
                    const std::uint8_t* in = &row[std::size_t(x) * std::size_t(samples)];
                    out[3 * x] = in[2];  // GDI+ keeps blue first
                    out[3 * x + 1] = in[1];
                    out[3 * x + 2] = in[0];
                }
            }
            // Unlocked after a failed row as well, and before encoding, since the bitmap takes
            // over the written pixels when it is unlocked.
            bitmap.UnlockBits(&data);
            if (!complete) return {};
            encoded = encodeImage(bitmap, format_ == kPNGImageFormat ? L"image/png" : L"image/jpeg",
                                  format_ == kPNGImageFormat ? -1 : kJpegQuality);
        }
        return encoded;
    }

    static constexpr int kJpegQuality = 90;
    InterfacePtr<ITSStream> stream_;
    // Used when no format option is set.
    std::int32_t format_ = kJPEGImageFormat;
    Description description_;
    bool described_ = false;
};

}  // namespace

// Two implementations serve kPixelSourceIID: one reads a given picture, the other a converter's
// result. Which one a caller gets depends on the boss.
void registerImageClasses(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<ImageAttributes>(kImageAttributesImpl));
    implementations.add(hostImplementation<PictureInput>(kPictureInputImpl));
    implementations.add(hostImplementation<PicturePixels>(kPixelSourceImpl));
    implementations.add(hostImplementation<ImageConverter>(kImageConverterImpl));
    implementations.add(hostImplementation<ConvertedPixels>(kConvertedPixelsImpl));
    implementations.add(hostImplementation<ImageWriter>(kImageWriterImpl));
    classes.define(kImageAttributesBoss, kInvalidClass, {{kImageAttributesIID, kImageAttributesImpl}},
                   kHostPlugin);
    // These two parts belong together: the pixel source casts the picture input beside it to the
    // host's own class.
    classes.define(kPixelSourceBoss, kInvalidClass,
                   {{kPixelSourceIID, kPixelSourceImpl}, {kPictureInputIID, kPictureInputImpl}}, kHostPlugin);
    // The converted pixels depend in the same way on the converter in this class, and
    // GetConvertedImage finds them by asking its own boss.
    classes.define(kImageConverterBoss, kInvalidClass,
                   {{kImageConverterIID, kImageConverterImpl}, {kPixelSourceIID, kConvertedPixelsImpl}},
                   kHostPlugin);
    classes.define(kImageWriterBoss, kInvalidClass, {{kImageWriterIID, kImageWriterImpl}}, kHostPlugin);
}

}  // namespace lintel
