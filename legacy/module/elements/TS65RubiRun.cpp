/*
 * Presents one ruby run from fields and text copied at construction, so the source buffer may go
 * away afterwards.
 */
#include "tsmodule/TS65RubiRun.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/RecordText.h"

#include <cstring>

namespace {
constexpr int32_t kPoints = 7;
}  // namespace

TS65RubiRun::TS65RubiRun(const RubiFields& fields, const uint8_t* text)
    : Element(kElementType), fFields(fields) {
    // The copy has a fixed size, so the caller must supply kTextSize readable bytes even for a
    // short text.
    std::memcpy(fText, text, kTextSize);
}

Value* TS65RubiRun::GetAlignment() { return ValueUtil::CreateValueAlignmentEnum(fFields.alignment); }
Value* TS65RubiRun::GetEndIndex() {
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fFields.end));
}
Value* TS65RubiRun::GetText() { return ValueUtil::CreateValueString(tsmodule::RecordText(fText, kTextSize)); }
Value* TS65RubiRun::GetStartIndex() {
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fFields.start));
}
Value* TS65RubiRun::GetRubiOption() { return ValueUtil::CreateValueBool16(fFields.option != 0 ? 1 : 0); }

Value* TS65RubiRun::GetDistance() {
    // This is an integer division, so the distance is reported in whole points: a stored 25 gives
    // 2.
    return ValueUtil::CreateValueLength(kPoints, int32_t{fFields.distance / 10});
}
