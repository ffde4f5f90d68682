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

protected:
    ~IImageUtils() = default;
};
