// Show and TextClip: each text of a font-engine text list drawn natively, as
// static SWF texts whose glyphs live in an embedded font, or as outlines
// filled, stroked or clipped through the port's own path operations.
#include "GlyphOutlines.h"
#include "GlyphRunRecord.h"
#include "TextFonts.h"
#include "kivhandles/HostOperations.h"
#include "kivhandles/TextHandles.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfFont.h"
#include "swf/SwfFrame.h"
#include "swf/SwfObject.h"
#include "swf/SwfText.h"
#include "vantryport/SWFGraphicsPort.h"

#include <algorithm>
#include <cmath>

namespace vantry {
namespace {

using KIV_T_MT::CFZFontDict;
using KIV_T_MT::CFZText;
using KIV_T_MT::CFZTextList;
using KIV_T_MT::CROVPath;
using KIV_T_MT::KIVContainerRef;

// Bits that may be combined: 3 asks for fill and stroke together. They are tested one by one
// below, so the order of the tests decides which path a mixed request takes.
constexpr KIVInt32 kFill = 1, kStroke = 2, kClip = 4;
constexpr KIVInt32 kConstantPaint = 0;
constexpr size_t kMostGlyphsInAText = 127;
constexpr KIVInt32 kNoGlyphOutlinesVersion = 100;
constexpr float kBoundsStart = 32767;

double rowLength(double a, double b) { return std::sqrt(a * a + b * b); }

// NaN has to be caught first, because std::clamp compares and would hand it back unchanged.
float component(float value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

// A matrix turned by a quarter turn: +1 anticlockwise, -1 clockwise.
KIVMatrix quarterTurn(int direction) { return {0, float(direction), float(-direction), 0, 0, 0}; }

// Takes over the reference the host answers; a null answer raises "Missing Interface", so callers
// get a list or an exception.
CFZTextList listOf(KIVContainer text) {
    const KIVContainerRef list = KIVContainerRef::adopt(KIV_T_MT::NewFZTextList(text));
    if (!list) KIV_T_MT::ThrowMissingInterface();
    return CFZTextList(list.get());
}

}  // namespace

void SWFGraphicsPort::Show(CFZTextList* list, KIVInt32 flags, const KIVMatrix* matrix) {
    if (list) showTexts(*list, flags, matrix);
}

void SWFGraphicsPort::ShowNoList(CFZText text, KIVInt32 flags, const KIVMatrix* matrix) {
    CFZTextList list = listOf(text.get());
    Show(&list, flags, matrix);
}

// Drops the fill and stroke bits before setting the clip bit, so flags of 3 reach showTexts as 4
// and nothing is painted.
void SWFGraphicsPort::TextClip(CFZTextList* list, KIVInt32 flags, const KIVMatrix* matrix) {
    Show(list, (flags & ~(kFill | kStroke)) | kClip, matrix);
}

void SWFGraphicsPort::TextClipNoList(CFZText* text, KIVInt32 flags, const KIVMatrix* matrix) {
    if (text == nullptr) return;
    CFZTextList list = listOf(text->get());
    TextClip(&list, flags, matrix);
}

void SWFGraphicsPort::showTexts(CFZTextList& list, KIVInt32 flags, const KIVMatrix* matrix) {
    if (IsPortHalted()) return;
    const bool clipping = (flags & kClip) != 0;
    // A true answer means the composite path has dealt with the whole list. Clipping skips this,
    // as it paints nothing.
    if (!clipping && CompositeDispatch(PaintKind::Show, nullptr, {&list, flags, matrix})) return;
    const KIVInt32 count = list.GetNumText();
    const bool transformed = matrix && !IsNearlyIdentity(*matrix);
    if (transformed) {
        // Painting can be bracketed by a save and restore, but a restore would also discard the
        // clip being built, so clipping changes the matrix in place and undoes it after the loop.
        if (!clipping) GSave();
        Concat(matrix);
    }
    // The halt is tested again for each text, since drawing one may halt the port.
    for (KIVInt32 i = 0; i < count && !IsPortHalted(); ++i) {
        const CFZText text(list.GetNthText(i));
        const CFZFontDict font(text.GetFont(), false);
        // Composite fonts go their own way unless a stroke is wanted; then they are read as
        // ordinary glyph entries like other fonts.
        if (font.GetFontTechnology() == kCompositeTechnology && !(flags & kStroke)) {
            compositeShow(text, font, flags);
            continue;
        }
        const CFZText::Glyphs glyphs = text.GetGlyphs();
        glyphRun(text, font, ReadGlyphEntries(glyphs.glyphs), flags);
    }
    if (transformed) {
        if (clipping) {
            // Concatenating the inverse brings the matrix back while the clip made by the texts
            // stays in force.
            const KIVMatrix inverse = Inverted(*matrix);
            Concat(&inverse);
        } else {
            GRestore();
        }
    }
}

// The character matrix with the glyph's position as its translation, under
// the current transformation.
KIVMatrix SWFGraphicsPort::textMatrixAt(const KIVMatrix& charMatrix, const GlyphEntry& glyph) const {
    // Only the translation is replaced: a, b, c and d keep the character matrix's size and slant,
    // and its own tx and ty are dropped.
    KIVMatrix atGlyph = charMatrix;
    atGlyph.tx = glyph.x;
    atGlyph.ty = glyph.y;
    return Concatenated(atGlyph, gstates_->GetMatrix());
}

void SWFGraphicsPort::glyphRun(const CFZText& text, const CFZFontDict& font, const std::vector<GlyphEntry>& glyphs,
                               KIVInt32 flags) {
    if (IsPortHalted() || glyphs.empty()) return;
    const SWFGState& state = gstates_->current();
    // A native text carries one flat colour, so it needs a fill with a constant paint and no alpha
    // paint. Other requests go to outlineRun.
    const bool native = (flags & kFill) && state.colorPaint && state.colorPaint.GetType() == kConstantPaint &&
                        !state.alphaPaint;
    if (!native) return outlineRun(text, font, glyphs, flags);
    nativeRun(text, font, glyphs);
    // The stroke of a text both filled and stroked is drawn over it as an outline.
    if (flags & kStroke) outlineRun(text, font, glyphs, kStroke);
}

// Gathers the glyph outlines into the current path and paints or clips with it. Painting runs
// inside a save and restore so the caller's path and matrices come back; a clip is left outside so
// that it outlives this call.
void SWFGraphicsPort::outlineRun(const CFZText& text, const CFZFontDict& font, const std::vector<GlyphEntry>& glyphs,
                                 KIVInt32 flags) {
    const bool clipping = (flags & kClip) != 0;
    if (!clipping) GSave();
    NewPath();
    AppendGlyphOutlines(*this, font, glyphs, text.GetCharMatrix());
    if (!clipping) {
        const SWFGState& state = gstates_->current();
        // The outlines are already in the path at this point, so the new matrices serve the
        // painting that follows, and the restore below takes them back.
        gstates_->SetMatrices(state.colorMatrices[0], state.colorMatrices[1]);
    }
    if (flags & kStroke)
        Stroke();
    else if (clipping)
        Clip();
    else
        Fill();
    if (!clipping) GRestore();
}

// Writes the run as one or more SWF texts. Glyphs are made in the font as they are met, advances
// are measured in the run's own height, and placeText later divides the matrix by that same height
// so the two scales cancel.
void SWFGraphicsPort::nativeRun(const CFZText& text, const CFZFontDict& font, const std::vector<GlyphEntry>& glyphs) {
    const SWFGState& state = gstates_->current();
    const KIVMatrix ctm = gstates_->GetMatrix();
    KIVInt32 box[4] = {0, 0, 0, 0};
    text.GetBoundingBox(&ctm, box);
    // A box of four zeros counts as no box, and the run is then drawn without this test. Otherwise
    // answer 0 skips a run lying outside the clip and 2 puts a clip layer beneath it; the layer
    // must come first because it masks the next depth.
    if (state.clip && state.noCurveToV && (box[0] || box[1] || box[2] || box[3])) {
        const KIVInt32 answer = state.clip.InPath(box, nullptr);
        if (answer == 0) return;
        if (answer == 2) placeTextClipLayer(state.clip);
    }
    const bool vertical = text.HasVertGlyphs();
    const CFZText::Glyphs buffers = text.GetGlyphs();
    const GlyphRunRecord record(buffers.utf16.data(), buffers.utf16.size(), buffers.byteOrder,
                                buffers.boundaries.data(), buffers.boundaries.size(), glyphs.size());
    swf::SwfFont& swfFont = FontForRun(*this, font, vertical, record.valid());

    const KIVMatrix charMatrix = text.GetCharMatrix();
    // The first glyph stands for the whole run: all glyphs share the character matrix and differ
    // only in translation, so the row lengths hold for each.
    const KIVMatrix first = textMatrixAt(charMatrix, glyphs.front());
    const double w = rowLength(first.a, first.b), h = rowLength(first.c, first.d);
    const double along = vertical ? h : w, across = vertical ? w : h;
    // Written as a negation so that NaN is rejected along with zero; both lengths are divisors,
    // here and in placeText.
    if (!(along > 0 && across > 0)) return;
    // With a transformation scaling by 2 and a character matrix 12 wide and 10 high, along is 24
    // and across 20, giving 2 * 20 / 24 = 1.67. Glyphs 6 apart then advance 10, and placeText's
    // horizontal factor of 24 / 20 = 1.2 turns that into 12, which is 6 scaled by 2.
    const double advanceScale = (vertical ? rowLength(ctm.c, ctm.d) : rowLength(ctm.a, ctm.b)) * (across / along);
    const double extent = vertical ? box[3] - box[1] : box[2] - box[0];

    // A run of 300 glyphs becomes texts of 127, 127 and 46. Each is placed at its own first glyph,
    // so advances never add up across texts.
    for (size_t start = 0; start < glyphs.size(); start += kMostGlyphsInAText) {
        const size_t end = std::min(glyphs.size(), start + kMostGlyphsInAText);
        const KIVMatrix placement = textMatrixAt(charMatrix, glyphs[start]);
        swf::SwfText* swfText = defineInMovie_ ? movie_->NewText() : frame_->NewText();
        swfText->BeginDefinition();
        // A glyph that fails must not leave the text open, so the definition is ended before the
        // exception goes on.
        try {
            swf::SwfTextRun* run = swfText->NewRun(&swfFont, float(across));
            swfText->SetBounds(0, -across, extent, across);
            for (size_t i = start; i < end; ++i) {
                makeGlyph(swfFont, font, glyphs[i], record.glyphCode(i), vertical);
                // Last of the whole run, not of this text: the final glyph has no successor to
                // measure to and advances by 0.
                const bool last = i + 1 == glyphs.size();
                const double advance =
                    last ? 0
                         : std::hypot(double(glyphs[i + 1].x) - glyphs[i].x, double(glyphs[i + 1].y) - glyphs[i].y) *
                               advanceScale;
                if (run) run->AddGlyph(glyphs[i].id, float(advance));
            }
            if (run) colourRun(*run);
        } catch (...) {
            swfText->EndDefinition();
            throw;
        }
        swfText->EndDefinition();
        placeText(*swfText, placement, across, vertical);
    }
}

void SWFGraphicsPort::colourRun(swf::SwfTextRun& run) const {
    const SWFGState& state = gstates_->current();
    float values[16] = {};
    state.colorPaint.GetConstantValues(values);
    // A colour space with alpha puts alpha first, so values of 0.5, 1, 0, 0 give red at half
    // opacity. Without one, the state's constant alpha is used.
    if (state.colorPaint.GetColorSpace().HasAlpha())
        run.SetColor(component(values[1]), component(values[2]), component(values[3]), component(values[0]));
    else
        run.SetColor(component(values[0]), component(values[1]), component(values[2]), component(state.alpha));
}

// The text at its glyph's place: the text matrix with its first two rows
// taken back to one unit of height (a vertical text turned back upright).
void SWFGraphicsPort::placeText(swf::SwfText& text, const KIVMatrix& textMatrix, double height, bool vertical) {
    KIVMatrix m = textMatrix;
    m.a = float(m.a / height);
    m.b = float(m.b / height);
    m.c = float(m.c / height);
    m.d = float(m.d / height);
    // Undoes the clockwise quarter turn makeGlyph gives vertical glyphs, applied before the text
    // matrix so that it acts in glyph space.
    if (vertical) m = Concatenated(quarterTurn(+1), m);
    swf::SwfObject* placed = text.NewObject();
    placed->SetDepth(GetCurrentDepth());
    SetCurrentDepth(static_cast<uint16_t>(GetCurrentDepth() + 1));
    placed->SetMatrix({m.a, m.b, 0, m.c, m.d, 0, m.tx, m.ty, 1});
    frame_->ShowObject(*placed, 0, false);
}

// A glyph the font does not hold yet, drawn once from its unit-em outline at
// the font's em (turned a quarter clockwise for vertical text).
void SWFGraphicsPort::makeGlyph(swf::SwfFont& swfFont, const CFZFontDict& font, const GlyphEntry& entry,
                                std::uint16_t code, bool vertical) {
    const auto key = static_cast<std::int32_t>(entry.id);
    // Glyphs are keyed by glyph id, so later texts sharing the font reuse the first outline.
    if (swfFont.FindGlyph(key)) return;
    // The outline is built in the port's own current path, so the state is saved here and restored
    // on both ways out; otherwise the caller's path and matrix would be lost.
    GSave();
    try {
        SetMatrix(kIdentityMatrix);
        NewPath();
        AppendGlyphOutlines(*this, font, {{entry.id, 0, 0}}, kIdentityMatrix);
        const float em = float(EmOf(swfFont));
        KIVMatrix toEm{em, 0, 0, em, 0, 0};
        if (vertical) toEm = Concatenated(toEm, quarterTurn(-1));
        const CROVPath outline = gstates_->GetHostPath(false).Transform(&toEm);
        swf::SwfGlyph* glyph = swfFont.NewGlyph(key);
        if (glyph) {
            glyph->code = code;
            // For this version the glyph still gets its code, bounds and advance, but no outline.
            if (swfVersion_ != kNoGlyphOutlinesVersion) AddGlyphOutline(*glyph, outline);
            float bounds[4] = {kBoundsStart, kBoundsStart, -kBoundsStart, -kBoundsStart};
            outline.GetBoundingBox(nullptr, bounds);
            // If an empty outline leaves the start values alone, 32767 <= -32767 fails and the
            // glyph keeps its default bounds.
            if (bounds[0] <= bounds[2]) glyph->bounds = {bounds[0], bounds[1], bounds[2], bounds[3]};
            glyph->advance = glyphAdvance(font, entry.id);
            glyph->EndDefinition();
        }
    } catch (...) {
        GRestore();
        throw;
    }
    GRestore();
}

// The glyph's advance at one em; a font engine that cannot say gives 0.
float SWFGraphicsPort::glyphAdvance(const CFZFontDict& font, std::uint32_t glyph) const {
    try {
        const KIV_T_MT::CFZFontInstance instance(font, &kIdentityMatrix);
        const auto [ax, ay] = instance.GetWidth(glyph);
        // The length of the vector serves horizontal and vertical advances alike; an infinite or
        // NaN part gives 0.
        return std::isfinite(ax) && std::isfinite(ay) ? float(std::hypot(ax, ay)) : 0;
    } catch (const CKIVError&) {
        return 0;
    }
}

// A clipping layer of the clip path, drawn about its own centre and moved
// there, masking the depth above it.
void SWFGraphicsPort::placeTextClipLayer(const CROVPath& clip) {
    float bounds[4] = {kBoundsStart, kBoundsStart, -kBoundsStart, -kBoundsStart};
    clip.GetBoundingBox(nullptr, bounds);
    // A clip spanning 100 to 300 has its centre at 200, so it is defined from -100 to 100 and the
    // layer is translated by 200.
    const float cx = (bounds[0] + bounds[2]) / 2, cy = (bounds[1] + bounds[3]) / 2;
    const KIVMatrix toCentre{1, 0, 0, 1, -cx, -cy};
    const CROVPath centred = clip.Transform(&toCentre);
    swf::SwfClippingShape* shape = defineInMovie_ ? movie_->NewClippingShape() : frame_->NewClippingShape();
    shape->BeginDefinition();
    try {
        AddClosedPathToShape(*shape, centred, nullptr);
    } catch (...) {
        shape->EndDefinition();
        throw;
    }
    shape->EndDefinition();
    swf::SwfClippingObject* layer = shape->NewClippingObject();
    layer->SetDepth(GetCurrentDepth());
    // Read before the depth moves on: a layer at depth 5 masks up to 6, the depth the next object
    // takes.
    layer->clipDepth = GetCurrentDepth() + 1;
    layer->Translate(cx, cy);
    frame_->PlaceClippingObject(*layer);
    SetCurrentDepth(static_cast<uint16_t>(GetCurrentDepth() + 1));
}

}  // namespace vantry
