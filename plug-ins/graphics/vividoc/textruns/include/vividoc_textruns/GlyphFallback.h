// A glyph live text cannot carry, handed back to the caller to draw on its
// own (as outlines, the way the caller draws any text it cannot write live).
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/TSGeometry.h"
#include "vividoc_textruns/GlyphTranslation.h"

namespace vividoc {

// The caller's way of drawing one font-engine text; an error it answers is
// the caller's to give back.
struct TextRunFallback {
    void* context = nullptr;
    KIVErr(KIV_CALL* procedure)(void* context, KIVContainer text) = nullptr;
};

// A text of the one glyph, in the font at the text matrix, with the vertical
// flag, through the fallback; an error it answers is raised.
void EmitGlyphSeparately(const TextRunFallback& fallback, bool vertical, const TSMatrix& textMatrix,
                         KIVContainer font, const GlyphRecord& glyph);

}  // namespace vividoc
