// The walk over a text's glyphs that cuts it into static-text runs: a run
// ends at a tab shown with the space glyph, at a glyph that is not the font's
// own glyph for its first character (a ligature, a substitution; drawn on its
// own), at a change of component font or matrix, and where the gap between
// two glyphs jumps by more than the tolerance.
#pragma once

#include "lintel/TSGeometry.h"
#include "vividoc_textruns/GlyphTextMap.h"
#include "vividoc_textruns/GlyphTranslation.h"
#include "vividoc_textruns/TextRunAttributes.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vividoc {

// What the walk needs of each glyph, gathered from the font before it starts.
struct GlyphFacts {
    GlyphRecord record{};
    bool spaceGlyph = false;       // the font's glyph for U+0020
    bool scaledComponent = false;  // a composite's glyph of a component that scales it
    double advanceX = 0, advanceY = 0;
    double boundsHeight = 0;
    // Composite fonts: the glyph's component and the text matrix through its matrix.
    int component = 0;
    TSMatrix componentMatrix;
    // A tenth of the x scale of the text matrix, or of the component matrix.
    double tolerance = 0;
};

struct TextRunWalkInput {
    const std::vector<GlyphFacts>* glyphs = nullptr;
    const GlyphTextMap* map = nullptr;
    bool composite = false;
    bool vertical = false;
    double textYScale = 0;  // the text matrix's
    // Whether the font maps the character to that very glyph.
    std::function<bool(char32_t character, std::size_t glyph)> isOwnGlyph;
    // The characters of glyphs [first, end) through the font's cmap, else false.
    std::function<bool(std::size_t first, std::size_t end, WideString& out)> translate;
    std::function<void(std::size_t glyph)> drawSeparately;
};

struct WalkedRun {
    std::size_t first = 0, end = 0;  // glyphs [first, end)
    WideString text;
    double letterSpacing = 0;
    // The last glyph was drawn on its own: it ends the run at its origin.
    bool lastDrawnSeparately = false;
};

std::vector<WalkedRun> WalkTextRuns(const TextRunWalkInput& input);

}  // namespace vividoc
