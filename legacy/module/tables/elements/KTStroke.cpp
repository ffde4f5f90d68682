/*
 * Answers a stroke's weight in points, its colour reference and a style that is solid for every
 * stroke.
 */
#include "kttables/KTStroke.h"

#include "kttables/KTLengths.h"
#include "marvosa/ValueUtil.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kColorType = 27;
constexpr int32_t kPoints = 7;
constexpr int32_t kSolidStyle = 9;

}  // namespace

Value* KTStroke::GetColorRef() {
    // The marker for no colour must not become a reference.
    if (fColor == kNone) return nullptr;
    return ValueUtil::CreateValueMVID(fColor, kColorType);
}

Value* KTStroke::GetStyle() { return ValueUtil::CreateValueStrokeStyleEnum(kSolidStyle); }

Value* KTStroke::GetWeight() {
    return ValueUtil::CreateValueLength(kPoints, kttables::points(fRecord.weight()));
}
