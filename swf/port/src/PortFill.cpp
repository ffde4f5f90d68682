// Fill and EOFill: the current path, carried to the page and cut by the clip,
// becomes a shape placed at the port's current depth.
#include "ClipShortcut.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFrame.h"
#include "swf/SwfObject.h"
#include "swf/SwfShape.h"
#include "vantryport/InjectedFailures.h"
#include "vantryport/SWFGraphicsPort.h"

#include <algorithm>
#include <cmath>

namespace vantry {
namespace {

using KIV_T_MT::CROVPath;

constexpr KIVInt32 kConstantPaint = 0;
constexpr KIVInt32 kImagePaint = 1;
constexpr float kBoundsStart = 65535;

// A colour component the fill can hold: NaN as 0, the rest within 0 and 1.
float component(float value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void SWFGraphicsPort::fill(bool evenOdd) {
    if (IsPortHalted()) return;
    CountInjectableCall(InjectedCall::PortFill);
    // A composite or spot paint is painted in full by the dispatch, which also starts the new
    // path.
    if (CompositeDispatch(evenOdd ? PaintKind::EOFill : PaintKind::Fill)) return;
    const SWFGState& state = gstates_->current();
    CROVPath path = gstates_->GetHostPath(evenOdd);
    // The path must be on the page before it meets the clip below.
    if (!IsNearlyIdentity(state.baseMatrix)) path = path.Transform(&state.baseMatrix);
    if (state.clip) {
        // When the cut would leave the path as it is, the intersection is skipped and the path
        // itself is used.
        const bool held = CutLeavesPath(state.clip.GetPathData(), path.GetPathData(), false);
        const CROVPath cut = held ? path : path.Intersect(state.clip);
        if (cut.GetPathData().count == 0) return;
        path = cut.Optimize();
    }
    // The box starts inside out, so one that was never filled in fails the test below, as 65535 is
    // not below -65535. The test is negated so that a NaN bound fails too; either way the whole
    // page is used.
    float bounds[4] = {kBoundsStart, kBoundsStart, -kBoundsStart, -kBoundsStart};
    path.GetBoundingBox(nullptr, bounds);
    if (!(bounds[0] <= bounds[2] && bounds[1] <= bounds[3])) {
        bounds[0] = bounds[1] = 0;
        bounds[2] = static_cast<float>(width_);
        bounds[3] = static_cast<float>(height_);
    }
    if (!state.colorPaint) return;
    const KIVInt32 type = state.colorPaint.GetType();
    // A stencil is a constant colour seen through a one-bit image. The order of the tests matters:
    // image parameters are asked for only once the alpha paint is known to be an image.
    const bool stencil = type == kConstantPaint && state.alphaPaint &&
                         state.alphaPaint.GetType() == kImagePaint &&
                         state.alphaPaint.GetImageParameters().image.GetBitsPerPixel() == 1;
    // Any other alpha paint, and any colour paint that is neither constant nor image, goes to the
    // raster fallback. A constant colour under an 8-bit image mask lands there, as does a pattern.
    // What remains is a plain constant for solidFill, or an image or stencil for bitmapFill.
    if (!stencil && (state.alphaPaint || (type != kConstantPaint && type != kImagePaint))) {
        rasterFallback(path, bounds);
    } else if (type == kConstantPaint && !stencil) {
        solidFill(path, bounds);
    } else if (!bitmapFill(path, bounds, evenOdd, stencil)) {
        return;
    }
    NewPath();
}

void SWFGraphicsPort::solidFill(const CROVPath& pagePath, const float bounds[4]) {
    const SWFGState& state = gstates_->current();
    float values[16] = {};
    state.colorPaint.GetConstantValues(values);
    const bool withAlpha = state.colorPaint.GetColorSpace().HasAlpha();
    // In a colour space with alpha the alpha comes first, so the colour starts at values[1] and
    // values[0] replaces the alpha of the state.
    const float* rgb = withAlpha ? values + 1 : values;
    const swf::SwfSolidFill color(component(rgb[0]), component(rgb[1]), component(rgb[2]),
                                  component(withAlpha ? values[0] : state.alpha));
    swf::SwfObject* placed = newFilledShape(pagePath, bounds, color, *frame_);
    frame_->ShowObject(*placed, static_cast<uint8_t>(blendMode_), false);
}

// Defines a shape from a path already on the page and returns its placement object, not yet shown;
// the caller shows it on a frame.
swf::SwfObject* SWFGraphicsPort::newFilledShape(const CROVPath& pagePath, const float bounds[4],
                                                const swf::SwfFillStyle& style, swf::SwfFrame& owner) {
    swf::SwfShape* shape = defineInMovie_ ? movie_->NewShape() : owner.NewShape();
    shape->BeginDefinition();
    // A shape left open would keep the whole movie from being written.
    try {
        shape->SetFillStyle(style);
        AddPathToShape(*shape, pagePath, nullptr, false);
        // Rounded outwards so that the box still covers the path: 10.2 to 20.7 becomes 10 to 21.
        shape->SetBounds(std::floor(bounds[0]), std::floor(bounds[1]), std::ceil(bounds[2]),
                         std::ceil(bounds[3]));
    } catch (...) {
        shape->EndDefinition();
        throw;
    }
    shape->EndDefinition();
    swf::SwfObject* placed = shape->NewObject();
    // Each shape uses up one depth: at depth 5 this object gets 5 and the next one 6, which puts
    // later shapes above earlier ones.
    placed->SetDepth(GetCurrentDepth());
    SetCurrentDepth(static_cast<uint16_t>(GetCurrentDepth() + 1));
    return placed;
}

}  // namespace vantry
