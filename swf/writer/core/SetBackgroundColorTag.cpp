/*
 * Holds an optional colour and writes nothing while none is set.
 */
#include "swf/SetBackgroundColorTag.h"

#include "swf/OutOfMemory.h"

namespace swf {

void SetBackgroundColorTag::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
    color = ReportingOutOfMemory(this, [&] { return std::make_unique<SwfColor>(red, green, blue); });
}

void SetBackgroundColorTag::Write(SwfBitWriter& writer) {
    if (!color) return;
    // Rebuilt from the three components, so nothing else the held colour carries reaches the tag.
    SwfColor rgb(color->red, color->green, color->blue);
    rgb.Write(writer);
}

}  // namespace swf
