// The glyphs of a font-engine text: their 12-byte entries, and their outlines
// appended to the port's current path.
#pragma once

#include "kivhandles/FontHandles.h"
#include "kivhandles/KIVSharedBufferRef.h"

#include <cstdint>
#include <vector>

namespace vantry {

class SWFGraphicsPort;

// As the font engine lays a glyph out: its id (for a composite font the
// component in the high 16 bits) and its position in text space.
struct GlyphEntry {
    std::uint32_t id = 0;
    float x = 0, y = 0;
};
static_assert(sizeof(GlyphEntry) == 12);

// The whole entries the buffer holds; a partial last one is left out.
std::vector<GlyphEntry> ReadGlyphEntries(const KIV_T_MT::KIVSharedBufferRef& buffer);

constexpr KIVInt32 kCompositeTechnology = 4;

// Appends each glyph's outline: its unit-em outline through the linear part
// of the matrix, moved to the glyph's position, every sub-path closed.
void AppendGlyphOutlines(SWFGraphicsPort& port, const KIV_T_MT::CFZFontDict& font,
                         const std::vector<GlyphEntry>& glyphs, const KIVMatrix& matrix);

}  // namespace vantry
