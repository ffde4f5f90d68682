/*
 * Reads a graphics state for the shape writers and opens the elements that surround a shape's
 * path. The paint queries fetch the paint through PaintOf, handle a missing paint themselves, and
 * pass host errors to CheckHost, which raises them. None of them changes the caller's state.
 */
#include "YRFPaintState.h"

#include "YRFPathQueries.h"

#include "kiv/kiv_rov.h"
#include "vividoc/HostObjects.h"
#include "vividoc_textruns/TextRunPacking.h"

#include <memory>

namespace vividoc {

using PaintRows = kivclient::ROVPaintRows;

namespace {

// Asks for the paint under an identity matrix; callers that need the state's own matrix get it
// from MatrixOf and combine the two.
CROVPaint PaintOf(VividocPort::GState* gs) {
    float identity[6] = {1, 0, 0, 1, 0, 0};
    return gs->GetColorServer(&identity, nullptr);
}

}  // namespace

KIVInt32 PaintType(VividocPort::GState* gs) {
    const CROVPaint paint = PaintOf(gs);
    // No paint gives -1, which cannot be mistaken for kConstantPaint, 0.
    if (paint.empty()) return -1;
    KIVInt32 type = -1;
    CheckHost(paint.proc<PaintRows::GetType>()(paint.get(), &type));
    return type;
}

bool HasMask(VividocPort::GState* gs) {
    float identity[6] = {1, 0, 0, 1, 0, 0};
    return !gs->GetAlphaServer(&identity, nullptr).empty();
}

KIVMatrix MatrixOf(VividocPort::GState* gs) {
    float m[6] = {1, 0, 0, 1, 0, 0};
    gs->GetMatrix(&m);
    return KIVMatrix{m[0], m[1], m[2], m[3], m[4], m[5]};
}

// The effective alpha of a copy at alpha 1.
double PaintAlpha(VividocPort::GState* gs) {
    // The alpha is changed on a clone, because the caller goes on drawing with its own state; the
    // clone is deleted on return.
    std::unique_ptr<VividocPort::GState> copy(gs->Clone());
    auto* state = dynamic_cast<VividocPort::MutableGState*>(copy.get());
    if (!state) return GetEffectiveAlpha(gs) / gs->GetAlpha(nullptr);
    state->SetAlpha(1.0f, false);
    return GetEffectiveAlpha(state);
}

bool PaintHasSpotComponents(VividocPort::GState* gs) {
    const CROVPaint paint = PaintOf(gs);
    if (paint.empty()) return false;
    KIVContainer space = nullptr;
    CheckHost(paint.proc<PaintRows::GetColorSpace>()(paint.get(), &space));
    const CROVColorSpace colorSpace(space);
    if (colorSpace.empty()) return false;
    KIVInt32 spots = 0;
    CheckHost(colorSpace.proc<kivclient::ROVColorSpaceRows::NumSpotComponents>()(colorSpace.get(), &spots));
    return spots != 0;
}

ImagePaint ImagePaintOf(VividocPort::GState* gs) {
    const CROVPaint paint = PaintOf(gs);
    ImagePaint found;
    // Without a paint the result keeps its defaults: an empty image and the identity matrix.
    if (paint.empty()) return found;
    KIVContainer image = nullptr;
    KIVInt32 flags = 0;
    CheckHost(paint.proc<PaintRows::GetImageParameters>()(paint.get(), &image, &found.matrix, &flags));
    // The paint lends its image.
    found.image = CROVImage(image);
    return found;
}

std::array<KIVInt32, 4> ImageBoundsOf(const CROVImage& image) {
    // Starts as zeros, so an empty image has zero width and height.
    std::array<KIVInt32, 4> bounds{};
    if (!image.empty())
        CheckHost(image.proc<kivclient::ROVImageRows::GetBounds>()(image.get(), bounds.data()));
    return bounds;
}

// Members are constructed in the order the class declares them and destroyed in reverse. That
// order nests the elements, so reordering the members would change the XML.
ShapePathElements::ShapePathElements(XMLContext& context, const TSString& data)
    : shape_(context, L"DOMShape", shapeAttributes()),
      paths_(context, L"paths"),
      path_(context, L"Path", dataAttributes(data)) {}

// Static, because it runs while the members are still being constructed.
XMLAttributeList ShapePathElements::shapeAttributes() {
    XMLAttributeList shape;
    AddBoolAttribute(shape, L"isDrawingObject", true);
    return shape;
}

XMLAttributeList ShapePathElements::dataAttributes(const TSString& data) {
    XMLAttributeList attributes;
    AddStringAttribute(attributes, L"data", data);
    return attributes;
}

}  // namespace vividoc
