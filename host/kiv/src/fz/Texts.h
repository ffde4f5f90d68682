// Texts of the font engine: glyphs of one font at absolute positions, with
// their character matrix, UTF-16 and boundaries; their bounds and outlines;
// and paths made of a text's outlines.
#pragma once

#include "kiv/kiv_types.h"
#include "rov/PathGeometry.h"

#include <cstddef>

namespace kivhost {

// Appends the text's glyph outlines in user space; false for anything but a
// live text whose glyphs its font holds.
bool textOutline(KIVContainer text, PathData& out, const char* procedure);
// The number of glyphs of a live text; 0 for anything else.
size_t textGlyphCount(KIVContainer text);

void registerTextInterfaces();

}  // namespace kivhost
