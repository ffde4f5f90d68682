/*
 * Collects one run's glyphs and colour for SwfText, dropping codes the font lacks and turning
 * advances into twips, so 6.5 becomes 130.
 */
#include "swf/SwfTextRun.h"

#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfFont.h"

namespace swf {

void SwfTextRun::AddGlyph(uint32_t code, float advance) {
    const int32_t index = font->GlyphIndex(static_cast<int32_t>(code));
    if (index < 0) return;
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(glyphs);
        glyphs.push_back({code, index, static_cast<double>(advance) * kTwipsPerUnit});
    });
}

void SwfTextRun::SetColor(float red, float green, float blue, float alpha) {
    colour = {red, green, blue, alpha};
    // Tells writeTextTag to put a colour in the style record.
    hasColour = true;
}

}  // namespace swf
