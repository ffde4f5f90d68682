/*
 * Answers a run's mark, its range and its formatting from the fields held in fFields, needing no
 * outside lookup.
 */
#include "tsmodule/TS65KentenRun.h"

#include "marvosa/ValueUtil.h"

namespace {
// A unit code for CreateValueLength, not a factor.
constexpr int32_t kPoints = 7;
}  // namespace

Value* TS65KentenRun::GetKentenCharacter() {
    return ValueUtil::CreateValueInteger16(static_cast<int16_t>(fFields.mark));
}
Value* TS65KentenRun::GetEndIndex() {
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fFields.end));
}
Value* TS65KentenRun::GetStartIndex() {
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fFields.start));
}
Value* TS65KentenRun::GetSize() {
    // The size is already in points and only changes type.
    return ValueUtil::CreateValueLength(kPoints, static_cast<double>(fFields.size));
}
Value* TS65KentenRun::GetKentenOption2() {
    return ValueUtil::CreateValueBool16(fFields.option2 != 0 ? 1 : 0);
}
Value* TS65KentenRun::GetKentenOption1() {
    return ValueUtil::CreateValueBool16(fFields.option1 != 0 ? 1 : 0);
}
Value* TS65KentenRun::GetHorizontalScale() {
    // Counted in thousandths, so 1000 stands for full width.
    return ValueUtil::CreateValuePercent(fFields.horizontalScale, 1000);
}
// Unlike the size, the distance is held in tenths of a point: 25 gives 2.5.
Value* TS65KentenRun::GetDistance() { return ValueUtil::CreateValueLength(kPoints, fFields.distance / 10.0); }
