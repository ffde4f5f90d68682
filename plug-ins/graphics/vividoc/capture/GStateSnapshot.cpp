/*
 * Holds a graphics state by value: the constructor asks another state for its settings once, after
 * which the getters answer from members and the setters change nothing but those. The stroke's
 * dash is the delicate part, since it is a raw pointer that has to point into this object's own
 * dash_ vector. Code that writes stroke_ as a whole therefore calls keepDash afterwards.
 */
#include "vividoc_capture/GStateSnapshot.h"

#include <algorithm>

namespace vividoc {

// Read in the order a writer of the state expects: paints, matrix, path, clip,
// alpha, blending, overprint, stroke.
GStateSnapshot::GStateSnapshot(VividocPort::GState& state) {
    float matrix[6];
    color_.paint = state.GetColorServer(&matrix, &color_.flags);
    std::copy(matrix, matrix + 6, color_.matrix.begin());
    alpha_.paint = state.GetAlphaServer(&matrix, &alpha_.flags);
    std::copy(matrix, matrix + 6, alpha_.matrix.begin());
    state.GetMatrix(&matrix);
    std::copy(matrix, matrix + 6, matrix_.begin());
    path_ = state.GetPath();
    clip_ = state.GetClip();
    alphaValue_ = state.GetAlpha(&alphaFlag_);
    blendingMode_ = state.GetBlendingMode();
    overPrint_ = state.GetOverPrint();
    state.GetStrokeParams(&stroke_, &strokeAdjust_);
    // Until here the dash points at an array lent by the other state; the copy ends that
    // dependence.
    keepDash(stroke_.dash, stroke_.dashCount);
}

// Written out because a memberwise copy would leave stroke_.dash pointing into the other
// snapshot's vector. A member added to the class has to be added to this list too.
GStateSnapshot::GStateSnapshot(const GStateSnapshot& other)
    : VividocPort::MutableGState(other),
      matrix_(other.matrix_),
      color_(other.color_),
      alpha_(other.alpha_),
      path_(other.path_),
      clip_(other.clip_),
      alphaValue_(other.alphaValue_),
      alphaFlag_(other.alphaFlag_),
      blendingMode_(other.blendingMode_),
      overPrint_(other.overPrint_),
      stroke_(other.stroke_),
      strokeAdjust_(other.strokeAdjust_) {
    keepDash(other.dash_.data(), other.stroke_.dashCount);
}

void GStateSnapshot::keepDash(const float* dash, KIVInt32 count) {
    // A null array or a count of zero or less means a solid line. The count becomes 0 first, so
    // the range below is empty and no element is read.
    if (dash == nullptr || count <= 0) count = 0;
    dash_.assign(dash, dash + count);
    stroke_.dashCount = count;
    // Taken after the assign, which may move the vector's storage.
    stroke_.dash = count ? dash_.data() : nullptr;
}

void GStateSnapshot::GetMatrix(float (*out)[6]) { std::copy(matrix_.begin(), matrix_.end(), *out); }

float GStateSnapshot::GetAlpha(bool* flag) {
    if (flag) *flag = alphaFlag_;
    return alphaValue_;
}

void GStateSnapshot::GetStrokeParams(StrokeParams* out, bool* strokeAdjust) {
    if (out) *out = stroke_;
    if (strokeAdjust) *strokeAdjust = strokeAdjust_;
}

void GStateSnapshot::SetMatrix(const float (*matrix)[6]) {
    if (matrix) std::copy(*matrix, *matrix + 6, matrix_.begin());
}

void GStateSnapshot::SetStrokeParams(const StrokeParams* params, bool strokeAdjust) {
    if (params == nullptr) return;
    // The caller's dash array may go the moment this returns.
    const std::vector<float> given(params->dash, params->dash + (params->dash ? std::max(params->dashCount, 0) : 0));
    // The copy also covers a caller that passes back what GetStrokeParams gave: that dash points
    // into dash_, and a vector cannot be assigned from its own elements.
    stroke_ = *params;
    keepDash(given.data(), static_cast<KIVInt32>(given.size()));
    strokeAdjust_ = strokeAdjust;
}

CROVPaint GStateSnapshot::PlacedPaint::get(float (*out)[6], KIVInt32* outFlags) const {
    if (out) std::copy(matrix.begin(), matrix.end(), *out);
    if (outFlags) *outFlags = flags;
    return paint;
}

// A null paint clears the stored one, whereas a null matrix leaves the former matrix in place. The
// flags are replaced either way.
void GStateSnapshot::PlacedPaint::set(const CROVPaint* given, const float (*givenMatrix)[6],
                                      KIVInt32 givenFlags) {
    paint = given ? *given : CROVPaint();
    if (givenMatrix) std::copy(*givenMatrix, *givenMatrix + 6, matrix.begin());
    flags = givenFlags;
}

}  // namespace vividoc
