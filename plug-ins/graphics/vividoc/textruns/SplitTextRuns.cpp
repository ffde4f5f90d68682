/*
 * Splits the first text of a host list into runs of live text and fills parallel lists with each
 * run's text, place, font and style. SplitTextRuns fetches the services and the host font,
 * ReadFirstText takes the glyphs, characters and matrix, and Splitter checks the text, gathers
 * facts per glyph, lets WalkTextRuns choose the cuts and places the runs. A false answer means the
 * lists got nothing; host errors are raised instead. ProcessTextForYRF turns the lists into one
 * record per run with the fill added.
 */
#include "vividoc_textruns/SplitTextRuns.h"

#include "kiv/kiv_fz.h"
#include "kivclient/SharedBufferRef.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostHandles.h"
#include "vividoc/HostObjects.h"
#include "vividoc_textruns/ComponentFonts.h"
#include "vividoc_textruns/GDIFontMetrics.h"
#include "vividoc_textruns/GlyphTextMap.h"
#include "vividoc_textruns/GlyphTranslation.h"
#include "vividoc_textruns/LiveTextGate.h"
#include "vividoc_textruns/TextRunPacking.h"
#include "vividoc_textruns/TextRunPlacement.h"
#include "vividoc_textruns/TextRunWalk.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

namespace vividoc {
namespace {

using DictRows = kivclient::FZFontDictRows;
using TextRows = kivclient::FZTextRows;
using ListRows = kivclient::FZTextListRows;
constexpr double kEpsilon = 1e-8;
// The byte order GetGlyphs answers for the host's own order.
constexpr KIVInt32 kHostByteOrder = 2;

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

double XScale(const TSMatrix& m) { return std::hypot(m.a, m.b); }
double YScale(const TSMatrix& m) { return std::hypot(m.c, m.d); }

// m1 applied first, then m2.
TSMatrix Then(const TSMatrix& m1, const TSMatrix& m2) {
    // The order counts: scaling by 2 and then moving by 10 sends x = 3 to 16, while moving first
    // sends it to 26.
    return {m1.a * m2.a + m1.b * m2.c,         m1.a * m2.b + m1.b * m2.d,
            m1.c * m2.a + m1.d * m2.c,         m1.c * m2.b + m1.d * m2.d,
            m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
}

TSMatrix FromKIV(const KIVMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// The first text of the list, with its glyphs, characters and map.
struct ShownText {
    CFZText text;
    KIVContainer font = nullptr;  // borrowed from the text
    TSMatrix matrix;
    KIV_NT_NMT::KIVSharedBufferRef glyphs, utf16, boundaries;
    KIVInt32 byteOrder = kHostByteOrder;

    const GlyphRecord* records() const { return static_cast<const GlyphRecord*>(glyphs.data()); }
    // Whole 12-byte records only.
    std::size_t count() const { return glyphs.data() ? glyphs.size() / sizeof(GlyphRecord) : 0; }
};

bool ReadFirstText(KIVContainer list, ShownText& shown) {
    const TableHandle<ListRows> texts(list);
    if (texts.empty()) return false;
    KIVInt32 count = 0;
    Check(texts.proc<ListRows::GetNumText>()(list, &count));
    if (count < 1) return false;
    KIVContainer first = nullptr;
    Check(texts.proc<ListRows::GetNthText>()(list, 0, &first));
    shown.text = CFZText(first);
    if (shown.text.empty()) return false;
    KIVSharedBuff glyphs = nullptr, utf16 = nullptr, boundaries = nullptr;
    Check(shown.text.proc<TextRows::GetGlyphs>()(first, &glyphs, &utf16, &shown.byteOrder, &boundaries));
    shown.glyphs = KIV_NT_NMT::KIVSharedBufferRef(glyphs);
    shown.utf16 = KIV_NT_NMT::KIVSharedBufferRef(utf16);
    shown.boundaries = KIV_NT_NMT::KIVSharedBufferRef(boundaries);
    Check(shown.text.proc<TextRows::GetFont>()(first, &shown.font));
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    Check(shown.text.proc<TextRows::GetCharMatrix>()(first, &matrix));
    shown.matrix = FromKIV(matrix);
    // Splitter relies on this test: its text has a font and at least one whole glyph record. A
    // buffer of 30 bytes, for instance, counts as two records.
    return shown.count() > 0 && shown.font != nullptr;
}

// A composite glyph's component, its matrix and its baseline shift.
struct Component {
    KIVInt32 index = 0;
    TSMatrix matrix;
    double baselineShift = 0;
};

// Handles one text. It keeps references to the request, the font service, the shown text and the
// host font, and map_ points into the shown text's UTF-16 buffer, so all of these must outlive it.
class Splitter {
public:
    // Any byte order other than the host's is read as big-endian, here and in
    // wholeTextHasCharacters.
    Splitter(const TextRunRequest& request, IHostFontService& fonts, const ILiveTextFonts* verdict,
             ShownText& shown, const IHostFont& font)
        : in_(request), fonts_(fonts), verdict_(verdict), shown_(shown), font_(font), dictionary_(shown.font),
          composite_(font.GetFontType() == kCompositeHostFont),
          map_(static_cast<const std::uint8_t*>(shown.boundaries.data()), shown.boundaries.size(),
               static_cast<const std::uint8_t*>(shown.utf16.data()), shown.utf16.size(),
               shown.byteOrder != kHostByteOrder, shown.count()) {}

    // The refusals all come before WalkTextRuns, because the walk already draws glyphs through the
    // fallback; a false answer after it would leave those glyphs drawn while the caller believes
    // nothing was done. instance_ has to be set before gatherFacts and glyphOf use it, and
    // metricsTable_ before gatherFacts tests for scaled components.
    bool run(TextRunLists& out) {
        const std::size_t count = shown_.count();
        const GlyphRecord* records = shown_.records();
        instance_.reset(fonts_.NewFontInstance(font_, shown_.matrix));
        if (!instance_) return false;
        if (composite_) metricsTable_ = ReadComponentMetricsTable(shown_.font);
        // Without a verdict this function stays empty, which CanExportAsLiveText takes as consent
        // for the glyphs.
        std::function<bool(std::size_t)> verdict;
        if (verdict_)
            verdict = [&](std::size_t g) {
                const std::uint32_t id = std::uint32_t(records[g].id);
                const IHostFont* glyphFont = fontOfGlyph(id);
                return glyphFont && verdict_->MayBeLiveText(*glyphFont, id);
            };
        // A composite's glyph past its components has no font to be written in.
        for (std::size_t g = 0; composite_ && g < count; ++g)
            if (fontOfGlyph(std::uint32_t(records[g].id)) == nullptr) return false;
        if (!CanExportAsLiveText(shown_.font, records, count, shown_.matrix, verdict)) return false;
        if (!wholeTextHasCharacters()) return false;
        gatherFacts();
        TextRunWalkInput walk;
        // The walk borrows facts_ and map_, so neither may change until it returns.
        walk.glyphs = &facts_;
        walk.map = &map_;
        walk.composite = composite_;
        walk.vertical = in_.vertical;
        walk.textYScale = YScale(shown_.matrix);
        walk.isOwnGlyph = [&](char32_t c, std::size_t g) {
            // Character 0 is what an empty text yields; it is ruled out before the font is asked,
            // so it cannot match a glyph 0.
            return c != 0 && glyphOf(c) == std::uint32_t(records[g].id);
        };
        walk.translate = [&](std::size_t first, std::size_t end, WideString& text) {
            return TranslateGlyphsToPrintableASCII(first, end, shown_.font, records, text);
        };
        walk.drawSeparately = [&](std::size_t g) {
            EmitGlyphSeparately(in_.fallback, in_.vertical, shown_.matrix, shown_.font, records[g]);
        };
        // The walk is complete before the first emit, so the separate glyphs are drawn by the time
        // the lists begin to grow.
        for (const WalkedRun& run : WalkTextRuns(walk)) emit(run, out);
        return true;
    }

private:
    // Null for a composite's glyph past its components.
    const IHostFont* fontOfGlyph(std::uint32_t glyph) const {
        return composite_ ? font_.GetComponentFont(glyph) : &font_;
    }

    // A text shows its few characters many times over, and each question costs
    // the host a trip through its font engine: asked once per character.
    std::uint32_t glyphOf(char32_t character) {
        // A new character enters with 0 and is filled in at once. An answer of 0 is remembered
        // too, so a character without a glyph is not asked about again.
        const auto [at, added] = glyphs_.try_emplace(character, 0);
        if (added) at->second = instance_->GetGlyph(character);
        return at->second;
    }

    // Only the yes or no counts and the text is dropped. The UTF-16 buffer passes if it decodes
    // from end to end; otherwise each glyph must translate to printable ASCII. The walk later
    // fetches the characters of each run anew, from the map or the same translation.
    bool wholeTextHasCharacters() const {
        WideString text;
        if (AppendUTF16Buffer(static_cast<const std::uint8_t*>(shown_.utf16.data()), shown_.utf16.size(),
                              shown_.byteOrder != kHostByteOrder, text))
            return true;
        text.clear();
        return TranslateGlyphsToPrintableASCII(0, shown_.count(), shown_.font, shown_.records(), text);
    }

    Component componentOf(std::uint32_t glyph) const {
        Component c;
        // Glyphs of a plain font keep index 0 and no shift, so they count as one component and a
        // change of component never cuts their runs.
        if (!composite_ || dictionary_.empty()) return c;
        KIVUInt32 componentGlyph = 0;
        // This call has to come first, since the matrix and the baseline shift are asked for by
        // the index it fills in. The glyph number within the component is not used further.
        Check(dictionary_.proc<DictRows::GetComponentIndexAndGlyphID>()(shown_.font, glyph, &c.index,
                                                                        &componentGlyph));
        KIVMatrix m{1, 0, 0, 1, 0, 0};
        Check(dictionary_.proc<DictRows::GetNthATCMatrix>()(shown_.font, c.index, &m));
        c.matrix = FromKIV(m);
        float shift = 0;
        Check(dictionary_.proc<DictRows::GetATCBaselineShift>()(shown_.font, c.index, &shift));
        c.baselineShift = shift;
        return c;
    }

    // Collects what the walk needs before it starts. facts_ and components_ follow the order of
    // the records, so one index means the same glyph in all three.
    void gatherFacts() {
        const std::uint32_t space = instance_->GetGlyph(U' ');
        facts_.resize(shown_.count());
        components_.resize(shown_.count());
        for (std::size_t g = 0; g < facts_.size(); ++g) {
            GlyphFacts& f = facts_[g];
            f.record = shown_.records()[g];
            const std::uint32_t id = std::uint32_t(f.record.id);
            // A zero answer for the space is not taken as its glyph, or else glyph 0 would count
            // as a space.
            f.spaceGlyph = space != 0 && id == space;
            instance_->GetAdvance(id, f.advanceX, f.advanceY);
            // Outlines are dear: only vertical glyphs below the baseline need their height.
            if (in_.vertical && f.record.y < 0) {
                const Ink ink = inkOf(id);
                // The walk's gap reads this height under the same condition, vertical text with y
                // below 0, so the two conditions must change together.
                f.boundsHeight = ink.top - ink.bottom;
            }
            const Component c = componentOf(id);
            components_[g] = c;
            f.component = c.index;
            f.componentMatrix = composite_ ? Then(c.matrix, shown_.matrix) : shown_.matrix;
            // Tested on the component's own matrix, before the text matrix is applied, so the size
            // of the text plays no part.
            f.scaledComponent = composite_ && IsScaledComponentGlyph(c.matrix, metricsTable_, c.index);
            // A tenth of the horizontal scale: a component scale of 0.8 under a text scale of 10
            // gives 8, so neighbouring gaps may differ by 0.8 within one run.
            f.tolerance = 0.1 * XScale(composite_ ? f.componentMatrix : shown_.matrix);
        }
    }

    struct Ink {
        double left, bottom, right, top;
    };
    // The glyph's ink box through the text matrix.
    Ink inkOf(std::uint32_t glyph) const {
        double box[4] = {};
        instance_->GetBounds(glyph, box);
        // The order left, bottom, right, top is relied on by the width in emit and the height in
        // gatherFacts.
        return {box[0], box[1], box[2], box[3]};
    }

    // Without a graphics state its part stays the identity; a coordinate matrix, when given, is
    // applied after it.
    TSMatrix pageMatrix() const {
        float m[6] = {1, 0, 0, 1, 0, 0};
        if (in_.gs) in_.gs->GetMatrix(&m);
        const TSMatrix state{m[0], m[1], m[2], m[3], m[4], m[5]};
        return in_.coordinateMatrix ? Then(state, *in_.coordinateMatrix) : state;
    }

    // Adds one entry to each list, so index i describes the same run in all of them. A new list
    // needs a push here and a copy in ProcessTextForYRF.
    void emit(const WalkedRun& run, TextRunLists& out) {
        const GlyphFacts& first = facts_[run.first];
        // The walk returns no run without glyphs, so end - 1 is a glyph of the text even for a run
        // of one.
        const GlyphFacts& last = facts_[run.end - 1];
        const IHostFont* glyphFont = fontOfGlyph(std::uint32_t(first.record.id));
        const IHostFont& runFont = glyphFont ? *glyphFont : font_;
        TextRunPlacementInput p;
        p.x0 = first.record.x;
        p.y0 = first.record.y;
        // With the first glyph at x = 100 and the last at 130 with an advance of 8, the width is
        // 38. If the last glyph was drawn separately the run stops at its origin, which gives 30.
        p.width = (double(last.record.x) - first.record.x) +
                  (run.lastDrawnSeparately ? 0 : std::fabs(last.advanceX));
        // Glyphs that share one x and have no advance would give an empty box, so the ink width of
        // the first glyph stands in.
        if (std::fabs(p.width) < kEpsilon) {
            const Ink ink = inkOf(std::uint32_t(first.record.id));
            p.width = std::fabs(ink.right - ink.left);
        }
        p.runMatrix = first.componentMatrix;
        if (composite_) {
            const double sx = XScale(shown_.matrix), sy = YScale(shown_.matrix);
            // The component's scale relative to the text's: 8 under a text scale of 10 gives 0.8.
            // A text scale near zero gives 1 instead of a division by zero.
            p.rx = sx > kEpsilon ? XScale(p.runMatrix) / sx : 1;
            p.ry = sy > kEpsilon ? YScale(p.runMatrix) / sy : 1;
            // The shift is brought to the text's size here: 0.1 at a vertical scale of 10 moves
            // the run by 1.
            p.baselineShift = sy * components_[run.first].baselineShift;
        }
        p.page = pageMatrix();
        // This size includes the component's scale, so the ascent and descent fit the glyphs as
        // they are drawn.
        const double size = YScale(p.runMatrix);
        ascentDescent(runFont, size, p.ascent, p.descent);
        p.vertical = in_.vertical;
        if (in_.vertical) instance_->GetVerticalMetrics(p.verticalFirst, p.verticalSecond);
        const TextRunPlacement placed = ComputeTextRunPlacement(p);
        const RunFontStyle style = RunFontStyleOf(fontStyle());
        out.text.push_back(run.text);
        out.left.push_back(placed.left);
        out.top.push_back(placed.top);
        out.face.push_back(runFont.GetName(kPostScriptNameSelector));
        // The size listed is the text's and leaves out the component's scale, which reaches the
        // run through rx and ry in the placed matrix. Using the component's size here would apply
        // that scale twice.
        out.size.push_back(std::fabs(YScale(shown_.matrix)));
        out.unusedFlag.push_back(false);
        out.bold.push_back(style.bold);
        out.italic.push_back(style.italic);
        out.matrix.push_back(placed.matrix);
        out.letterSpacing.push_back(run.letterSpacing);
        out.characterPosition.push_back(TSString(L"normal"));
    }

    // The runs of a text mostly share their font and size; GDI makes the font
    // anew for every question, so it is asked again only when they change.
    void ascentDescent(const IHostFont& font, double size, double& ascent, double& descent) {
        // The first call misses because the remembered font starts as null. The font is compared
        // by address and the size exactly.
        if (&font != metrics_.font || size != metrics_.size) {
            LOGFONTW logFont{};
            // GDI is tried first; the font's own figures serve when it has no LOGFONT or GDI gives
            // no answer.
            if (!(font.GetLogFont(logFont) &&
                  GetGDIFontAscentDescent(logFont, size, metrics_.ascent, metrics_.descent)))
                font.GetAscentDescent(size, metrics_.ascent, metrics_.descent);
            metrics_.font = &font;
            metrics_.size = size;
        }
        ascent = metrics_.ascent;
        descent = metrics_.descent;
    }

    // Asked of the text's font and not of a component, so the runs of a composite share one style.
    // Without a dictionary the style is 0.
    KIVInt32 fontStyle() const {
        KIVInt32 style = 0;
        if (!dictionary_.empty()) Check(dictionary_.proc<DictRows::GetStyle>()(shown_.font, &style));
        return style;
    }

    const TextRunRequest& in_;
    IHostFontService& fonts_;
    const ILiveTextFonts* verdict_;
    ShownText& shown_;
    const IHostFont& font_;
    TableHandle<DictRows> dictionary_;
    bool composite_;
    GlyphTextMap map_;
    std::unique_ptr<IHostFontInstance> instance_;
    std::vector<std::uint8_t> metricsTable_;
    std::vector<GlyphFacts> facts_;
    std::vector<Component> components_;
    std::unordered_map<char32_t, std::uint32_t> glyphs_;  // the font's glyph for each character asked
    struct {
        const IHostFont* font = nullptr;
        double size = 0, ascent = 0, descent = 0;
    } metrics_;
};

}  // namespace

bool SplitTextRuns(const TextRunRequest& request, TextRunLists& runs) {
    if (request.textList == nullptr) return false;
    ISession* session = GetExecutionContextSession();
    const InterfacePtr<IHostFontService> fonts(session, kHostFontServiceIID);
    if (!fonts) return false;
    ShownText shown;
    if (!ReadFirstText(request.textList, shown)) return false;
    const IHostFont* font = fonts->GetHostFont(shown.font);
    if (font == nullptr) return false;
    // Stays empty without a document or without the session's own service, and then no glyph is
    // refused on this ground. The document is asked only when the session has the service, which
    // also steps in if the document has none.
    InterfacePtr<ILiveTextFonts> verdict;
    if (request.document) {
        if (const InterfacePtr<ILiveTextFonts> session13(session, kLiveTextFontsIID); session13) {
            // The document's own verdict where its root has one.
            verdict = InterfacePtr<ILiveTextFonts>(
                static_cast<ILiveTextFonts*>(request.document->Instantiate(request.document->GetRootUID(),
                                                                          kDocumentLiveTextFontsIID)));
            if (!verdict) verdict = session13;
        }
    }
    return Splitter(request, *fonts.get(), verdict.get(), shown, *font).run(runs);
}

// Appends to out and keeps what it already holds; when the split fails nothing is added.
bool ProcessTextForYRF(const TextRunRequest& request, std::vector<TextRunAttributes>& out) {
    TextRunLists runs;
    if (!SplitTextRuns(request, runs)) return false;
    // Read once because the runs share one fill. Without a graphics state they get the default
    // RunFill.
    const RunFill fill = request.gs ? FillOf(request.gs) : RunFill{};
    for (std::size_t i = 0; i < runs.text.size(); ++i) {
        TextRunAttributes packed;
        // Escaping happens at this point, so the lists from SplitTextRuns still hold the plain
        // characters.
        packed.text = EscapeXMLTextChars(runs.text[i]);
        packed.left = runs.left[i];
        packed.top = runs.top[i];
        packed.face = runs.face[i];
        packed.size = runs.size[i];
        packed.unusedFlag = runs.unusedFlag[i];
        packed.bold = runs.bold[i];
        packed.italic = runs.italic[i];
        packed.matrix = runs.matrix[i];
        packed.characterPosition = runs.characterPosition[i];
        packed.letterSpacing = runs.letterSpacing[i];
        packed.red = fill.red, packed.green = fill.green, packed.blue = fill.blue;
        packed.alpha = fill.alpha;
        out.push_back(std::move(packed));
    }
    return true;
}

}  // namespace vividoc
