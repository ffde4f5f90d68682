// Font dictionaries: TrueType files opened privately through GDI, whose glyph
// outlines come straight from the font's own curves.
#pragma once

#include "kiv/kiv_types.h"
#include "rov/PathGeometry.h"

namespace kivhost {

constexpr const char* kFontSignature = "FZHostFont";

// A font dictionary [new] over the face in the TrueType file; null when the
// file cannot be added or GDI answers another face for that name (it
// substitutes silently).
KIVContainer loadFont(const wchar_t* path, const wchar_t* face);

// The glyph's outline in units of the em (y up), cubic curves as GDI gives
// them unhinted; false for anything but a live font or a glyph it lacks.
bool glyphOutline(KIVContainer font, KIVUInt32 glyph, PathData& out, const char* procedure);

void registerFontInterfaces();

}  // namespace kivhost
