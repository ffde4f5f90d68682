// Whether a text may become live text at all: drawn at one scale in both
// directions, in a font that does not forbid it, and (where the host judges
// glyphs) with no glyph the host refuses.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/TSGeometry.h"
#include "vividoc_textruns/GlyphTranslation.h"

#include <cstddef>
#include <functional>

namespace vividoc {

// The font descriptor's flag of a font whose text must not become live text.
inline constexpr std::int32_t kNoLiveTextFontFlag = 0x20000;

// hostVerdict, when given, judges each glyph by index; a text without glyphs
// passes it. An error the font engine answers is raised.
bool CanExportAsLiveText(KIVContainer font, const GlyphRecord* glyphs, std::size_t count,
                         const TSMatrix& textMatrix,
                         const std::function<bool(std::size_t glyph)>& hostVerdict);

}  // namespace vividoc
