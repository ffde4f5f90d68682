#pragma once

// The host's image utility (0x177A on the utilities boss): binding-host
// images written to a stream as PNG, JPEG or GIF through the host's one
// image encoder path.
#include "kiv/kiv_types.h"
#include "lintel/ITSStream.h"
#include "lintel/ITSUnknown.h"

#include <cstdint>

inline constexpr TSIID kImageUtilsIID{0x177A};

// The file types the export writes.
inline constexpr std::int32_t kPNGFileType = 0x13C06;
inline constexpr std::int32_t kJPEGFileType = 0x1D02;
inline constexpr std::int32_t kGIFFileType = 0x3B02;

// JPEG quality codes, best first.
inline constexpr std::int32_t kJPEGQualityMaximum = 0;
inline constexpr std::int32_t kJPEGQualityMedium = 2;
inline constexpr std::int32_t kJPEGQualityMinimum = 4;

// What the export answers besides 0.
inline constexpr std::int32_t kImageExportFailed = 1;

#pragma pack(push, 4)
struct ImageExportOptions {
    std::int32_t mode = 3;
    std::uint8_t flag = 1;
    std::int32_t quality = kJPEGQualityMedium;  // a JPEG quality code; ignored by the other types
};
#pragma pack(pop)

class IImageUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kImageUtilsIID;

    // Encodes the whole image into the stream; 0 on success, else
    // kImageExportFailed and nothing more written once encoding failed. The
    // colour space, when given, must be gray or RGB: pixels are written in it
    // (an image in another family is refused, since the host converts none).
    // The scales must be 1 or null; the host does not resample.
    virtual std::int32_t ExportImage(KIVContainer image, std::int32_t reserved, KIVContainer colorSpace,
                                     std::int32_t fileType, const double* xScale, const double* yScale,
                                     ITSStream* stream, const ImageExportOptions& options) = 0;
    // An image the export can read in place of one it cannot (CMYK pixels as
    // RGB, by simple formulas), [new]; null when none is needed or possible.
    virtual KIVContainer NewReplacementImage(KIVContainer image) = 0;
    virtual bool16 NeedsReplacement(KIVContainer image) = 0;
    // A smaller image with the same pixels (gray for an RGB image without
    // alpha that holds only grays), [new]; null when there is none.
    virtual KIVContainer NewSubstituteImage(KIVContainer image) = 0;
    // A text dump of an image (its rows in hex) or a colour space; 0, else
    // kImageExportFailed with nothing written.
    virtual std::int32_t WriteGraphicsObject(ITSStream* stream, KIVContainer object) = 0;

protected:
    ~IImageUtils() = default;
};
