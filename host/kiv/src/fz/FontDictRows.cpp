// The font-dictionary rows a text show and the live-text runs call: name,
// technology, units per em, metrics, ideographic em box, style, descriptor,
// and the composite font's components, mapping and metrics tables, baseline
// shifts and glyph split. Every other row of the 186 stays "not
// implemented" from the catalogue.
#include "Fonts.h"
#include "core/Atoms.h"
#include "core/Errors.h"
#include "core/FZLists.h"
#include "core/ListedRows.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_fz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kivhost {
namespace {

// Binds queryInstance to fonts: the rows below get a live Font under the host lock, or the call
// ends in an error before their answer runs.
template <typename Answer>
KIVErr query(KIVContainer font, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Font>(font, kFontSignature, procedure, hasOut, answer);
}

// A composite's glyphs are centred in their parent's ideographic em box: one em
// wide, the rest of the em above the descent.
void ideoEmBox(const Font& font, float box[4]) {
    // A composite is measured by its first component, so it must have at least one. If that handle
    // yields no font, the descent counts as 0.
    const Font* measured =
        font.composite() ? fontOf(font.components[0].font, "FZFontDictGetIdeoEmBBoxProc") : &font;
    // The descent is a positive distance below the baseline, hence the minus sign below. A descent
    // of 0.2 gives the box 0, -0.2, 1, 0.8, which is one em high whatever the descent.
    const float descent = measured ? measured->descent : 0;
    box[0] = 0;
    box[1] = -descent;
    box[2] = 1;
    box[3] = 1 - descent;
}

// Builds a 12-byte head, with the component count high byte first in bytes 4 to 7, and then 8
// bytes for each component. Two components make 12 + 2 * 8 = 28 bytes. A plain font has an empty
// table.
std::vector<KIVUInt8> mappingTable(const Font& font) {
    if (!font.composite()) return {};
    const KIVUInt32 count = KIVUInt32(font.components.size());
    std::vector<KIVUInt8> table{
        0, 1, 0, 0, KIVUInt8(count >> 24), KIVUInt8(count >> 16), KIVUInt8(count >> 8), KIVUInt8(count),
        0, 0, 0, 0};
    for (const FontComponent& component : font.components) {
        const KIVUInt8 h = component.centreH ? 1 : 0, v = component.centreV ? 1 : 0;
        // Within a component's 8 bytes, byte 1 is the horizontal flag and byte 5 the vertical one.
        table.insert(table.end(), {0, h, 0, 0, 0, v, 0, 0});
    }
    return table;
}

// A component scales its glyphs when its matrix is not the identity in scale.
bool scales(const FontComponent& component) {
    // Compares the lengths of (a, b) and (c, d) with 1, so a pure rotation or mirroring does not
    // count as scaling and the translation plays no part. The matrix 0.5, 0, 0, 0.5 has lengths of
    // 0.5 and does count.
    const KIVMatrix& m = component.matrix;
    const auto differs = [](double a, double b) { return a - b > 1e-8 || b - a > 1e-8; };
    return differs(std::sqrt(double(m.a) * m.a + double(m.b) * m.b), 1) ||
           differs(std::sqrt(double(m.c) * m.c + double(m.d) * m.d), 1);
}

// A 4-byte head and 8 bytes for each component, the last of them 1 where the component scales.
// With two components the table has 20 bytes, and the second flag is byte 19.
std::vector<KIVUInt8> metricsTable(const Font& font) {
    if (!font.composite()) return {};
    std::vector<KIVUInt8> table{0, 1, 0, 1};
    for (const FontComponent& component : font.components)
        table.insert(table.end(), {0, 0, 0, 0, 0, 0, 0, KIVUInt8(scales(component) ? 1 : 0)});
    return table;
}

// Two passes: with a null buffer the table's size, else at most *size bytes of it.
void answerTable(const std::vector<KIVUInt8>& table, void* buffer, KIVUInt32* size) {
    // The value *size held before is ignored in this pass.
    if (buffer == nullptr) {
        *size = KIVUInt32(table.size());
        return;
    }
    *size = std::min(*size, KIVUInt32(table.size()));
    // An empty table's data() may be null, which memcpy must not be given even for zero bytes.
    // With a table of 28 bytes, a *size of 4 copies 4 and stays 4, while 99 copies 28 and becomes
    // 28.
    if (*size) std::memcpy(buffer, table.data(), *size);
}

KIVErr KIV_CALL getFontName(KIVContainer font, KIVAtom* name) {
    // Cleared first, so a refused call does not leave an old atom behind.
    if (name) *name = nullptr;
    return query(font, "FZFontDictGetFontNameProc", name, [&](const Font& f) { *name = clientAtom(f.name); });
}

KIVErr KIV_CALL getFontTechnology(KIVContainer font, KIVInt32* technology) {
    return query(font, "FZFontDictGetFontTechnologyProc", technology, [&](const Font& f) {
        *technology = f.composite() ? kFZTechnologyComposite : kFZTechnologyTrueType;
    });
}

KIVErr KIV_CALL getUnitsPerEm(KIVContainer font, KIVInt32* units) {
    return query(font, "FZFontDictGetUnitsPerEmProc", units, [&](const Font& f) { *units = f.unitsPerEm; });
}

// The three answers go together: if one pointer is missing, none is written.
KIVErr KIV_CALL getHorizontalMetrics(KIVContainer font, float* ascent, float* descent, float* leading) {
    return query(font, "FZFontDictGetHorizontalMetricsProc", ascent && descent && leading,
                 [&](const Font& f) {
                     *ascent = f.ascent;
                     *descent = f.descent;
                     *leading = f.leading;
                 });
}

// The array parameter is a pointer, so passing box as hasOut tests it for null.
KIVErr KIV_CALL getIdeoEmBBox(KIVContainer font, float box[4]) {
    return query(font, "FZFontDictGetIdeoEmBBoxProc", box, [&](const Font& f) { ideoEmBox(f, box); });
}

KIVErr KIV_CALL getStyle(KIVContainer font, KIVInt32* style) {
    return query(font, "FZFontDictGetStyleProc", style, [&](const Font& f) { *style = f.style; });
}

// A font without components answers 0, so a client can ask this row before the indexed ones.
KIVErr KIV_CALL getNumATCComponents(KIVContainer font, KIVInt32* count) {
    return query(font, "FZFontDictGetNumATCComponentsProc", count,
                 [&](const Font& f) { *count = KIVInt32(f.components.size()); });
}

// The n-th component, "out of range" past the last.
template <typename Answer>
KIVErr component(KIVContainer font, KIVInt32 index, const char* procedure, bool hasOut, Answer answer) {
    // The container and the out pointer are checked first, then the index. The answer therefore
    // sees only a component that exists, still under the host lock.
    return query(font, procedure, hasOut, [&](const Font& f) -> KIVErr {
        if (index < 0 || size_t(index) >= f.components.size())
            return hostError(HostErrorCode::OutOfRange, procedure);
        answer(f.components[size_t(index)]);
        return nullptr;
    });
}

// The component font is borrowed: no reference is added, and the handle is the one the composite
// was made with.
KIVErr KIV_CALL getNthATCComponent(KIVContainer font, KIVInt32 index, KIVContainer* out) {
    if (out) *out = nullptr;
    return component(font, index, "FZFontDictGetNthATCComponentProc", out,
                     [&](const FontComponent& c) { *out = c.font; });
}

KIVErr KIV_CALL getNthATCEncoding(KIVContainer font, KIVInt32 index, KIVContainer* out) {
    // Set to null before the lookup, so an index past the end cannot leave the previous
    // component's encoding in place.
    if (out) *out = nullptr;
    return component(font, index, "FZFontDictGetNthATCEncodingProc", out,
                     [&](const FontComponent& c) { *out = c.encoding; });
}

// Unlike the two rows above, a refused call leaves *out as the caller had it.
KIVErr KIV_CALL getNthATCMatrix(KIVContainer font, KIVInt32 index, KIVMatrix* out) {
    return component(font, index, "FZFontDictGetNthATCMatrixProc", out,
                     [&](const FontComponent& c) { *out = c.matrix; });
}

// The client calls twice, first with a null buffer for the size, then with a buffer. The table is
// built anew each time from the components, so both calls agree while these stay the same. A plain
// font answers size 0.
KIVErr KIV_CALL getATCCFMA(KIVContainer font, void* buffer, KIVUInt32* size) {
    return query(font, "FZFontDictGetATCCFMAProc", size,
                 [&](const Font& f) { answerTable(mappingTable(f), buffer, size); });
}

KIVErr KIV_CALL getFontDesc(KIVContainer font, KIVInt32* flags) {
    return query(font, "FZFontDictGetFontDescProc", flags, [&](const Font& f) { *flags = f.descriptor; });
}

// Uses the same two passes as getATCCFMA, over the table that marks the scaled components.
KIVErr KIV_CALL getATCRLBL(KIVContainer font, void* buffer, KIVUInt32* size) {
    return query(font, "FZFontDictGetATCRLBLProc", size,
                 [&](const Font& f) { answerTable(metricsTable(f), buffer, size); });
}

KIVErr KIV_CALL getATCBaselineShift(KIVContainer font, KIVInt32 index, float* shift) {
    return component(font, index, "FZFontDictGetATCBaselineShiftProc", shift,
                     [&](const FontComponent& c) { *shift = c.baselineShift; });
}

// A composite's glyph number carries the component in its high 16 bits and that font's own glyph
// in the low 16: 0x1002B is glyph 0x2B of component 1.
KIVErr KIV_CALL getComponentIndexAndGlyphID(KIVContainer font, KIVUInt32 glyph, KIVInt32* index,
                                            KIVUInt32* componentGlyph) {
    static const char* procedure = "FZFontDictGetComponentIndexAndGlyphIDProc";
    return query(font, procedure, index && componentGlyph, [&](const Font& f) -> KIVErr {
        // A plain font counts as its own component 0, and its glyph number passes through whole,
        // without being split.
        if (!f.composite()) {
            *index = 0;
            *componentGlyph = glyph;
            return nullptr;
        }
        // The components are numbered from 0, so with two of them 0x2002B is refused. Neither
        // output has been written by then.
        if ((glyph >> 16) >= f.components.size()) return hostError(HostErrorCode::OutOfRange, procedure);
        *index = KIVInt32(glyph >> 16);
        *componentGlyph = glyph & 0xFFFF;
        return nullptr;
    });
}

}  // namespace

// Each row's full name is also the one its function reports in errors and must stay the same in
// both places.
void registerFontInterfaces() {
    registerHostInterface<FZFontDictInterfaceList>(
        "FZFontDictInterface",
        {
            {"GetFontName", "FZFontDictGetFontNameProc", &getFontName},
            {"GetFontTechnology", "FZFontDictGetFontTechnologyProc", &getFontTechnology},
            {"GetUnitsPerEm", "FZFontDictGetUnitsPerEmProc", &getUnitsPerEm},
            {"GetHorizontalMetrics", "FZFontDictGetHorizontalMetricsProc", &getHorizontalMetrics},
            {"GetIdeoEmBBox", "FZFontDictGetIdeoEmBBoxProc", &getIdeoEmBBox},
            {"GetATCBaselineShift", "FZFontDictGetATCBaselineShiftProc", &getATCBaselineShift},
            {"GetStyle", "FZFontDictGetStyleProc", &getStyle},
            {"GetFontDesc", "FZFontDictGetFontDescProc", &getFontDesc},
            {"GetNumATCComponents", "FZFontDictGetNumATCComponentsProc", &getNumATCComponents},
            {"GetNthATCComponent", "FZFontDictGetNthATCComponentProc", &getNthATCComponent},
            {"GetNthATCMatrix", "FZFontDictGetNthATCMatrixProc", &getNthATCMatrix},
            {"GetNthATCEncoding", "FZFontDictGetNthATCEncodingProc", &getNthATCEncoding},
            {"GetATCRLBL", "FZFontDictGetATCRLBLProc", &getATCRLBL},
            {"GetATCCFMA", "FZFontDictGetATCCFMAProc", &getATCCFMA},
            {"GetComponentIndexAndGlyphID", "FZFontDictGetComponentIndexAndGlyphIDProc",
             &getComponentIndexAndGlyphID},
        });
}

}  // namespace kivhost
