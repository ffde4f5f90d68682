/*
 * Decides whether an image's stored JPEG data can be used without recompressing, and fetches it.
 * PassableJpegData first asks KeepsJpegData about the compression parameters, then reads the whole
 * stream and lets IsPassableJpeg walk its markers up to the first frame header. Any mismatch gives
 * no data instead of an error.
 */
#include "JpegPassThrough.h"

#include "kivclient/KIVStringAtom.h"
#include "kivhandles/ObjectModel.h"

#include <cstring>

namespace vantry {
namespace {

using KIV_T_MT::CRAZOzedo;
using KIV_T_MT::CRIZAzod;

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kBaselineFrame = 0xC0;
constexpr uint8_t kProgressiveFrame = 0xC2;

// Markers that stand alone, without a length: the restart markers and TEM.
bool standsAlone(uint8_t code) { return (code >= 0xD0 && code <= 0xD7) || code == 0x01; }

// Any start-of-frame marker (C0 to CF but DHT, JPG and DAC).
bool startsFrame(uint8_t code) {
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

CRAZOzedo arrayOf(const CRIZAzod& dictionary, const char* key) {
    const KIV_T_MT::KIVStringAtom atom(key);
    return dictionary.GetArray(atom.atom(), true);
}

}  // namespace

bool KeepsJpegData(const KIV_T_MT::CROVImage& image) {
    const KIV_T_MT::CVOREdivir parameters = image.GetExistingCompressionParams();
    if (!parameters) return false;
    const CRIZAzod dictionary(parameters, true);
    if (!dictionary) return false;
    const CRAZOzedo filters = arrayOf(dictionary, "Filter");
    const CRAZOzedo decodeParameters = arrayOf(dictionary, "DecodeParms");
    // With more than one filter the stream would not be plain JPEG, as another coding would lie
    // around it.
    if (!filters || !decodeParameters || filters.Count() != 1 || decodeParameters.Count() != 1) return false;
    const KIV_T_MT::CDIZUzovad name(filters.GetAt(0), true);
    return name && std::strcmp(name.c_str(), "DCTDecode") == 0;
}

bool IsPassableJpeg(const std::vector<uint8_t>& data, int32_t width, int32_t height) {
    if (data.size() < 4 || data[0] != kMarker || data[1] != kStartOfImage) return false;
    size_t at = 2;
    // Four bytes are a marker and its length, the most that is read before the segment's own size
    // is checked.
    while (at + 4 <= data.size()) {
        if (data[at] != kMarker) return false;
        const uint8_t code = data[at + 1];
        if (code == kMarker) {  // fill bytes before a marker
            // Moves one byte only, since the second 0xFF may itself begin the real marker.
            ++at;
            continue;
        }
        if (standsAlone(code)) {
            at += 2;
            continue;
        }
        // Big-endian, and counting its own two bytes but not the marker: a length of 16 puts the
        // next marker 18 bytes on.
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > data.size()) return false;
        if (startsFrame(code)) {
            // precision, height, width, component count
            if (length < 8 || (code != kBaselineFrame && code != kProgressiveFrame)) return false;
            const uint8_t* frame = data.data() + at + 4;
            // High byte first: 0x02, 0x58 is 600.
            const int32_t frameHeight = frame[1] << 8 | frame[2];
            const int32_t frameWidth = frame[3] << 8 | frame[4];
            // The first frame header settles the answer, so the scan data after it is not
            // examined.
            return frame[0] == 8 && (frame[5] == 1 || frame[5] == 3) && frameWidth == width &&
                   frameHeight == height;
        }
        at += 2 + length;
    }
    // The data ended before a frame header.
    return false;
}

std::optional<std::vector<uint8_t>> PassableJpegData(const KIV_T_MT::CROVImage& image, int32_t width,
                                                     int32_t height) {
    if (!KeepsJpegData(image)) return std::nullopt;
    std::optional<KIV_T_MT::CKIVPositionableStream> stream = image.GetExistingCompressionStream();
    if (!stream) return std::nullopt;
    // All of it, whatever its size: a stream cut short is no picture.
    stream->Seek(0, 0);
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    // A read may return less than a full chunk, so only a result of 0 or below ends the loop.
    for (KIVInt32 got; (got = stream->Read(chunk, sizeof chunk)) > 0;)
        data.insert(data.end(), chunk, chunk + got);
    if (!IsPassableJpeg(data, width, height)) return std::nullopt;
    return data;
}

}  // namespace vantry
