// What the host's own font manager reads of a font-engine font: its kind,
// names, GDI face and metrics, a composite's component of a glyph, the glyph
// of a character and a glyph's ink bounds.
#include "FontFacts.h"

#include "Fonts.h"
#include "core/HostLock.h"
#include "rov/PathGeometry.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace kivhost {
namespace {

// These values go into the technology field of the facts; the choice between them rests solely on
// whether the font has the composite form.
constexpr KIVInt32 kTrueType = 2, kComposite = 4;
// A composite's glyph id carries the component index above bit 16 and the component's own glyph
// below it, so component 2 with glyph 5 is 0x20005. componentOf splits ids the same way, and the
// two must agree.
constexpr KIVUInt32 kComponentShift = 16;

// Cuts a name that is too long and terminates it in every case. The capacity must be at least 1,
// because capacity - 1 would wrap around at 0.
void copyName(const std::string& name, char* out, size_t capacity) {
    const size_t n = std::min(name.size(), capacity - 1);
    std::memcpy(out, name.data(), n);
    out[n] = 0;
}

}  // namespace

bool fontFacts(KIVContainer container, KIVHostFontFacts& out) {
    HostLock lock(hostMutex());
    const Font* font = fontOf(container, "KIVHost_GetFontFacts");
    if (font == nullptr) return false;
    // Cleared first, so the face stays empty when there is no GDI handle or GetObjectW fails.
    out = KIVHostFontFacts{};
    out.technology = font->composite() ? kComposite : kTrueType;
    out.unitsPerEm = font->unitsPerEm;
    out.ascent = font->ascent;
    out.descent = font->descent;
    out.verticalFirst = font->verticalFirst;
    out.verticalSecond = font->verticalSecond;
    out.componentCount = KIVInt32(font->components.size());
    copyName(font->name, out.name, sizeof out.name);
    LOGFONTW described{};
    if (font->handle && GetObjectW(static_cast<HFONT>(font->handle), sizeof described, &described))
        std::memcpy(out.face, described.lfFaceName, sizeof out.face);
    return true;
}

KIVContainer glyphComponent(KIVContainer container, KIVUInt32 glyph, KIVUInt32& componentGlyph) {
    HostLock lock(hostMutex());
    const Font* font = fontOf(container, "KIVHost_GetGlyphComponent");
    if (font == nullptr) return nullptr;
    componentGlyph = glyph;
    if (!font->composite()) return container;
    const FontComponent* component = componentOf(*font, glyph, componentGlyph);
    return component ? component->font : nullptr;
}

KIVUInt32 glyphOfCharacter(KIVContainer container, KIVUInt32 code) {
    HostLock lock(hostMutex());
    Font* font = fontOf(container, "KIVHost_GlyphOfCode");
    if (font == nullptr) return 0;
    // glyphOfCode answers 0 for a missing character, so glyph 0 of a component counts as not found
    // and the search goes on to the next one.
    if (!font->composite()) return glyphOfCode(*font, code);
    // The first component that has the character, its index in the high bits.
    for (size_t index = 0; index < font->components.size(); ++index)
        if (Font* inner = fontOf(font->components[index].font, "KIVHost_GlyphOfCode"))
            if (const KIVUInt32 glyph = glyphOfCode(*inner, code))
                return KIVUInt32(index) << kComponentShift | glyph;
    return 0;
}

// Replaces the whole earlier set instead of adding to it. A count of 0 clears it, and only then
// may glyphs be null.
bool setLiveTextRefusals(KIVContainer container, const KIVUInt32* glyphs, KIVInt32 count) {
    HostLock lock(hostMutex());
    Font* font = fontOf(container, "KIVHost_SetLiveTextRefusals");
    if (font == nullptr || count < 0 || (count > 0 && glyphs == nullptr)) return false;
    font->refusedLiveText.clear();
    font->refusedLiveText.insert(glyphs, glyphs + count);
    return true;
}

bool liveTextRefused(KIVContainer container, KIVUInt32 glyph) {
    HostLock lock(hostMutex());
    const Font* font = fontOf(container, "KIVHost_IsLiveTextRefused");
    return font && font->refusedLiveText.count(glyph) != 0;
}

// The box spans the points of the outline, control points of curves included, so it can reach
// beyond the curve itself. For a composite the points have already gone through the component's
// matrix.
bool glyphBounds(KIVContainer container, KIVUInt32 glyph, float (&box)[4]) {
    PathData outline;
    if (!glyphOutline(container, glyph, outline, "KIVHost_GetGlyphBounds")) return false;
    box[0] = box[1] = box[2] = box[3] = 0;
    for (size_t i = 0; i + 1 < outline.points.size(); i += 2) {
        const float x = outline.points[i], y = outline.points[i + 1];
        // The first point replaces the zero box; otherwise the origin would be drawn into the
        // bounds of a glyph lying away from it.
        if (i == 0) {
            box[0] = box[2] = x, box[1] = box[3] = y;
            continue;
        }
        box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
    }
    return true;
}

}  // namespace kivhost
