/*
 * Works out the fill of a text and packs a run into one attribute record. FillOf starts from the
 * graphics state's alpha and adds the colour and alpha of the fill paint when that paint is
 * constant; GetEffectiveAlpha gives the alpha of the same result. PackTextRun joins a walked run
 * with its placement, face, style and fill, and escapes its characters for XML.
 */
#include "vividoc_textruns/TextRunPacking.h"

#include "vividoc_textruns/GlyphTextMap.h"

namespace vividoc {
namespace {

using PaintRows = kivclient::ROVPaintRows;
using SpaceRows = kivclient::ROVColorSpaceRows;
// The paint type of a constant colour.
constexpr KIVInt32 kConstantPaint = 0;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// The fill paint as a constant colour: false for any other paint.
bool ConstantColor(VividocPort::GState* gs, float& alpha, float (&rgb)[3]) {
    float matrix[6] = {1, 0, 0, 1, 0, 0};
    KIVInt32 flags = 0;
    const CROVPaint paint = gs->GetColorServer(&matrix, &flags);
    if (paint.empty()) return false;
    KIVInt32 type = -1;
    Check(paint.proc<PaintRows::GetType>()(paint.get(), &type));
    if (type != kConstantPaint) return false;
    KIVContainer space = nullptr;
    Check(paint.proc<PaintRows::GetColorSpace>()(paint.get(), &space));
    const CROVColorSpace colorSpace(space);
    KIVInt32 hasAlpha = 0;
    // Without a colour space hasAlpha stays 0, so the values are read as starting with the colour.
    if (!colorSpace.empty()) Check(colorSpace.proc<SpaceRows::HasAlpha>()(colorSpace.get(), &hasAlpha));
    // Alpha first when the space has it, then red, green and blue.
    float values[8] = {};
    Check(paint.proc<PaintRows::GetConstantValues>()(paint.get(), values));
    // With alpha, the values 0.5, 1, 0, 0 are red at half alpha; without it, 1, 0, 0 is the same
    // red at alpha 1.
    const float* color = hasAlpha ? values + 1 : values;
    alpha = hasAlpha ? values[0] : 1;
    rgb[0] = color[0], rgb[1] = color[1], rgb[2] = color[2];
    return true;
}

}  // namespace

double GetEffectiveAlpha(VividocPort::GState* gs) { return FillOf(gs).alpha; }

RunFill FillOf(VividocPort::GState* gs) {
    RunFill fill;
    fill.alpha = gs->GetAlpha(nullptr);
    float paintAlpha = 1, rgb[3] = {};
    if (ConstantColor(gs, paintAlpha, rgb)) {
        fill.red = rgb[0], fill.green = rgb[1], fill.blue = rgb[2];
        // The two alphas multiply: 0.5 in the state and 0.5 in the paint give 0.25. Any other
        // paint leaves the default colour and the state's alpha alone.
        fill.alpha *= paintAlpha;
    }
    return fill;
}

TextRunAttributes PackTextRun(const WalkedRun& run, const TextRunPlacement& placement, const TSString& face,
                              double size, RunFontStyle style, const RunFill& fill) {
    TextRunAttributes packed;
    packed.text = EscapeXMLTextChars(run.text);
    packed.left = placement.left;
    packed.top = placement.top;
    packed.face = face;
    packed.size = size;
    packed.bold = style.bold;
    packed.italic = style.italic;
    packed.matrix = placement.matrix;
    packed.characterPosition = TSString(L"normal");
    packed.letterSpacing = run.letterSpacing;
    packed.red = fill.red, packed.green = fill.green, packed.blue = fill.blue;
    packed.alpha = fill.alpha;
    return packed;
}

}  // namespace vividoc
