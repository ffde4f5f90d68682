// A text in a composite font is shown glyph by glyph through its component
// fonts, each glyph moved by the component's matrix and, where the font's
// mapping table says so, centred in the em box.
#include "GlyphOutlines.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/TextHandles.h"
#include "vantryport/SWFGraphicsPort.h"

#include <cmath>
#include <cstring>

namespace vantry {
namespace {

using KIV_T_MT::CFZFontDict;
using KIV_T_MT::CFZText;
using KIV_T_MT::KIVContainerRef;

constexpr std::uint32_t kComponentShift = 16;
constexpr std::uint32_t kGlyphInComponent = 0xFFFF;
constexpr size_t kMappingHead = 12, kMappingEntry = 8;
constexpr size_t kHorizontalCentring = 0, kVerticalCentring = 4;

// Whether the table marks the component's glyphs as centred; a table too
// short to hold the component's entry centres nothing.
bool centred(const std::vector<std::uint8_t>& table, KIVInt32 component, bool vertical) {
    if (component < 0) return false;
    const size_t at = kMappingHead + kMappingEntry * size_t(component) +
                      (vertical ? kVerticalCentring : kHorizontalCentring);
    if (at + 2 > table.size()) return false;
    return (table[at] << 8 | table[at + 1]) == 1;
}

float extentOf(const float box[4], bool vertical) { return vertical ? box[3] - box[1] : box[2] - box[0]; }

// The offset (dx, dy) through the linear part of the matrix.
std::pair<float, float> through(const KIVMatrix& m, float dx, float dy) {
    return {dx * m.a + dy * m.c, dx * m.b + dy * m.d};
}

}  // namespace

void SWFGraphicsPort::compositeShow(const CFZText& text, const CFZFontDict& font, KIVInt32 flags) {
    const std::vector<GlyphEntry> glyphs = ReadGlyphEntries(text.GetGlyphs().glyphs);
    const std::vector<std::uint8_t> table = font.GetMappingTable();
    const KIVMatrix charMatrix = text.GetCharMatrix();
    const bool vertical = text.HasVertGlyphs();
    const KIVInt32 direction = text.GetWritingDirection();
    const CFZText::DesignVector design = text.GetDesignVector();
    for (const GlyphEntry& glyph : glyphs) {
        if (IsPortHalted()) return;
        const auto component = KIVInt32(glyph.id >> kComponentShift);
        GlyphEntry one{glyph.id & kGlyphInComponent, glyph.x, glyph.y};
        const CFZFontDict owner = font.GetNthComponent(component);
        const KIV_T_MT::CFZEncoding encoding = font.GetNthComponentEncoding(component);
        const KIVMatrix componentMatrix = font.GetNthComponentMatrix(component);
        const bool skipVertical = vertical && IsIdentity(componentMatrix) && direction != 0;
        if (centred(table, component, vertical) && !skipVertical) {
            const KIV_T_MT::CFZFontInstance instance(owner, &kIdentityMatrix);
            const auto [ax, ay] = instance.GetWidth(one.id);
            const float width = vertical ? std::fabs(ay) : ax;
            // The glyph's middle to the composite's em box's middle; vertical
            // glyphs only move back by half their height.
            float parentBox[4] = {};
            font.GetIdeoEmBBox(parentBox);
            const float shift = vertical ? -width / 2 : (extentOf(parentBox, false) - width) / 2;
            const auto [dx, dy] = vertical ? through(charMatrix, 0, shift) : through(charMatrix, shift, 0);
            one.x += dx;
            one.y += dy;
        }
        const auto [mx, my] = vertical ? through(charMatrix, componentMatrix.tx, componentMatrix.ty)
                                       : through(charMatrix, -componentMatrix.ty, -componentMatrix.tx);
        one.x += mx;
        one.y += my;
        KIVMatrix placed = Concatenated({componentMatrix.a, componentMatrix.b, componentMatrix.c, componentMatrix.d, 0, 0},
                                        {charMatrix.a, charMatrix.b, charMatrix.c, charMatrix.d, 0, 0});
        placed.tx = one.x;
        placed.ty = one.y;
        KIV_T_MT::KIVSharedBufferRef entry;
        entry.Allocate(sizeof one);
        std::memcpy(entry.data(), &one, sizeof one);
        KIV_T_MT::FZTextValues values{};
        values.font = owner.get();
        values.charMatrix = &placed;
        values.glyphs = entry.handle();
        values.encoding = encoding.get();
        values.vertical = vertical;
        values.designVector = design.values;
        values.writingDirection = direction;
        values.designVectorCount = design.count;
        const KIVContainerRef made = KIVContainerRef::adopt(KIV_T_MT::NewFZText(values, {}));
        if (!made) KIV_T_MT::ThrowMissingInterface();
        const KIVContainerRef list = KIVContainerRef::adopt(KIV_T_MT::NewFZTextList(made.get()));
        if (!list) KIV_T_MT::ThrowMissingInterface();
        KIV_T_MT::CFZTextList shown(list.get());
        showTexts(shown, flags, nullptr);
    }
}

}  // namespace vantry
