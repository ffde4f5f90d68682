/*
 * Ends a JPEG bitmap by copying the caller's blocks into a new tag whose code follows from which
 * blocks have a length.
 */
#include "swf/SwfJPEGBitmap.h"

#include "swf/DefineBitsJPEGTag.h"
#include "swf/NewSwfTag.h"

namespace swf {
namespace {

// Alpha is asked for first: with both alpha and tables, only DefineBitsJPEG3 has the offset that
// locates the alpha.
SwfTagCode tagCode(const SwfJPEGBitmap& bitmap) {
    if (bitmap.alphaLength) return SwfTagCode::DefineBitsJPEG3;
    if (bitmap.tablesLength) return SwfTagCode::DefineBits;
    return SwfTagCode::DefineBitsJPEG2;
}

}  // namespace

void SwfJPEGBitmap::EndDefinition() {
    if (state != Open) return;
    auto made = NewSwfTagAs<DefineBitsJPEGTag>(tagCode(*this));
    if (imageLength) made->SetImageData(imageData, imageLength);
    if (tablesLength) made->SetTablesData(tablesData, tablesLength);
    if (alphaLength) made->SetAlphaData(alphaData, alphaLength);
    // The tag is added and the state closed only after every copy succeeded, so an exception
    // before this leaves the bitmap open.
    tag = &static_cast<DefineBitsJPEGTag&>(AddDefinitionTag(std::move(made)));
    state = Closed;
}

}  // namespace swf
