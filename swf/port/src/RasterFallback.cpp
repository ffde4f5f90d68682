// The raster fallback of Fill and EOFill: a paint the port cannot express in
// a movie (a shading, a pattern, anything under a soft mask) is rendered by
// the host into an image over the fill's bounds on the page, which then fills
// the same area as an image paint.
#include "RasterDrawing.h"
#include "SavedState.h"
#include "kivhandles/HostOperations.h"
#include "vantryport/SWFGraphicsPort.h"

#include <algorithm>
#include <cmath>

namespace vantry {
namespace {

using KIV_T_MT::CROVPaint;
using KIV_T_MT::CROVPath;
using Rows = kivclient::ROVPortRows;

}  // namespace

void SWFGraphicsPort::rasterFallback(const CROVPath& pagePath, const float bounds[4]) {
    // Nothing outside the page shows: the image covers the fill's bounds on it
    // only, so a path that reaches far off the page asks for no huge image.
    const KIVInt32 pixels[4] = {
        static_cast<KIVInt32>(std::floor(std::max(bounds[0], 0.0f))),
        static_cast<KIVInt32>(std::floor(std::max(bounds[1], 0.0f))),
        static_cast<KIVInt32>(std::ceil(std::min(bounds[2], float(width_)))),
        static_cast<KIVInt32>(std::ceil(std::min(bounds[3], float(height_)))),
    };
    if (pixels[0] >= pixels[2] || pixels[1] >= pixels[3]) return;
    const SWFGState& state = gstates_->current();
    const KIVMatrix toPage = Concatenated(state.userMatrix, state.baseMatrix);
    // The raster port's device space is the page: the path is drawn as it
    // stands and each paint reaches the page through its matrix and the state's.
    RasterCanvas canvas = NewRasterCanvas(pixels, true, true);
    const KIVMatrix colorMatrix = Concatenated(state.colorPaintMatrix, toPage);
    canvas.port.proc<Rows::SetColorServer>()(canvas.port.get(), state.colorPaint.get(), &colorMatrix,
                                             state.colorFlags);
    if (state.alphaPaint) {
        const KIVMatrix alphaMatrix = Concatenated(state.alphaPaintMatrix, toPage);
        canvas.port.proc<Rows::SetAlphaServer>()(canvas.port.get(), state.alphaPaint.get(), &alphaMatrix,
                                                 state.alphaFlags);
    }
    KIV_T_MT::Check(canvas.port.proc<Rows::FillPath>()(canvas.port.get(), pagePath.get()));
    CheckRasterPort(canvas.port);
    const KIVMatrix identity = kIdentityMatrix;
    const CROVPaint rendered(CROVPaint::adopt(KIV_T_MT::NewROVImagePaint(canvas.image, &identity, 0)));
    // The rendered image sits on the page at its own pixels: with every
    // matrix the identity, its bitmap fill maps pixel (x, y) to page (x, y).
    SavedState pushed(*this);
    gstates_->InitClip();
    gstates_->SetMatrices(kIdentityMatrix, kIdentityMatrix);
    gstates_->SetColorServer(rendered.get(), &identity, 0);
    gstates_->SetAlphaServer(nullptr, &identity, 0);
    NewPath();
    Rect(float(pixels[0]), float(pixels[1]), float(pixels[2]), float(pixels[3]));
    fill(false);
}

}  // namespace vantry
