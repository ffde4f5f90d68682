#pragma once

#include "swf/SwfCXForm.h"
#include "swf/SwfString.h"
#include "swf/SwfTag.h"
#include "swf/TagMatrix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// PlaceObject2 and PlaceObject3 (the blend-mode byte and a trailing zero byte); PlaceObject
// writes the PlaceObject2 layout too. The setters make the matrix or colour transform they need
// and raise its flag.
class PlaceObjectTag : public SwfControlTag {
public:
    static constexpr uint8_t kHasClipActions = 0x80;
    static constexpr uint8_t kHasClipDepth = 0x40;
    static constexpr uint8_t kHasName = 0x20;
    static constexpr uint8_t kHasRatio = 0x10;
    static constexpr uint8_t kHasColorTransform = 0x08;
    static constexpr uint8_t kHasMatrix = 0x04;
    static constexpr uint8_t kHasCharacter = 0x02;
    static constexpr uint8_t kMove = 0x01;
    static constexpr uint8_t kHasBlendMode = 0x02;  // in flags2

    void SetColorAdd(int16_t red, int16_t green, int16_t blue, int16_t alpha);
    void SetColorMultiply(int16_t red, int16_t green, int16_t blue, int16_t alpha);
    // Drawing units, truncated to whole twips. Does nothing at all on a clipping placement. Values
    // that are not finite or beyond what a matrix field holds leave the matrix as it was (the
    // matrix itself is still made).
    void Translate(double x, double y);
    void Rotate(double angle);
    void Scale(float x, float y);
    void EnsureMatrix();
    void SetMatrix(const TagMatrix::Matrix3& m);
    void Write(SwfBitWriter& writer) override;
    void AddReferencedIds(std::vector<uint16_t>& ids) const override;

    uint8_t flags = 0;
    uint8_t flags2 = 0;
    uint16_t depth = 0;
    std::unique_ptr<TagMatrix> matrix;
    std::unique_ptr<SwfCXForm> colorTransform;
    uint16_t ratio = 0;
    uint16_t clipDepth = 0;
    SwfString name;
    uint8_t blendMode = 0;

private:
    SwfCXForm& ensureColorTransform();
    bool isPlaceObject3() const;
};

}  // namespace swf
