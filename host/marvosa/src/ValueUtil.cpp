/*
 * Factory functions that build value objects on the heap and hand them to the caller, with no
 * record kept here. Most pass their arguments straight to a constructor; the enum makers are
 * generated from a table. Create is the one that picks a class from a type number at run time.
 */
#include "marvosa/ValueUtil.h"

#include "ContractNotes.h"

#include <string>

Value* ValueUtil::Create(int32_t valueType) {
    // The vertex list is the one kind that can be made by number. Any other number, even that of a
    // kind with its own function below, is noted and answers null, so callers must test the
    // result.
    if (valueType == kValueVertexList) return new ValueVertexList;
    marvosa::noteContract("ValueUtil::Create with value type " + std::to_string(valueType));
    return nullptr;
}

ValueBool16* ValueUtil::CreateValueBool16(uint16_t value) { return new ValueBool16(value); }
ValueInteger16* ValueUtil::CreateValueInteger16(int16_t value) { return new ValueInteger16(value); }
ValueInteger32* ValueUtil::CreateValueInteger32(int32_t value) { return new ValueInteger32(value); }
ValueUInteger32* ValueUtil::CreateValueUInteger32(uint32_t value) { return new ValueUInteger32(value); }
ValueReal* ValueUtil::CreateValueReal(double value) { return new ValueReal(value); }
// The type of the second argument picks the overload: 12 goes to the integer constructor, 12.0 to
// the real one.
ValueLength* ValueUtil::CreateValueLength(int32_t unit, int32_t value) {
    return new ValueLength(unit, value);
}
ValueLength* ValueUtil::CreateValueLength(int32_t unit, double value) { return new ValueLength(unit, value); }
ValuePercent* ValueUtil::CreateValuePercent(int32_t value, int32_t base) {
    return new ValuePercent(value, base);
}
ValuePercent* ValueUtil::CreateValuePercent(double value) { return new ValuePercent(value); }
ValueString* ValueUtil::CreateValueString(const IMVString& text) { return new ValueString(text); }
ValueMVID* ValueUtil::CreateValueMVID(uint32_t id, uint32_t declaredType) {
    return new ValueMVID(id, declaredType);
}
// The pointer itself is passed on; no copy of the stream is made here.
ValueStream* ValueUtil::CreateValueStream(MVStream* stream) { return new ValueStream(stream); }

ValueFileSpec* ValueUtil::CreateValueFileSpec(int32_t first, int32_t second, const IMVString& path) {
    return new ValueFileSpec(first, second, path);
}

ValueDateTime* ValueUtil::CreateValueDateTime(int32_t year, int32_t month, int32_t day, int32_t hour,
                                              int32_t minute, int32_t second) {
    // The braces fill MVDateTime by position, so this order must match its field order. No range
    // is checked here: month 13 is passed on as it is.
    return new ValueDateTime(MVDateTime{year, month, day, hour, minute, second});
}

ValueChar* ValueUtil::CreateValueChar(char value) { return new ValueChar(value); }

ValueRectangle* ValueUtil::CreateValueRectangle(int32_t unit, double left, double top, double right,
                                                double bottom) {
    return new ValueRectangle(unit, left, top, right, bottom);
}

ValuePoint* ValueUtil::CreateValuePoint(int32_t unit, double x, double y) {
    return new ValuePoint(unit, x, y);
}
ValueAngle* ValueUtil::CreateValueAngle(int32_t unit, double angle) { return new ValueAngle(unit, angle); }
// The three list makers answer empty lists, to be filled afterwards through Add.
ValueIdRefList* ValueUtil::CreateValueIdRefList() { return new ValueIdRefList; }
ValueStringList* ValueUtil::CreateValueStringList() { return new ValueStringList; }
ValueRangeList* ValueUtil::CreateValueRangeList() { return new ValueRangeList; }

// This value has a class of its own, made empty and then set, so it stands apart from the
// generated ValueEnum makers below.
ValueKinsokuShoriEnum* ValueUtil::CreateValueKinsokuShoriEnum(int32_t value) {
    auto* kinsoku = new ValueKinsokuShoriEnum;
    kinsoku->SetValue(value);
    return kinsoku;
}

// Each row of the included table becomes one function: a row whose kind is Foo would define
// CreateValueFooEnum, answering a ValueEnum tagged ValueEnumKind::Foo. The number is not checked
// against the kind, and the text column is unused here. A new row therefore also needs a matching
// enumerator and declaration.
#define MV_ENUM_KIND(kind, text)                                                                             \
    ValueEnum* ValueUtil::CreateValue##kind##Enum(int32_t number) {                                          \
        return new ValueEnum(ValueEnumKind::kind, number);                                                   \
    }
#include "marvosa/MVEnumKinds.inc"
