#include "JpegImageStream.h"

namespace swf {
namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

bool startsWith(std::span<const uint8_t> bytes, uint8_t marker) {
    return bytes.size() >= 2 && bytes[0] == kMarker && bytes[1] == marker;
}

// Markers that stand alone, without a length.
bool standsAlone(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Where the stream that starts the bytes ends when it is a tables-only one (the offset past its
// end-of-image marker), or 0 when it is an image stream or cannot be followed.
size_t tablesOnlyEnd(std::span<const uint8_t> bytes) {
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != kMarker) return 0;
        const uint8_t marker = bytes[at + 1];
        if (marker == kMarker) {  // fill byte
            ++at;
            continue;
        }
        if (marker == kEndOfImage) return at + 2;
        if (marker == kStartOfScan || marker == kStartOfImage) return 0;
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        if (at + 3 >= bytes.size()) return 0;
        at += 2 + (static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3]);
    }
    return 0;
}

}  // namespace

std::span<const uint8_t> JpegImageStream(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, kEndOfImage) && startsWith(bytes.subspan(2), kStartOfImage))
        bytes = bytes.subspan(2);
    if (!startsWith(bytes, kStartOfImage)) return {};
    if (const size_t end = tablesOnlyEnd(bytes); end != 0) {
        const auto image = bytes.subspan(end);
        return startsWith(image, kStartOfImage) ? image : std::span<const uint8_t>{};
    }
    return bytes;
}

}  // namespace swf
