// The embedded fonts native text draws with: one a host font dictionary and
// writing direction, kept in the movie's font caches for every page.
#pragma once

#include "kivhandles/FontHandles.h"

#include <string>
#include <string_view>

namespace swf {
class SwfFont;
}

namespace vantry {

class SWFGraphicsPort;

// The name without a subset tag: six capitals and a '+' before the family.
std::string WithoutSubsetTag(std::string_view name);

// Units a glyph's unit-em outline is scaled by: the em square of the font tag
// the movie writes for the font.
double EmOf(const swf::SwfFont& font);

// The font of the dictionary for that direction, made, named, measured and
// opened on first use; the dictionary is attached to it when the run that
// makes it knows no characters of its glyphs.
swf::SwfFont& FontForRun(SWFGraphicsPort& port, const KIV_T_MT::CFZFontDict& dictionary, bool vertical,
                         bool runHasCodes);

}  // namespace vantry
