#pragma once

#include "swf/TagMatrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace swf {

class SwfCharacter;

// One instance of a character on the display list. Between the frame operations that place,
// update or remove it, it only collects changes.
class SwfObject {
public:
    // State flags.
    static constexpr uint32_t kPlaceWithCharacter = 1;  // new or removed
    static constexpr uint32_t kOnDisplayList = 8;
    static constexpr uint32_t kChanged = 16;  // since the last placement

    explicit SwfObject(SwfCharacter* character) : character(character) {}
    virtual ~SwfObject() = default;
    SwfObject(const SwfObject&) = delete;
    SwfObject& operator=(const SwfObject&) = delete;

    // Drawing units. A translation that leaves the object where it was clears hasTranslation.
    void Translate(double dx, double dy);
    // Radians, summed.
    void Rotate(double angle);
    void Skew(double a, double b);
    void Scale(double a, double b);
    void SetDepth(int32_t newDepth);
    // Row vectors, the translation in the third row in drawing units; it replaces scale,
    // rotation and translation.
    void SetMatrix(const TagMatrix::Matrix3& m);
    void SetName(std::string_view text);
    // Components from 0 to 1; placements carry them as multipliers of 256.
    void SetColorMultiplier(float red, float green, float blue, float alpha);

    SwfCharacter* character;
    int32_t depth = 0;
    int32_t ratio = 0;
    uint32_t stateFlags = 0;
    std::unique_ptr<TagMatrix::Matrix3> explicitMatrix;  // translation in twips
    bool hasScale = false;
    bool hasTranslation = false;
    bool hasRotation = false;
    bool hasSkew = false;
    double scaleX = 1, scaleY = 1;
    double translateX = 0, translateY = 0;
    double rotation = 0;
    double skewA = 0, skewB = 0;
    float colorMultiplier[4] = {1, 1, 1, 1};  // red, green, blue, alpha
    bool hasColorMultiplier = false;
    std::string name;
    bool nameSent = false;
};

// A shape instance that masks the depths above its own up to the clip depth.
class SwfClippingObject : public SwfObject {
public:
    using SwfObject::SwfObject;

    int32_t clipDepth = 0;
};

}  // namespace swf
