/*
 * Decides whether a text can be written as live text. Three tests run from cheap to dear and the
 * first to fail answers no: the matrix must scale both axes alike, the font's descriptor must not
 * carry the flag against live text, and the host's verdict, if given, must pass each glyph.
 */
#include "vividoc_textruns/LiveTextGate.h"

#include "kiv/kiv_fz.h"
#include "vividoc/HostHandles.h"

#include <cmath>

namespace vividoc {
namespace {

using Rows = kivclient::FZFontDictRows;
// What a font that describes itself no further counts as.
constexpr KIVInt32 kPlainFontDescriptor = 2;

KIVInt32 FontDescriptor(KIVContainer font) {
    const TableHandle<Rows> dictionary(font);
    if (dictionary.empty()) return kPlainFontDescriptor;
    KIVInt32 flags = kPlainFontDescriptor;
    if (const KIVErr error = dictionary.proc<Rows::GetFontDesc>()(font, &flags))
        KIV_NT_NMT::RaiseKIVError(error);
    return flags;
}

}  // namespace

bool CanExportAsLiveText(KIVContainer font, const GlyphRecord* glyphs, std::size_t count,
                         const TSMatrix& textMatrix,
                         const std::function<bool(std::size_t glyph)>& hostVerdict) {
    const double xScale = std::hypot(textMatrix.a, textMatrix.b);
    const double yScale = std::hypot(textMatrix.c, textMatrix.d);
    // The negated form also refuses a NaN scale. A rotated matrix [0 12 -12 0] passes with 12 on
    // both axes.
    if (!(std::fabs(xScale - yScale) < 1e-8)) return false;
    if (FontDescriptor(font) & kNoLiveTextFontFlag) return false;
    if (!hostVerdict || glyphs == nullptr) return true;
    for (std::size_t g = 0; g < count; ++g)
        if (!hostVerdict(g)) return false;
    return true;
}

}  // namespace vividoc
