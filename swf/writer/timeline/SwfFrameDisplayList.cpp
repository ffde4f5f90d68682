// The display-list operations of a frame: placements built from objects, updates and removals.
#include "FieldValue.h"
#include "swf/NewSwfTag.h"
#include "swf/PlaceObjectTag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/SwfButton.h"
#include "swf/SwfFrame.h"
#include "swf/SwfFrameSequence.h"
#include "swf/SwfMovieClip.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// Colour transform terms state their width in 4 bits: at most 15, sign included.
constexpr double kLargestTerm = (1 << 14) - 1;

// A multiplier of 256 rounded half away from zero, kept within what the transform holds.
int16_t multiplierTerm(float component) {
    const double term = std::round(static_cast<double>(component) * 256.0);
    // NaN has to be caught before the clamp, which would let it through to a cast with no defined
    // result. 256 stands for a factor of 1, so the colour stays as it is. Otherwise 0.5 gives 128,
    // while 100 gives 25600 and is held at 16383.
    if (std::isnan(term)) return 256;
    return static_cast<int16_t>(std::clamp(term, -kLargestTerm, kLargestTerm));
}

// Characters with a timeline or states of their own go on playing when shown again at their depth.
bool hasTimeline(const SwfCharacter* character) {
    return dynamic_cast<const SwfMovieClip*>(character) || dynamic_cast<const SwfButton*>(character);
}

// Depths are 16-bit fields: a larger one cut to 16 bits would land on another object's depth.
uint16_t depthField(int32_t depth, const void* source) {
    return static_cast<uint16_t>(CheckedUnsigned(depth, 16, "A depth needs more than 16 bits.", source));
}

}  // namespace

// Builds the part shared by showing, updating and clipping; callers add the character, move and
// clip fields. The depth is checked first, so a bad one throws before the frame or the object
// changes.
std::unique_ptr<PlaceObjectTag> SwfFrame::placementOf(const SwfObject& object, SwfTagCode code,
                                                      int32_t ratio) {
    const uint16_t depth = depthField(object.depth, this);
    auto tag = NewSwfTagAs<PlaceObjectTag>(code);
    tag->depth = depth;
    // A ratio whose low 16 bits are 0 is left out, flag included.
    if (const auto lowRatio = static_cast<uint16_t>(ratio)) {
        tag->flags |= PlaceObjectTag::kHasRatio;
        tag->ratio = lowRatio;
    }
    if (object.hasColorMultiplier) {
        const float* m = object.colorMultiplier;
        tag->SetColorMultiply(multiplierTerm(m[0]), multiplierTerm(m[1]), multiplierTerm(m[2]),
                              multiplierTerm(m[3]));
    }
    // An explicit matrix takes the place of the separate scale, rotation and translation, which
    // are then not looked at.
    if (object.explicitMatrix) {
        tag->SetMatrix(*object.explicitMatrix);
    } else {
        if (object.hasScale) tag->Scale(static_cast<float>(object.scaleX), static_cast<float>(object.scaleY));
        if (object.hasSkew) tag->EnsureMatrix();
        if (object.hasRotation) tag->Rotate(object.rotation);
        if (object.hasTranslation) tag->Translate(object.translateX, object.translateY);
    }
    if (!object.name.empty() && !object.nameSent) {
        tag->flags |= PlaceObjectTag::kHasName;
        ReportingOutOfMemory(tag.get(), [&] { tag->name = object.name; });
    }
    return tag;
}

// The name flag is read before the tag is moved away. The object is marked after the append, so if
// that throws, the name is still sent with a later placement.
void SwfFrame::appendPlacement(SwfObject& object, std::unique_ptr<PlaceObjectTag> tag) {
    const bool carriesName = (tag->flags & PlaceObjectTag::kHasName) != 0;
    AppendTag(std::move(tag));
    if (carriesName) object.nameSent = true;
}

void SwfFrame::ShowObject(SwfObject& object, uint8_t blendMode, bool replace) {
    // The earlier frame is chosen from the sequence's end, not from this frame, so with replace
    // set this should be the newest frame.
    const PlaceObjectTag* previous = replace && sequence_->FrameBeforeLast()
                                         ? sequence_->FrameBeforeLast()->FirstPlacementAt(object.depth)
                                         : nullptr;
    // A clip or button found at the depth is placed without the move flag and with the earlier
    // ratio plus one, so 0 becomes 1. Another kind of character gets the move flag together with
    // its id, which swaps the character at that depth.
    const bool goesOn = previous && hasTimeline(object.character);
    const bool replaces = previous && !goesOn;
    const int32_t ratio = goesOn ? previous->ratio + 1 : object.ratio;
    auto tag = placementOf(object, blendMode ? SwfTagCode::PlaceObject3 : SwfTagCode::PlaceObject2, ratio);
    if (blendMode) {
        tag->flags2 |= PlaceObjectTag::kHasBlendMode;
        tag->blendMode = blendMode;
    }
    if (replaces) tag->flags |= PlaceObjectTag::kMove;
    tag->flags |= PlaceObjectTag::kHasCharacter;
    tag->characterId = object.character->characterId;
    appendPlacement(object, std::move(tag));
    // Kept so that a later UpdateObject sends the same ratio.
    object.ratio = ratio;
    object.stateFlags |= SwfObject::kOnDisplayList;
    object.stateFlags &= ~(SwfObject::kPlaceWithCharacter | SwfObject::kChanged);
}

// Sends the move flag without a character id, which changes what already stands at the depth.
// AppendTag indexes this tag too, so ShowObject can find it as an earlier placement.
void SwfFrame::UpdateObject(SwfObject& object) {
    auto tag = placementOf(object, SwfTagCode::PlaceObject2, object.ratio);
    tag->flags |= PlaceObjectTag::kMove;
    appendPlacement(object, std::move(tag));
    object.stateFlags &= ~SwfObject::kChanged;
}

void SwfFrame::PlaceClippingObject(SwfClippingObject& object) {
    const uint16_t clipDepth = depthField(object.clipDepth, this);
    auto tag = placementOf(object, SwfTagCode::PlaceObject2, object.ratio);
    // The clip depth flag goes on after placementOf, because Translate returns at once when it is
    // set and the object's translation would be lost.
    tag->flags |= PlaceObjectTag::kHasClipDepth | PlaceObjectTag::kHasCharacter;
    tag->clipDepth = clipDepth;
    tag->characterId = object.character->characterId;
    appendPlacement(object, std::move(tag));
    object.stateFlags |= SwfObject::kOnDisplayList;
    object.stateFlags &= ~(SwfObject::kPlaceWithCharacter | SwfObject::kChanged);
}

// Marks the object as needing its character again when next shown. nameSent is left alone, so an
// object shown again after removal does not repeat its name.
void SwfFrame::RemoveObject(SwfObject& object) {
    const uint16_t depth = depthField(object.depth, this);
    auto tag = NewSwfTagAs<RemoveObjectTag>(SwfTagCode::RemoveObject);
    tag->characterId = object.character->characterId;
    tag->depth = depth;
    AppendTag(std::move(tag));
    object.stateFlags |= SwfObject::kPlaceWithCharacter;
    object.stateFlags &= ~SwfObject::kOnDisplayList;
}

}  // namespace swf
