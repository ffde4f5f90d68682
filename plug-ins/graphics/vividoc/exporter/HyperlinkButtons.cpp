#include "ButtonPlacement.h"

#include "lintel/CreateObject.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_exporter/PlacementMatrices.h"
#include "vividoc_helpers/NumericHelpers.h"

#include <algorithm>
#include <limits>

namespace vividoc {
namespace {

using PortRows = kivclient::ROVPortRows;

// Vantry's port for a button state: kind 9, drawing its images through the movie.
constexpr KIVInt32 kStatePortKind = 9;
constexpr KIVInt32 kImagesThroughMovie = 1;
// A bordered hyperlink's button reaches this far past its rectangle on each side.
constexpr double kBorderMargin = 2.0;
constexpr float kDashLength = 3.0f;
constexpr std::int32_t kDashedBorder = 1;

// A SWF port answers nothing to its state calls and no error to its paints,
// and keeps what failed: after either kind the error it holds is raised too.
template <PortRows::Slot Slot, typename... Arguments>
void Draw(const CROVPort& port, Arguments... arguments) {
    CallPort<Slot>(port, arguments...);
    RaiseHeldError(port);
}

void SetConstantPaint(const CROVPort& port, bool withAlpha, const float* values) {
    const CROVPaint paint =
        NewROVConstantPaint(NewROVBaseColorSpace(1, withAlpha, !withAlpha, false, false, false), values);
    Draw<PortRows::SetColorServer>(port, paint.get(), static_cast<const KIVMatrix*>(nullptr), KIVInt32(0));
}

// Red, green and blue of the border's colour; black when it has none.
void BorderColor(const HyperlinkInfo& info, float (&rgb)[3]) {
    const InterfacePtr<IUIColorUtils> utils(static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(kUIColorUtilsIID)));
    double components[3] = {0, 0, 0};
    if (utils && utils->GetComponents(info.borderColor, components, 3) != 3) std::fill(components, components + 3, 0.0);
    for (int i = 0; i < 3; ++i) rgb[i] = float(components[i]);
}

// The clip gets the button's size from a fill nobody sees; the border, when
// there is one, is stroked inside that size.
void DrawState(const CROVPort& port, const HyperlinkInfo& info, bool down, float w, float h) {
    const float clear[] = {0, 1, 1, 1};  // alpha first
    SetConstantPaint(port, true, clear);
    Draw<PortRows::Rect>(port, 0.0f, 0.0f, w, h);
    Draw<PortRows::Fill>(port);

    const bool inverted = down && info.highlight == kOutlineHighlight;
    if (!info.visible && !inverted) return;
    float rgb[3] = {0, 0, 0};
    if (info.visible) {
        BorderColor(info, rgb);
        if (inverted)
            for (float& c : rgb) c = 1.0f - c;
    }
    SetConstantPaint(port, false, rgb);
    Draw<PortRows::SetLineWidth>(port, float(info.borderWidth));
    if (info.borderStyle == kDashedBorder) Draw<PortRows::SetLineDash>(port, 0.0f, KIVInt32(1), &kDashLength);
    // The port's rectangles go corner to corner: the border runs along the
    // rectangle inset by half its width.
    const float r = float(info.borderWidth) / 2.0f;
    Draw<PortRows::Rect>(port, r, r, w - r, h - r);
    Draw<PortRows::Stroke>(port);
}

// A state port's side in whole pixels; sizes past the port's range are cut to it.
KIVInt32 PixelSide(double units) {
    return KIVInt32(std::clamp(RoundUpReal(units), 0.0, double(std::numeric_limits<KIVInt32>::max())));
}

}  // namespace

void PlaceButton(ButtonGenerator& generator, const VantryButtonRef& button, const TSMatrix& placement,
                 const KIV_NT_NMT::KIVStringAtom& name, std::uint32_t highlight) {
    if (!button) {
        ReportErrorToROVPort(CROVPort(generator.port), kVividoc_ExportFailureError);
        return;
    }
    const VantryObjectRef object = button.NewObject();
    const VantryPortRef page(generator.port);
    const KIVUInt32 depth = page.GetCurrentDepth() & 0xFFFF;
    object.SetDepth(KIVInt32(depth));
    const KIVMatrix matrix = ToFloatMatrix(placement);
    object.SetMatrix(&matrix);
    if (name.atom()) object.SetName(name);
    if (generator.manager) generator.manager->AddHyperlinkButton(object, highlight);
    page.SetCurrentDepth(depth + 1);
    generator.pageFrame.Show(object);
}

MadeButton MakeHyperlinkButton(ButtonGenerator& generator, const HyperlinkInfo& info) {
    MadeButton made;
    made.button = generator.animation.NewButton();
    made.button.BeginDefinition();
    const double margin = info.visible ? kBorderMargin : 0.0;
    const double left = info.bounds.left - margin;
    const double top = info.bounds.top - margin;
    TSMatrix managerMatrix;
    if (generator.manager) generator.manager->GetMatrix(managerMatrix);
    made.placement = ThenApply(
        ThenApply(ThenApply(TranslationMatrix(left, top), info.matrix),
                  TranslationMatrix(-generator.pageBounds.left, -generator.pageBounds.top)),
        managerMatrix);

    bool drawn = DrawHyperlinkState(generator, info, made.button, false);
    if (drawn && info.highlight == kOutlineHighlight) drawn = DrawHyperlinkState(generator, info, made.button, true);
    if (!drawn) ReportErrorToROVPort(CROVPort(generator.port), kVividoc_ExportFailureError);
    made.button.EndDefinition();
    return made;
}

bool DrawHyperlinkState(ButtonGenerator& generator, const HyperlinkInfo& info, const VantryButtonRef& button,
                        bool down) {
    const double margin = info.visible ? 2 * kBorderMargin : 0.0;
    const double w = info.bounds.right - info.bounds.left + margin;
    const double h = info.bounds.bottom - info.bounds.top + margin;
    const VantryMovieClipRef clip = generator.animation.NewMovieClip();
    if (!clip) return false;
    clip.BeginDefinition();
    const VantryFrameRef frame = clip.NewFrame();
    const VantryPortRef port(PixelSide(w), PixelSide(h), kStatePortKind, frame, frame,
                             generator.animation, kImagesThroughMovie);
    if (port) DrawState(CROVPort(port.get()), info, down, float(w), float(h));
    // A clip left open would stay half defined in the movie, drawn or not.
    clip.EndDefinition();
    if (!port) return false;
    if (down)
        button.SetDownMovie(clip);
    else
        button.SetUpMovie(clip);
    return true;
}

}  // namespace vividoc
