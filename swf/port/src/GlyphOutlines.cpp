/*
 * Draws glyphs as paths in a SWF port. ReadGlyphEntries unpacks a raw buffer into entries. For
 * each entry AppendGlyphOutlines finds the font that owns the glyph, has the host produce its
 * outline in font units, scales and places it, and replays the segments through the port's path
 * operations. It only adds to the port's path; filling or stroking is left to the caller.
 */
#include "GlyphOutlines.h"

#include "PathWalk.h"
#include "kiv/kiv_fz.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/PathHandles.h"
#include "vantryport/PortMatrix.h"
#include "vantryport/SWFGraphicsPort.h"

#include <cstring>

namespace vantry {
namespace {

using KIV_T_MT::CFZFontDict;
using KIV_T_MT::CROVPath;
using KIV_T_MT::KIVContainerRef;
using KIV_T_MT::KIVSharedBufferRef;

constexpr KIVInt32 kSharedPathCapacity = 1024;
// In a composite font the upper 16 bits of a glyph id select the component and the lower 16 the
// glyph in it: 0x00020041 is glyph 0x41 of component 2.
constexpr std::uint32_t kComponentShift = 16;
constexpr std::uint32_t kGlyphInComponent = 0xFFFF;

// The glyph's outline in the font's units, y up, at the origin.
CROVPath fontUnitOutline(const CFZFontDict& font, std::uint32_t glyph, KIVInt32 unitsPerEm) {
    // Outlines are obtained from a text object, so the single glyph is packed as a one-entry text
    // at 0, 0.
    KIVSharedBufferRef entry;
    entry.Allocate(sizeof(GlyphEntry));
    const GlyphEntry at{glyph, 0, 0};
    std::memcpy(entry.data(), &at, sizeof at);
    const KIVMatrix identity = kIdentityMatrix;
    KIV_T_MT::FZTextValues values{};
    values.font = font.get();
    values.charMatrix = &identity;
    values.glyphs = entry.handle();
    const KIVContainerRef made = KIVContainerRef::adopt(KIV_T_MT::NewFZText(values, {}));
    if (!made) KIV_T_MT::ThrowMissingInterface();
    const KIV_T_MT::CFZText text(made.get());
    const KIV_T_MT::CROVSharedBezierPath shared(kSharedPathCapacity);
    const float units = static_cast<float>(unitsPerEm);
    // Scales the em to unitsPerEm: a font with 1000 units is drawn at 1000, and
    // AppendGlyphOutlines undoes this with 1/1000.
    text.GetOutlines({units, 0, 0, units, 0, 0}, shared.get());
    const auto state = shared.GetState();
    return CROVPath(CROVPath::adopt(KIV_T_MT::NewROVPath(state.count, state.points, state.ops, 0)));
}

// Replays the path's segments through the port's own path operations.
class PortReplay final : public PathVisitor {
public:
    explicit PortReplay(SWFGraphicsPort& port) : port_(port) {}
    void move(const float* p) override { port_.MoveTo(p[0], p[1]); }
    void line(const float* p) override { port_.LineTo(p[0], p[1]); }
    void curve(const float* c1, const float* c2, const float* e) override {
        port_.CurveTo(c1[0], c1[1], c2[0], c2[1], e[0], e[1]);
    }
    void close() override { port_.ClosePath(); }

private:
    SWFGraphicsPort& port_;
};

}  // namespace

std::vector<GlyphEntry> ReadGlyphEntries(const KIVSharedBufferRef& buffer) {
    // Trailing bytes too few for a whole entry are dropped, and a buffer without data gives an
    // empty list.
    std::vector<GlyphEntry> entries(buffer.data() ? buffer.size() / sizeof(GlyphEntry) : 0);
    if (!entries.empty()) std::memcpy(entries.data(), buffer.data(), entries.size() * sizeof(GlyphEntry));
    return entries;
}

void AppendGlyphOutlines(SWFGraphicsPort& port, const CFZFontDict& font, const std::vector<GlyphEntry>& glyphs,
                         const KIVMatrix& matrix) {
    const bool composite = font.GetFontTechnology() == kCompositeTechnology;
    for (const GlyphEntry& glyph : glyphs) {
        const CFZFontDict owner = composite ? font.GetNthComponent(KIVInt32(glyph.id >> kComponentShift)) : font;
        const std::uint32_t id = composite ? glyph.id & kGlyphInComponent : glyph.id;
        const KIVInt32 units = owner.GetUnitsPerEm();
        // Zero would divide by zero below and a negative value would mirror the glyph. Glyphs
        // earlier in the list are already in the port's path when this throws.
        if (units <= 0) KIV_T_MT::ThrowInvalidContainer();
        const KIVMatrix toUnitEm{1.0f / float(units), 0, 0, 1.0f / float(units), 0, 0};
        const KIVMatrix linear{matrix.a, matrix.b, matrix.c, matrix.d, 0, 0};
        // The shift comes last, so glyph.x and glyph.y are not scaled, and the matrix's own
        // translation is left out. With 1000 units, a matrix scaling by 12 and a glyph at 50, 100,
        // the font point 500, 700 becomes 0.5, 0.7, then 6, 8.4, then 56, 108.4.
        const KIVMatrix placed = Concatenated(Concatenated(toUnitEm, linear), {1, 0, 0, 1, glyph.x, glyph.y});
        const CROVPath outline = fontUnitOutline(owner, id, units).Transform(&placed);
        const CROVPath::Data data = outline.GetPathData();
        if (data.count <= 0) continue;  // a space draws nothing
        PortReplay replay(port);
        WalkPath(data.count, data.points, data.ops, replay);
        // Closes the last contour in case the path data leaves it open.
        port.ClosePath();
    }
}

}  // namespace vantry
