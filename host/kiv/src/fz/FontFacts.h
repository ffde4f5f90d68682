#pragma once

#include "kiv/inspect/kivhost.h"

namespace kivhost {

bool fontFacts(KIVContainer font, KIVHostFontFacts& out);
// Borrowed: the font itself for a TrueType font, null past the components.
KIVContainer glyphComponent(KIVContainer font, KIVUInt32 glyph, KIVUInt32& componentGlyph);
// 0 when no glyph maps the character.
KIVUInt32 glyphOfCharacter(KIVContainer font, KIVUInt32 code);
// Unit em, y up; an empty glyph has an empty box at its origin.
bool setLiveTextRefusals(KIVContainer font, const KIVUInt32* glyphs, KIVInt32 count);
bool liveTextRefused(KIVContainer font, KIVUInt32 glyph);
bool glyphBounds(KIVContainer font, KIVUInt32 glyph, float (&box)[4]);

}  // namespace kivhost
