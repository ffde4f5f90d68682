/*
 * Converts the stored fields of a stroke into values: color, style, tint, weight and the
 * overprint, reverse and background flags. Cap and join style return null.
 */
#include "tsmodule/TS65Stroke.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/ColorOverprint.h"
#include "tsmodule/TS65Color.h"

#include <iterator>

namespace {

constexpr int32_t kPoints = 7;
constexpr double kWeightUnits = 1280.0;
constexpr uint32_t kNone = 0xFFFFFFFF;

int32_t strokeStyle(uint8_t code) {
    // The style code is the index into this table, so the order of entries matters: code 2 gives
    // 5. Codes of 8 and above fall back to 9, the same as code 0.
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
    // The result depends on the color as well as on the stroke's own overprint setting.
    const bool overprints =
        tsmodule::Overprints(fFields.color, fFields.overprint, tsmodule::kOverprintStrokes);
    return ValueUtil::CreateValueBool16(overprints ? 1 : 0);
}

Value* TS65Stroke::GetReverse() { return ValueUtil::CreateValueBool16(fFields.reverse != 0 ? 1 : 0); }

Value* TS65Stroke::GetStyle() { return ValueUtil::CreateValueStrokeStyleEnum(strokeStyle(fFields.style)); }

Value* TS65Stroke::GetTint() { return ValueUtil::CreateValuePercent(fFields.tint, 100); }

Value* TS65Stroke::GetTransparentBackground() {
    // The sense is inverted: a background field of 0 means transparent.
    return ValueUtil::CreateValueBool16(fFields.background == 0 ? 1 : 0);
}

Value* TS65Stroke::GetWeight() {
    // Weights count 1280ths of a point, so 640 gives 0.5.
    return ValueUtil::CreateValueLength(kPoints, fFields.weight / kWeightUnits);
}
