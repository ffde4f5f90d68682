// Characters recovered from glyphs when the text's own buffer cannot give
// them: each glyph back through the font's cmap, kept only when it is a
// printable ASCII character.
#pragma once

#include "kiv/kiv_types.h"
#include "vividoc_textruns/TextRunAttributes.h"

#include <cstddef>
#include <cstdint>

namespace vividoc {

// A font engine's glyph record: 12 bytes, in the text's own coordinates.
struct GlyphRecord {
    std::int32_t id;
    float x, y;
};
static_assert(sizeof(GlyphRecord) == 12);

// Appends the characters of glyphs [first, end) of the records to out; false
// (out as it was) when a glyph does not translate to one of U+0020..U+007E.
// An error the font engine answers is raised.
bool TranslateGlyphsToPrintableASCII(std::size_t first, std::size_t end, KIVContainer font,
                                     const GlyphRecord* glyphs, WideString& out);

}  // namespace vividoc
