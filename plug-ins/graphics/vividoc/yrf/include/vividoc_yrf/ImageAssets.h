// How a bitmap becomes an asset: its JPEG data as it stands, or its pixels
// encoded by the host in the format the export prefers.
#pragma once

#include "vividoc/HostHandles.h"

#include <cstdint>

namespace vividoc {

// Whether the image keeps JPEG data that may be written as it stands: one
// filter, "DCTDecode", over 8-bit samples where the image says.
bool KeepsJpegData(const CROVImage& image);

// JPEG (0), GIF (1) or PNG (2) for the image: PNG whenever it has alpha, else
// the preference, and for the automatic one (3) GIF for one bit per pixel,
// PNG for indexed colour, JPEG for smooth pictures and PNG for the rest.
std::int32_t ChooseRasterFormat(const CROVImage& image, std::int32_t preference);

// The host's file type for an asset format, and its quality code for the
// export's JPEG quality (0 minimum to 4 maximum; the codes run best first).
std::int32_t ImageFileType(std::int32_t format);
std::int32_t JpegQualityCode(std::int32_t jpegQuality);

}  // namespace vividoc
