/*
 * Builds and writes one placement of an object at a depth. The setters create the matrix or colour
 * transform on first use and raise the matching flag with it. Write sends the flags ahead of the
 * optional fields, which follow in a fixed order, so a field and its flag have to be set together.
 * The id counts as a reference when the character flag is set.
 */
#include "swf/PlaceObjectTag.h"

#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfTagCode.h"

#include <cmath>

namespace swf {

bool PlaceObjectTag::isPlaceObject3() const { return code == ToCode(SwfTagCode::PlaceObject3); }

SwfCXForm& PlaceObjectTag::ensureColorTransform() {
    if (!colorTransform) {
        colorTransform = ReportingOutOfMemory(this, [] { return std::make_unique<SwfCXForm>(); });
        flags |= kHasColorTransform;
    }
    return *colorTransform;
}

void PlaceObjectTag::SetColorAdd(int16_t red, int16_t green, int16_t blue, int16_t alpha) {
    ensureColorTransform().SetAdd(red, green, blue, alpha);
}

void PlaceObjectTag::SetColorMultiply(int16_t red, int16_t green, int16_t blue, int16_t alpha) {
    ensureColorTransform().SetMultiply(red, green, blue, alpha);
}

void PlaceObjectTag::EnsureMatrix() {
    if (!matrix) {
        matrix = ReportingOutOfMemory(this, [] { return std::make_unique<TagMatrix>(); });
        flags |= kHasMatrix;
    }
}

// Converts to whole twips by cutting toward zero: 1 unit gives 20, and 0.99 gives 19.8, hence 19.
// A zero or unfitting translation still leaves the placement with a matrix, because that is made
// before those checks. Once the clip depth flag is set the call does nothing.
void PlaceObjectTag::Translate(double x, double y) {
    if (flags & kHasClipDepth) return;
    EnsureMatrix();
    if (x == 0 && y == 0) return;
    const double tx = std::trunc(x * kTwipsPerUnit);
    const double ty = std::trunc(y * kTwipsPerUnit);
    if (!TagMatrix::FitsTranslation(tx) || !TagMatrix::FitsTranslation(ty)) return;
    matrix->SetTranslation(static_cast<int32_t>(tx), static_cast<int32_t>(ty));
}

void PlaceObjectTag::Rotate(double angle) {
    EnsureMatrix();
    if (angle != 0 && std::isfinite(angle)) matrix->SetRotation(angle);
}

void PlaceObjectTag::Scale(float x, float y) {
    EnsureMatrix();
    if ((x == 1 && y == 1) || !TagMatrix::FitsFixed(x) || !TagMatrix::FitsFixed(y)) return;
    matrix->SetScale(x, y);
}

// A matrix that does not fit is dropped whole, leaving whatever matrix the tag already had or a
// newly made one.
void PlaceObjectTag::SetMatrix(const TagMatrix::Matrix3& m) {
    EnsureMatrix();
    if (TagMatrix::Fits(m)) matrix->SetMatrix(m);
}

void PlaceObjectTag::Write(SwfBitWriter& writer) {
    writer.WriteByte(flags);
    if (isPlaceObject3()) writer.WriteByte(flags2);
    writer.WriteU16(depth);
    if (flags & kHasCharacter) writer.WriteU16(characterId);
    if ((flags & kHasMatrix) && matrix) matrix->Write(writer);
    if ((flags & kHasColorTransform) && colorTransform) colorTransform->Write(writer);
    if (flags & kHasRatio) writer.WriteU16(ratio);
    if (flags & kHasName) name.Write(writer);
    if (flags & kHasClipDepth) writer.WriteU16(clipDepth);
    if (isPlaceObject3()) {
        if (flags2 & kHasBlendMode) writer.WriteByte(blendMode);
        writer.WriteByte(0);
    }
}

void PlaceObjectTag::AddReferencedIds(std::vector<uint16_t>& ids) const {
    if (flags & kHasCharacter) ids.push_back(characterId);
}

}  // namespace swf
