#pragma once

#include "BitmapImages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace swf::testing {

// A JPEG stream to judge against the RGB image it was made from.
struct JpegCase {
    std::vector<uint8_t> stream;
    const Image* source = nullptr;
};

// What Pillow made of one stream: its last complete JPEG stream (the image, after a tables-only
// stream where there is one), decoded.
struct JpegVerdict {
    bool decoded = false;
    std::string failure;
    int32_t width = 0, height = 0;
    int32_t streams = 0;                      // complete streams in the data
    bool firstIsTablesOnly = false;           // the first of two streams has tables and no frame
    double meanError = 0;                     // mean absolute difference of the RGB bytes
    double meanLumaError = 0;                 // the same of the luminance planes
    std::vector<int> lumaTable, chromaTable;  // quantisation tables 0 and 1, natural order
};

// Judges every stream in one run of Python with Pillow.
std::vector<JpegVerdict> judgeJpegs(const std::vector<JpegCase>& cases, std::string& output);

// The quantisation tables of the JPEG standard (ITU-T T.81, Annex K), natural order.
extern const std::vector<int> kAnnexKLuminance;
extern const std::vector<int> kAnnexKChrominance;

}  // namespace swf::testing
