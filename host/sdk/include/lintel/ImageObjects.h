#pragma once

// The host's image objects: attributes that describe a picture, a pixel
// source over a drawn picture, a converter between two descriptions and the
// image writer that encodes a converted picture into a stream.
#include "lintel/ITSStream.h"
#include "lintel/ITSUnknown.h"
#include "lintel/MediaIDs.h"

#include <cstdint>

// A drawn picture as a pixel map describes it, handed to a pixel source.
// Direct pixels of 32 bits hold a pad byte, then red, green and blue; indexed
// pixels of 8 bits hold an entry of the colour table (whose palette the
// source attributes carry). The pixels stay the caller's and must outlive
// every read of them.
struct PictureInfo {
    std::int16_t componentCount;
    std::int16_t bitsPerComponent;
    std::int16_t rowBytes;  // as the pixel map stores them: flag bits above 0x3FFF
    std::int16_t bitsPerPixel;
    std::int32_t verticalResolution;    // 16.16 fixed point
    std::int32_t horizontalResolution;  // 16.16 fixed point
    std::int32_t height;
    std::int32_t width;
    void* colorTable;
    void* baseAddress;
};

// What attributes describe, each tag with a 4-byte value but the palette.
enum ImageAttributeTag : std::uint32_t {
    kImageWidthTag = 0x64,
    kImageHeightTag = 0x65,
    kBitsPerComponentTag = 0x66,
    kColorSpaceTag = 0x67,
    kComponentCountTag = 0x6A,
    kHorizontalResolutionTag = 0x6C,
    kVerticalResolutionTag = 0x6D,
    kInterleavedTag = 0x6E,
    kPaletteTag = 0x6F,  // red, green, blue bytes per entry
};
inline constexpr std::uint32_t kFirstImageAttributeTag = 0x64;
inline constexpr std::uint32_t kLastImageAttributeTag = 0x6F;
inline constexpr std::int32_t kRGBColorSpace = 2;

// Attributes (0x1707 on class 0x1706): tagged values of one picture. A
// graphic frame answers its own, read only (lintel/IPlacedImages.h).
class IImageAttributes : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kImageAttributesIID;
    // kFalse for a tag outside 0x64 to 0x6F or a value without bytes.
    virtual bool16 SetAttribute(std::uint32_t tag, const void* value, std::uint32_t size) = 0;
    // Copies up to `capacity` bytes of the value and answers its whole size;
    // 0 for a tag never set.
    virtual std::uint32_t GetAttribute(std::uint32_t tag, void* value, std::uint32_t capacity) const = 0;

    bool16 SetInt32(std::uint32_t tag, std::int32_t value) { return SetAttribute(tag, &value, sizeof value); }
    // kFalse, `value` untouched, unless the tag holds exactly four bytes.
    bool16 GetInt32(std::uint32_t tag, std::int32_t* value) const {
        std::int32_t read = 0;
        if (GetAttribute(tag, &read, sizeof read) != sizeof read) return kFalse;
        *value = read;
        return kTrue;
    }

protected:
    ~IImageAttributes() = default;
};

// Rows of 8-bit samples, a fixed number per pixel (0x1733).
class IPixelSource : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPixelSourceIID;
    virtual std::int32_t GetWidth() const = 0;
    virtual std::int32_t GetHeight() const = 0;
    virtual std::int32_t GetSamplesPerPixel() const = 0;
    // Fills width x samples bytes of one row; kFalse for a row outside the
    // picture, a short buffer or pixels of a layout the source cannot read.
    virtual bool16 ReadRow(std::int32_t row, std::uint8_t* samples, std::uint32_t capacity) = 0;

protected:
    ~IPixelSource() = default;
};

// How a drawn picture reaches the pixel source of class 0x17613 (0x17604).
class IPictureInput : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPictureInputIID;
    // Copies the record; kFalse (nothing taken) for a layout the source
    // cannot read: no pixels, a size of 0 or below, rows shorter than a row's pixels.
    virtual bool16 SetPicture(const PictureInfo* picture) = 0;

protected:
    ~IPictureInput() = default;
};

// The converter (0x1732): reads a pixel source described by the source
// attributes as the destination attributes describe. Its boss answers the
// converted picture as a pixel source of its own.
class IImageConverter : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kImageConverterIID;
    virtual bool16 SetSourceAttributes(IImageAttributes* attributes) = 0;
    virtual bool16 SetDestinationAttributes(IImageAttributes* attributes) = 0;
    virtual bool16 SetPixelSource(IPixelSource* source) = 0;
    // Counted; null unless both descriptions and the source were given, agree
    // on the size, and the conversion is one the host makes (RGB or indexed
    // 8-bit samples to 8-bit RGB with 3 or 4 samples).
    virtual IPixelSource* GetConvertedImage() = 0;

protected:
    ~IImageConverter() = default;
};

// Options of the image writer.
inline constexpr std::int32_t kImageWriterFormatOption = 1;
inline constexpr std::int32_t kPNGImageFormat = 1;
inline constexpr std::int32_t kJPEGImageFormat = 2;

// The image writer (0x1706 on class 0x1D02): encodes a picture into a stream
// with the system's image encoders.
class IImageWriter : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kImageWriterIID;
    // kFalse for a stream that is not a good writing stream.
    virtual bool16 Open(ITSStream* stream) = 0;
    virtual bool16 SetOption(std::int32_t option, std::int32_t value) = 0;
    virtual bool16 SetAttributes(IImageAttributes* attributes) = 0;
    // Writes the whole encoded picture; kFalse when the writer is not open, the
    // picture disagrees with the attributes, or encoding or writing fails.
    virtual bool16 WriteImage(IPixelSource* image) = 0;
    virtual void Close() = 0;

protected:
    ~IImageWriter() = default;
};
