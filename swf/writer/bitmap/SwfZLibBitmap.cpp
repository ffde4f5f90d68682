/*
 * Ends a lossless bitmap: it refuses sizes and colour tables that the tag's narrow fields cannot
 * state, then copies the values and pixels into a new tag. The checks come before anything is
 * made, so a refused bitmap stays open and can be corrected and ended again.
 */
#include "swf/SwfZLibBitmap.h"

#include "swf/DefineBitsLosslessTag.h"
#include "swf/NewSwfTag.h"
#include "swf/SwfException.h"

namespace swf {
namespace {

constexpr uint32_t kMostColors = 256;

bool isFormat(int32_t format) {
    return format == DefineBitsLosslessTag::kColorMapped || format == DefineBitsLosslessTag::kRgb15 ||
           format == DefineBitsLosslessTag::kRgb32;
}

// A colour table the one-byte entry count can state.
bool tableFits(uint32_t bytes, bool hasAlpha) {
    // Must agree with the entry size in DefineBitsLosslessTag::Write, where hasAlpha has become
    // the code DefineBitsLossless2.
    const uint32_t entryBytes = hasAlpha ? 4 : 3;
    // Zero bytes pass the remainder test and are refused by the lower bound.
    return bytes % entryBytes == 0 && bytes / entryBytes >= 1 && bytes / entryBytes <= kMostColors;
}

}  // namespace

void SwfZLibBitmap::EndDefinition() {
    if (state != Open) return;
    if (width < 0 || width > kLargestSide || height < 0 || height > kLargestSide) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A bitmap is at most 65535 pixels wide and high.",
                           this);
    }
    if (format == DefineBitsLosslessTag::kColorMapped && !tableFits(colorTableBytes, hasAlpha)) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A colour table holds 1 to 256 whole entries.", this);
    }
    auto made = NewSwfTagAs<DefineBitsLosslessTag>(hasAlpha ? SwfTagCode::DefineBitsLossless2
                                                            : SwfTagCode::DefineBitsLossless);
    made->width = static_cast<uint16_t>(width);
    made->height = static_cast<uint16_t>(height);
    // An unknown format is not copied, and the tag keeps the one it was made with.
    if (isFormat(format)) made->format = static_cast<uint32_t>(format);
    if (colorTableBytes) made->colorTableBytes = colorTableBytes;
    if (pixelLength) made->SetData(pixelLength, pixelData);
    tag = &static_cast<DefineBitsLosslessTag&>(AddDefinitionTag(std::move(made)));
    state = Closed;
}

}  // namespace swf
