// Text: kept live as static text where the format can show it as the page
// does, otherwise written as outlines, or as the paint rendered into a bitmap
// for paints the format cannot fill text with.
#include "YRFPaintState.h"
#include "YRFPathQueries.h"
#include "kiv/kiv_fz.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/CapturePaths.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/TextListGeometry.h"
#include "vividoc_textruns/SplitTextRuns.h"
#include "vividoc_textruns/TextRunPacking.h"
#include "vividoc_yrfwriter/YRFAttributes.h"
#include "vividoc_yrfwriter/YRFPort.h"

#include <cmath>

namespace vividoc {
namespace {

using ListRows = kivclient::FZTextListRows;
using TextRows = kivclient::FZTextRows;

// What one show is written as.
constexpr std::int32_t kNoTreatment = 0;
constexpr std::int32_t kOutlineTreatment = 1;
constexpr std::int32_t kBitmapTreatment = 2;

constexpr KIVInt32 kFillText = 1;
constexpr KIVInt32 kStrokeText = 2;

// Paints the format has no text fill for: rendered into a bitmap.
constexpr KIVInt32 kRadialPaint = 5;
constexpr KIVInt32 kSixthPaint = 6;

constexpr double kScaleTolerance = 1e-8;
const KIVMatrix kIdentity{1, 0, 0, 1, 0, 0};

KIVMatrix ToMatrix(const float (&m)[6]) { return KIVMatrix{m[0], m[1], m[2], m[3], m[4], m[5]}; }

// Stays 0 for an empty list or one that does not offer the call.
KIVInt32 TextCount(const CFZTextList& list) {
    KIVInt32 count = 0;
    if (list.empty()) return 0;
    if (auto proc = list.proc<ListRows::GetNumText>()) CheckHost(proc(list.get(), &count));
    return count;
}

// The first text speaks for the whole list, so every run gets the same orientation.
bool FirstTextIsVertical(const CFZTextList& list) {
    KIVContainer first = nullptr;
    if (auto proc = list.proc<ListRows::GetNthText>()) CheckHost(proc(list.get(), 0, &first));
    const CFZText text(first);
    if (text.empty()) return false;
    KIVInt32 vertical = 0;
    if (auto proc = text.proc<TextRows::HasVertGlyphs>()) CheckHost(proc(text.get(), &vertical));
    return vertical != 0;
}

// The run splitting's fallback: a glyph that cannot be live text joins the
// remainder, which is outlined after the runs.
KIVErr KIV_CALL AddToRemainder(void* context, KIVContainer text) {
    const CFZTextList& remainder = *static_cast<const CFZTextList*>(context);
    auto add = remainder.proc<ListRows::AddText>();
    return add ? add(remainder.get(), text) : nullptr;
}

// Whether an XML document can carry every character of the text: no lone
// surrogates, no controls but tab and line ends, no non-characters. A text
// it cannot carry would read back other than the page shows it.
bool XMLCanCarry(const WideString& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t unit = text[at];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // 0xD83D followed by 0xDE00 is one valid pair; the extra step here and the loop's own pass
        // both units. 0xD83D followed by a letter falls through and is refused below.
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
            ++at;
            continue;
        }
        if (high || low || unit == 0xFFFE || unit == 0xFFFF) return false;
        if (unit < 0x20 && unit != L'\t' && unit != L'\n' && unit != L'\r') return false;
    }
    return true;
}

FloatRect BoxOf(const IntegerBounds& b) {
    return FloatRect{float(b.left), float(b.top), float(b.right), float(b.bottom)};
}

// The small-vector-text flag for one outline write; cleared however it ends.
class SmallTextScope {
public:
    // PathDataText reads this flag through the port, so the choice holds for every path written
    // while the scope lasts.
    SmallTextScope(bool& flag, bool small) : flag_(flag) { flag_ = small; }
    ~SmallTextScope() { flag_ = false; }
    SmallTextScope(const SmallTextScope&) = delete;
    SmallTextScope& operator=(const SmallTextScope&) = delete;

private:
    bool& flag_;
};

// A run's text comes escaped from the run splitting; the XML writer takes it
// as it stands while the scope lasts, so it is escaped once.
class PreEscapedTextScope {
public:
    explicit PreEscapedTextScope(XMLContext& context) : xml_(context.GetXMLStream()) {
        if (!xml_) return;
        // The setting found here is put back at the end, instead of plain false, so a scope inside
        // another changes nothing for the outer one.
        kept_ = xml_->GetTextPreEscaped();
        xml_->SetTextPreEscaped(kTrue);
    }
    ~PreEscapedTextScope() {
        if (xml_) xml_->SetTextPreEscaped(kept_);
    }
    PreEscapedTextScope(const PreEscapedTextScope&) = delete;
    PreEscapedTextScope& operator=(const PreEscapedTextScope&) = delete;

private:
    IXMLOutStream* xml_;
    bool16 kept_ = kFalse;
};

XMLAttributeList StaticTextAttributes(const TextRunAttributes& run, bool vertical) {
    XMLAttributeList attributes;
    AddRealAttribute(attributes, L"left", run.left);
    AddRealAttribute(attributes, L"top", run.top);
    if (vertical) AddTextAttribute(attributes, L"orientation", L"vertical left to right");
    AddTextAttribute(attributes, L"autoExpand", L"true");
    return attributes;
}

XMLAttributeList TextAttrsAttributes(const TextRunAttributes& run, double alpha) {
    XMLAttributeList attributes;
    AddStringAttribute(attributes, L"face", run.face);
    AddRealAttribute(attributes, L"size", run.size);
    AddBoolAttribute(attributes, L"bold", run.bold);
    AddBoolAttribute(attributes, L"italic", run.italic);
    // Opaque runs get the plain colour without an alpha part; the test is exact, so 0.999 writes
    // the alpha.
    if (alpha == 1.0)
        AddRGBAttribute(attributes, L"fillColor", run.red, run.green, run.blue, true);
    else
        AddRGBAAttribute(attributes, L"fillColor", run.red, run.green, run.blue, float(alpha), true);
    AddRealAttribute(attributes, L"letterSpacing", run.letterSpacing);
    AddStringAttribute(attributes, L"characterPosition", run.characterPosition);
    AddTextAttribute(attributes, L"autoKern", L"false");
    return attributes;
}

}  // namespace

// Brings the blend symbols in line with the state first, then lets WriteShowText write into the
// symbol that is current after that.
KIVErr YRFPort::Show(KIVContainer textList, const float (*matrix)[6], KIVInt32 kind, GState* gs) {
    if (errorPending()) return GetError();
    if (!gs) return ReportHostError(kVividoc_ExportFailureError);
    try {
        const CROVPath path = gs->GetPath();
        drop(EnsureBlendContext(gs, path, nullptr));
        if (!errorPending() && current_) drop(WriteShowText(*current_, textList, matrix, kind, gs));
    } catch (const std::exception& failure) {
        // The font engine's and the run splitting's errors become the port's.
        textTreatment_ = kNoTreatment;
        // Nodes built before the failure must go, or the next show would write them along with its
        // own.
        pendingTextNodes_.clear();
        const CKIVError raised(KIV_NT_NMT::KIVErrorFromException(failure));
        drop(SetError(raised));
    }
    return GetError();
}

// Picks one treatment from policy, paint and clip. Under the live policy two paint types go to a
// bitmap, other non-solid paints and text shown while spanFirst_ is set go to outlines, and the
// remaining solid text is tried as static text. A policy that is neither vectorize nor live leaves
// no treatment, and nothing is written.
KIVErr YRFPort::WriteShowText(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                              GState* gs) {
    if (errorPending()) return GetError();
    textTreatment_ = kNoTreatment;
    if (textExportPolicy_ == kTextPolicyVectorize) textTreatment_ = kOutlineTreatment;
    if (textExportPolicy_ == kTextPolicyLive) {
        const KIVInt32 type = PaintType(gs);
        if (type == kRadialPaint || type == kSixthPaint) {
            textTreatment_ = kBitmapTreatment;
        } else if (type != kConstantPaint || spanFirst_) {
            textTreatment_ = kOutlineTreatment;
        } else {
            switch (ClassifyTextClip(textList, matrix, gs)) {
            // Text wholly outside the clip writes nothing; text the clip cuts goes to the default
            // case, since static text is written without a clip.
            case 0: return GetError();
            case 1: {
                const CFZTextList remainder = NewEmptyFZTextList();
                // On failure the whole list is outlined and the remainder ignored; WriteStaticText
                // must then have written nothing, or the text would show twice.
                if (remainder.empty() || !WriteStaticText(context, textList, matrix, kind, gs, remainder)) {
                    textTreatment_ = kOutlineTreatment;
                    break;
                }
                // Only the glyphs the run splitting handed back are outlined here. The treatment
                // stays kNoTreatment, so the full list is not outlined as well.
                if (TextCount(remainder) != 0) writeTextOutline(context, remainder.get(), matrix, kind, gs);
                break;
            }
            default: textTreatment_ = kOutlineTreatment; break;
            }
        }
    }
    if (textTreatment_ == kOutlineTreatment) writeTextOutline(context, textList, matrix, kind, gs);
    if (textTreatment_ == kBitmapTreatment) writeTextBitmap(context, textList, matrix, kind, gs);
    textTreatment_ = kNoTreatment;
    return GetError();
}

// Returns true only once the runs have been passed on for writing. Each refusal, for an empty
// list, a failed splitting or a character XML cannot carry, comes before the first write, so the
// caller can still outline the full list.
bool YRFPort::WriteStaticText(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32,
                              GState* gs, const CFZTextList& remainder) {
    const CFZTextList list(textList);
    if (TextCount(list) == 0) return false;
    const bool vertical = FirstTextIsVertical(list);
    TSMatrix coordinates;
    if (matrix) coordinates = {(*matrix)[0], (*matrix)[1], (*matrix)[2], (*matrix)[3], (*matrix)[4], (*matrix)[5]};
    TextRunRequest request;
    request.textList = textList;
    // A null pointer says that the show has no matrix of its own; coordinates must live until
    // ProcessTextForYRF has returned.
    request.coordinateMatrix = matrix ? &coordinates : nullptr;
    request.gs = gs;
    request.document = document_.database;
    request.vertical = vertical;
    request.fallback = {const_cast<CFZTextList*>(&remainder), &AddToRemainder};
    std::vector<TextRunAttributes> runs;
    if (!ProcessTextForYRF(request, runs)) return false;
    for (const TextRunAttributes& run : runs)
        if (!XMLCanCarry(run.text)) return false;
    WriteStaticTextRuns(context, runs, vertical, matrix, gs);
    return true;
}

// Works in two passes: first a node tree for each run, then the writing. A root node that cannot
// be made therefore leaves the context untouched, and Show clears the trees already built.
void YRFPort::WriteStaticTextRuns(XMLContext& context, const std::vector<TextRunAttributes>& runs, bool vertical,
                                  const float (*)[6], GState* gs) {
    // A blend symbol that carries the state's alpha applies it once; the run keeps the paint's own.
    const bool carried = gs && BlendSymbolCarriesAlpha(gs);
    const double paintAlpha = carried ? PaintAlpha(gs) : 1.0;
    for (const TextRunAttributes& run : runs) {
        GraphicsSmartPtr<ITextFlowNode> root =
            NewTextFlowNode(kDOMStaticText, StaticTextAttributes(run, vertical), false);
        if (!root) throw std::bad_alloc();
        XMLAttributeList matrix;
        AddTSMatrixAttributes(matrix, run.matrix);
        root->AddChild(kMatrixProperty, {}, false)->AddChild(kMatrix, matrix, true);
        ITextFlowNode* textRun = root->AddChild(kTextRuns, {}, false)->AddChild(kDOMTextRun, {}, false);
        textRun->AddChild(kCharacters, {}, false)->AddChild(kTextNode, {}, false)->SetText(TSString(run.text.c_str()));
        // With a state alpha of 0.5 already on the open blend symbol and a paint alpha of 1, the
        // run is written with 1, and the symbol's instance brings the 0.5.
        const double alpha = carried ? paintAlpha : double(run.alpha);
        textRun->AddChild(kTextAttrs, {}, false)->AddChild(kDOMTextAttrs, TextAttrsAttributes(run, alpha), true);
        pendingTextNodes_.push_back(std::move(root));
    }
    // Opened only after the trees are built, because it is the writing below that sends their text
    // to the stream.
    const PreEscapedTextScope preEscaped(context);
    for (const GraphicsSmartPtr<ITextFlowNode>& node : pendingTextNodes_) WriteNodeTree(context, node.get());
    pendingTextNodes_.clear();
}

// Answers as ClassifyStrokeClip does: 0 outside, 1 inside or unclipped, 2 cut. The text's box
// stands for its ink, so no glyph outlines are needed.
KIVInt32 YRFPort::ClassifyTextClip(KIVContainer textList, const float (*matrix)[6], GState* gs) {
    const CROVPath clip = gs->GetClip();
    if (clip.empty()) return 1;
    const CFZTextList list(textList);
    const KIVMatrix state = MatrixOf(gs);
    KIVMatrix device = state;
    KIVMatrix text = kIdentity;
    if (matrix) {
        text = ToMatrix(*matrix);
        ConcatMatrix(device, text, state);
    }
    // The clip is moved to device space to match the bounds, so the test itself needs only the
    // identity. The user-space test that follows can only turn a 2 into a 1, never bring back text
    // found outside.
    KIVInt32 answer = InPath(TransformPath(clip, state), BoxOf(GetFZTextListBounds(list, &device)), kIdentity);
    // Judged again in user space, where the device's rounding cannot make an inside text touch the clip.
    if (answer == 2 && InPath(clip, BoxOf(GetFZTextListBounds(list, &text)), kIdentity) == 1) answer = 1;
    return answer;
}

float YRFPort::TextScale(GState* gs, const float (*matrix)[6], KIVContainer textList) {
    KIVMatrix placed = MatrixOf(gs);
    // The last argument is a copy because placed is also where the result goes.
    if (matrix) ConcatMatrix(placed, ToMatrix(*matrix), KIVMatrix(placed));
    KIVMatrix full;
    ConcatMatrix(full, GetFZTextListMatrix(CFZTextList(textList)), placed);
    // The lengths ignore rotation: 0, 12, -12, 0, a quarter turn at 12, gives 12 for both and a
    // scale of 12.
    const double x = std::hypot(double(full.a), double(full.b));
    const double y = std::hypot(double(full.c), double(full.d));
    return float(y - x > kScaleTolerance ? y : x);
}

void YRFPort::writeTextOutline(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                               GState* gs) {
    // Other kinds are left out without an error.
    if (kind != kFillText && kind != kStrokeText) return;
    // The scope must last until the shape is written, because the path text is made inside the two
    // shape writers.
    const SmallTextScope small(smallVectorText_, TextScale(gs, matrix, textList) <= smallVectorTextThreshold_);
    // The path is built with the show's matrix alone, as the shape writers apply the state's
    // matrix and the clip themselves.
    const CROVPath path = BaseVividocPort::TextListToPath(textList, kind, matrix, 0);
    drop(kind == kStrokeText ? WriteStrokeShape(context, path, gs) : WriteFillShape(context, path, gs));
}

void YRFPort::writeTextBitmap(XMLContext& context, KIVContainer textList, const float (*matrix)[6], KIVInt32 kind,
                              GState* gs) {
    // The rendered text is no picture of the item being drawn.
    rasterItem_ = UIDRef{nullptr, kInvalidUID};
    rasterColorSpace_ = CROVColorSpace();
    float bounds[4] = {0, 0, 0, 0};
    // bounds receives the image's box in device space, which the clip test and the placement below
    // rely on.
    const CROVImage image = BaseVividocPort::RasterizeTextList(textList, matrix, kind, gs, &bounds, 1);
    if (image.empty()) return;
    // The image is only moved, not scaled: a box starting at 10, 20 puts its corner at 10, 20.
    const KIVMatrix placement{1, 0, 0, 1, bounds[0], bounds[1]};
    const CROVPath clip = gs->GetClip();
    // Without a clip the whole image shows, as when the text lies inside one.
    if (clip.empty()) {
        drop(WriteBitmapInstance(context, image, placement));
        return;
    }
    const CROVPath deviceClip = TransformPath(clip, MatrixOf(gs));
    switch (InPath(deviceClip, FloatRect{bounds[0], bounds[1], bounds[2], bounds[3]}, kIdentity)) {
    case 1: drop(WriteBitmapInstance(context, image, placement)); break;
    case 2: {
        // Where the clip cuts the box, the image becomes the fill of the part inside, so the
        // shape's own edge does the cutting.
        const CROVPath cut = IntersectPaths(RectanglePath(bounds[0], bounds[1], bounds[2], bounds[3]), deviceClip);
        const ShapePathElements shape(context, PathDataText(cut, true));
        const ScopedElement fill(context, L"fill");
        drop(WriteBitmapFill(context, image, placement));
        break;
    }
    default: break;
    }
}

}  // namespace vividoc
