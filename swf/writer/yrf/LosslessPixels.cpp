/*
 * Unpacks a lossless bitmap tag into tightly packed RGB rows. The tag's format sets the bytes a
 * pixel takes, and from that comes the full inflated size: a colour table, if there is one,
 * followed by the padded rows. That size is checked before a buffer of it is allocated, the data
 * is inflated in one call, and each row is then expanded on its own.
 */
#include "LosslessPixels.h"

#include "swf/DefineBitsLosslessTag.h"
#include "swf/SwfTagCode.h"
#include "swf/ZlibCodecs.h"

namespace swf {
namespace {

// Rows of a lossless bitmap are padded to whole 32-bit words.
uint64_t paddedRow(uint64_t bytes) { return (bytes + 3) / 4 * 4; }

// Repeats the top three bits at the bottom so that the full range is reached: 31 gives 248 | 7 =
// 255, 16 gives 132 and 0 stays 0.
uint8_t widened(uint32_t fiveBits) { return static_cast<uint8_t>(fiveBits << 3 | fiveBits >> 2); }

void expandRow(const DefineBitsLosslessTag& tag, const uint8_t* table, uint32_t tableEntries,
               uint32_t entryBytes, const uint8_t* row, uint8_t* out) {
    for (uint32_t x = 0; x < tag.width; ++x, out += 3) {
        switch (tag.format) {
        case DefineBitsLosslessTag::kColorMapped: {
            const uint32_t index = row[x];
            // An index byte reaches 255 while the table may be shorter; without this test the
            // lookup would run on into the pixel rows behind the table.
            if (index >= tableEntries) {
                out[0] = out[1] = out[2] = 0;
                break;
            }
            const uint8_t* entry = table + static_cast<size_t>(index) * entryBytes;
            out[0] = entry[0];
            out[1] = entry[1];
            out[2] = entry[2];
            break;
        }
        case DefineBitsLosslessTag::kRgb15: {
            // High byte first with the top bit unused: the bytes 7C 00 give red 31 and no green or
            // blue, so 255, 0, 0.
            const uint32_t pixel = static_cast<uint32_t>(row[2 * x]) << 8 | row[2 * x + 1];
            out[0] = widened(pixel >> 10 & 0x1F);
            out[1] = widened(pixel >> 5 & 0x1F);
            out[2] = widened(pixel & 0x1F);
            break;
        }
        default:  // alpha or padding first, then red, green, blue
            out[0] = row[4 * x + 1];
            out[1] = row[4 * x + 2];
            out[2] = row[4 * x + 3];
            break;
        }
    }
}

}  // namespace

std::optional<RgbRows> LosslessRgbRows(const DefineBitsLosslessTag& tag) {
    uint64_t pixelBytes = 0;
    uint64_t tableBytes = 0;
    switch (tag.format) {
    case DefineBitsLosslessTag::kColorMapped:
        pixelBytes = 1;
        tableBytes = tag.colorTableBytes;
        break;
    case DefineBitsLosslessTag::kRgb15:
        pixelBytes = 2;
        break;
    case DefineBitsLosslessTag::kRgb32:
        pixelBytes = 4;
        break;
    default:
        return std::nullopt;
    }
    const uint64_t rowBytes = paddedRow(pixelBytes * tag.width);
    const uint64_t layout = tableBytes + rowBytes * tag.height;
    // The limit also keeps the layout within the 32-bit size passed to the inflater.
    if (layout == 0 || layout > kLargestInflatedBitmap || tag.data.empty()) return std::nullopt;
    std::vector<uint8_t> inflated(static_cast<size_t>(layout));
    const InflateResult result = InflateToMemory(tag.data.data(), static_cast<uint32_t>(tag.data.size()),
                                                 inflated.data(), static_cast<uint32_t>(layout));
    if (result.written < layout) return std::nullopt;
    // Only the first three bytes of a 4-byte entry are read. The division drops an incomplete last
    // entry: 10 table bytes at 3 each make 3 entries.
    const uint32_t entryBytes = tag.code == ToCode(SwfTagCode::DefineBitsLossless2) ? 4 : 3;
    const uint32_t tableEntries = static_cast<uint32_t>(tableBytes / entryBytes);
    RgbRows rows;
    rows.width = tag.width;
    rows.height = tag.height;
    rows.pixels.resize(static_cast<size_t>(tag.width) * tag.height * 3);
    const uint8_t* table = inflated.data();
    for (uint32_t y = 0; y < tag.height; ++y) {
        // The source steps by padded rows, the output by exactly three bytes a pixel.
        expandRow(tag, table, tableEntries, entryBytes, inflated.data() + tableBytes + y * rowBytes,
                  rows.pixels.data() + static_cast<size_t>(y) * tag.width * 3);
    }
    return rows;
}

}  // namespace swf
