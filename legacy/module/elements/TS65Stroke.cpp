#include "tsmodule/TS65Stroke.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/SupportUse.h"
#include "tsmodule/TS65Color.h"
#include "tsmodule/TS65Support.h"

#include <iterator>

namespace {

// The publication's overprint switches: strokes in the colours the colour
// list keyed overprint when this bit is set.
constexpr uint32_t kOverprintSwitches = 2306;
constexpr uint8_t kOverprintStrokes = 0x08;
constexpr int32_t kPoints = 7;
constexpr double kWeightUnits = 1280.0;
constexpr uint32_t kNone = 0xFFFFFFFF;

int32_t strokeStyle(uint8_t code) {
    constexpr int32_t kStyles[] = {9, 3, 5, 4, 6, 14, 13, 2};
    return code < std::size(kStyles) ? kStyles[code] : 9;
}

}  // namespace

Value* TS65Stroke::GetCapStyle() { return nullptr; }

Value* TS65Stroke::GetColorRef() {
    if (fFields.color == kNone) return nullptr;
    return ValueUtil::CreateValueMVID(fFields.color, TS65Color::kElementType);
}

Value* TS65Stroke::GetJoinStyle() { return nullptr; }

Value* TS65Stroke::GetOverprint() {
    tsmodule::SupportUse support;
    const bool keyed = (support->GetPublicationRecord()[kOverprintSwitches] & kOverprintStrokes) != 0 &&
                       support->HasColorKey(fFields.color) != 0;
    return ValueUtil::CreateValueBool16(keyed || fFields.overprint != 0 ? 1 : 0);
}

Value* TS65Stroke::GetReverse() { return ValueUtil::CreateValueBool16(fFields.reverse != 0 ? 1 : 0); }

Value* TS65Stroke::GetStyle() { return ValueUtil::CreateValueStrokeStyleEnum(strokeStyle(fFields.style)); }

Value* TS65Stroke::GetTint() { return ValueUtil::CreateValuePercent(fFields.tint, 100); }

Value* TS65Stroke::GetTransparentBackground() {
    return ValueUtil::CreateValueBool16(fFields.background == 0 ? 1 : 0);
}

Value* TS65Stroke::GetWeight() {
    return ValueUtil::CreateValueLength(kPoints, fFields.weight / kWeightUnits);
}
