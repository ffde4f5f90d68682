// Stroke: the current path drawn with the line state, either natively as a
// SWF line style, or as the host's outline of the stroke filled like any path.
#include "SharpestCorner.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfClippingShape.h"
#include "swf/SwfFrame.h"
#include "swf/SwfLineStyle.h"
#include "swf/SwfObject.h"
#include "swf/SwfShape2.h"
#include "vantryport/SWFGraphicsPort.h"

#include <algorithm>
#include <cmath>

namespace vantry {
namespace {

using KIV_T_MT::CROVPath;

constexpr KIVInt32 kConstantPaint = 0;
constexpr KIVInt32 kRound = 1;
constexpr KIVInt32 kMiterJoin = 0;
constexpr float kBoundsStart = 32767;
constexpr float kThinnestOutline = 0.1f;
constexpr float kLargestMiterLimit = 255;
// Players that take extended line styles, except the special versions.
constexpr KIVInt32 kFirstExtendedVersion = 8;
constexpr KIVInt32 kSpecialVersions[] = {100, 102, 103};

enum InPathAnswer : KIVInt32 { kOutside = 0, kInside = 1 };

float component(float value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

bool takesExtendedLines(KIVInt32 version) {
    return version >= kFirstExtendedVersion &&
           std::find(std::begin(kSpecialVersions), std::end(kSpecialVersions), version) ==
               std::end(kSpecialVersions);
}

// A miter join spans 1 / sin(θ / 2) line widths at a corner of angle θ; a
// limit that is not a number holds nothing.
bool miterWithinLimit(double sharpest, float limit) { return 1 / std::sin(sharpest / 2) <= limit; }

// Host cap and join codes as SWF codes.
int32_t swfCap(KIVInt32 cap) {
    return cap == 1 ? swf::SwfLineStyle::RoundCap : cap == 2 ? swf::SwfLineStyle::SquareCap : swf::SwfLineStyle::NoCap;
}
int32_t swfJoin(KIVInt32 join) {
    return join == 1 ? swf::SwfLineStyle::RoundJoin
                     : join == 2 ? swf::SwfLineStyle::BevelJoin : swf::SwfLineStyle::MiterJoin;
}

swf::TagMatrix::Matrix3 matrix3(const KIVMatrix& m) { return {m.a, m.b, 0, m.c, m.d, 0, m.tx, m.ty, 1}; }

void emptyBounds(float box[4]) {
    box[0] = box[1] = kBoundsStart;
    box[2] = box[3] = -kBoundsStart;
}

// Ends the definition even when filling it failed: a shape left open would
// keep the whole movie from being written.
template <typename Fill>
void defineShape(swf::SwfShape& shape, Fill fill) {
    shape.BeginDefinition();
    try {
        fill();
    } catch (...) {
        shape.EndDefinition();
        throw;
    }
    shape.EndDefinition();
}

}  // namespace

void SWFGraphicsPort::Stroke() {
    if (IsPortHalted()) return;
    if (CompositeDispatch(PaintKind::Stroke)) return;
    const SWFGState& state = gstates_->current();
    const CROVPath path = gstates_->GetHostPath(false);
    float bounds[4];
    emptyBounds(bounds);
    path.GetBoundingBox(nullptr, bounds);

    bool native = true;
    if (state.lineJoin == kMiterJoin) {
        const CROVPath::Data data = path.GetPathData();
        native = miterWithinLimit(SharpestCorner(data.count, data.points, data.ops), state.miterLimit);
    }
    const bool roundOnly = state.lineCap == kRound && state.lineJoin == kRound;
    native = native && state.colorPaint && state.colorPaint.GetType() == kConstantPaint &&
             !state.zeroLengthAfterMoveTo && state.dashCount == 0 &&
             (roundOnly || takesExtendedLines(swfVersion_)) &&
             (!gstates_->HasCurves() || state.lineCap == kRound) && IsNearlyIdentity(state.baseMatrix);
    if (native)
        nativeStroke(path, bounds);
    else
        outlineStroke();
}

void SWFGraphicsPort::nativeStroke(const CROVPath& path, const float bounds[4]) {
    const SWFGState& state = gstates_->current();
    const KIVMatrix& user = state.userMatrix;
    const float width = state.lineWidth * std::sqrt(user.a * user.a + user.b * user.b);
    if (state.clip) {
        bool layer = !state.noCurveToV;
        if (!layer) {
            CROVPath clip = state.clip;
            if (!IsIdentity(state.baseMatrix)) {
                const KIVMatrix inverseBase = Inverted(state.baseMatrix);
                clip = clip.Transform(&inverseBase);
            }
            const KIVInt32 grown[4] = {
                static_cast<KIVInt32>(std::floor(bounds[0] - 2 * width)),
                static_cast<KIVInt32>(std::floor(bounds[1] - 2 * width)),
                static_cast<KIVInt32>(std::ceil(bounds[2] + 2 * width)),
                static_cast<KIVInt32>(std::ceil(bounds[3] + 2 * width)),
            };
            if (grown[0] == 0 && grown[1] == 0 && grown[2] == 0 && grown[3] == 0) {
                layer = true;
            } else {
                const KIVInt32 answer = clip.InPath(grown, nullptr);
                if (answer == kOutside) return;
                layer = answer != kInside;
            }
        }
        if (layer) placeClipLayer(state.clip, state.baseMatrix);
    }

    const bool plain = state.lineCap == kRound && state.lineJoin == kRound;
    swf::SwfShape* shape = nullptr;
    if (plain)
        shape = defineInMovie_ ? movie_->NewShape() : frame_->NewShape();
    else
        shape = defineInMovie_ ? static_cast<swf::SwfShape*>(movie_->NewShape2()) : frame_->NewShape2();
    const swf::SwfLineStyle style = lineStyle(width);
    defineShape(*shape, [&] {
        shape->SetLineStyle(&style);
        AddPathToShape(*shape, path, nullptr, true);
        if (!plain) {
            ROVStrokeParams params{};
            params.width = width;
            params.cap = state.lineCap;
            params.join = state.lineJoin;
            params.miterLimit = state.miterLimit;
            float edges[4];
            emptyBounds(edges);
            path.Stroke(params).GetBoundingBox(nullptr, edges);
            static_cast<swf::SwfShape2*>(shape)->SetEdgeBounds(edges[0], edges[1], edges[2], edges[3]);
        }
    });
    swf::SwfObject* placed = shape->NewObject();
    placed->SetDepth(GetCurrentDepth());
    SetCurrentDepth(static_cast<uint16_t>(GetCurrentDepth() + 1));
    placed->SetMatrix(matrix3(state.baseMatrix));
    frame_->ShowObject(*placed, static_cast<uint8_t>(blendMode_), false);
    NewPath();
}

// The constant colour as it stands: the state's constant alpha does not apply to lines.
swf::SwfLineStyle SWFGraphicsPort::lineStyle(float width) const {
    const SWFGState& state = gstates_->current();
    float values[16] = {};
    state.colorPaint.GetConstantValues(values);
    const bool withAlpha = state.colorPaint.GetColorSpace().HasAlpha();
    const float* rgb = withAlpha ? values + 1 : values;
    swf::SwfLineStyle style;
    style.red = component(rgb[0]);
    style.green = component(rgb[1]);
    style.blue = component(rgb[2]);
    style.alpha = withAlpha ? component(values[0]) : 1.0f;
    style.width = width;
    style.cap = swfCap(state.lineCap);
    style.join = swfJoin(state.lineJoin);
    style.miterLimit = std::min(state.miterLimit, kLargestMiterLimit);
    return style;
}

// A clipping layer of the clip path masking the next depth.
void SWFGraphicsPort::placeClipLayer(const CROVPath& clip, const KIVMatrix& base) {
    swf::SwfClippingShape* shape = defineInMovie_ ? movie_->NewClippingShape() : frame_->NewClippingShape();
    defineShape(*shape, [&] { AddClosedPathToShape(*shape, clip, nullptr); });
    swf::SwfClippingObject* layer = shape->NewClippingObject();
    layer->SetDepth(GetCurrentDepth());
    layer->clipDepth = GetCurrentDepth() + 1;
    layer->SetMatrix(matrix3(base));
    frame_->PlaceClippingObject(*layer);
    SetCurrentDepth(static_cast<uint16_t>(GetCurrentDepth() + 1));
}

// The whole line state; lines thinner than the thinnest outline (or not a
// number) are drawn at its width.
ROVStrokeParams SWFGraphicsPort::outlineParams() const {
    const SWFGState& state = gstates_->current();
    ROVStrokeParams params{};
    params.width = state.lineWidth >= kThinnestOutline ? state.lineWidth : kThinnestOutline;
    params.cap = state.lineCap;
    params.join = state.lineJoin;
    params.miterLimit = state.miterLimit;
    params.dashCount = state.dashCount;
    params.dash = static_cast<const float*>(state.dash.data());
    params.dashPhase = state.dashPhase;
    return params;
}

// The host's outline of the stroke, taken in user space and filled with the current paints.
void SWFGraphicsPort::outlineStroke() {
    GStateStrokePath();
    Fill();
    NewPath();
}

}  // namespace vantry
