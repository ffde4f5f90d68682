// Font dictionaries: TrueType files opened privately through GDI, whose glyph
// outlines come straight from the font's own curves, and composite fonts made
// of such fonts, each component with its matrix, encoding and centring.
#pragma once

#include "kiv/kiv_types.h"
#include "rov/PathGeometry.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kivhost {

constexpr const char* kFontSignature = "FZHostFont";

struct FontComponent {
    KIVContainer font = nullptr;  // held
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    KIVContainer encoding = nullptr;  // held, may be null
    KIVInt32 centreH = 0, centreV = 0;
    float baselineShift = 0;  // in units of the em
};

// Everything but the handle is read once, when the font is made; metrics are
// at unit size.
struct Font {
    std::wstring path;
    void* handle = nullptr;  // the HFONT at one pixel per font unit; null for a composite
    KIVInt32 unitsPerEm = 0;
    KIVUInt32 glyphCount = 0;  // the 'maxp' table's; GDI answers ids past it with empty outlines
    std::string name;          // PostScript name, or the document's
    KIVInt32 style = 0;
    KIVInt32 descriptor = 2;  // what GetFontDesc answers
    // The document's vertical metrics for the font's instances; 0 when it gives none.
    float verticalFirst = 0, verticalSecond = 0;
    // Glyphs the document will not have written as live text.
    std::set<KIVUInt32> refusedLiveText;
    float ascent = 0, descent = 0, leading = 0;
    std::vector<FontComponent> components;  // a composite's; empty for a TrueType font
    // Glyph to its smallest BMP code point, made at the first translation.
    std::map<KIVUInt32, KIVUInt32> codeOfGlyph;
    bool codesRead = false;

    bool composite() const { return !components.empty(); }
};

// A font dictionary [new] over the face in the TrueType file; null when the
// file cannot be added or GDI answers another face for that name (it
// substitutes silently).
KIVContainer loadFont(const wchar_t* path, const wchar_t* face);
KIVContainer newCompositeFont(const char* name, const FontComponent* components, KIVInt32 count);
bool setFontName(KIVContainer font, const char* name);
bool setFontDescriptor(KIVContainer font, KIVInt32 flags);
bool setBaselineShift(KIVContainer font, KIVInt32 component, float shift);
bool setVerticalMetrics(KIVContainer font, float first, float second);

// The font behind a live font dictionary, else null (logged). The caller
// holds the host lock.
Font* fontOf(KIVContainer container, const char* procedure);

// The glyph's outline in units of the em (y up), cubic curves as GDI gives
// them unhinted; a composite's glyph through its component's matrix. False
// for anything but a live font or a glyph it lacks.
bool glyphOutline(KIVContainer font, KIVUInt32 glyph, PathData& out, const char* procedure);
// The glyph's advance at unit size along x; false as above.
bool glyphAdvance(KIVContainer font, KIVUInt32 glyph, float& ax, float& ay, const char* procedure);
// The glyph of a code point through the font's cmap (0 when none); the
// smallest code point of a glyph (false when none maps to it).
KIVUInt32 glyphOfCode(Font& font, KIVUInt32 code);
bool codeOfGlyph(Font& font, KIVUInt32 glyph, KIVUInt32& code);
// A composite's component of the glyph and the component's own glyph; null
// for an index past the components.
const FontComponent* componentOf(const Font& font, KIVUInt32 glyph, KIVUInt32& componentGlyph);

void registerFontInterfaces();

}  // namespace kivhost
