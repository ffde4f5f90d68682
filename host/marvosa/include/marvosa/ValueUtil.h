#pragma once

#include "marvosa/MVValue.h"

#include <cstdint>

// Makes the values getters answer; each new value belongs to the caller. Unsigned
// arguments to the overloaded creators need a cast to pick the form.
class MARVOSA_API ValueUtil {
public:
    // Makes the value of a type number: only the vertex list (105) is made; any
    // other number answers null.
    static Value* Create(int32_t valueType);

    static ValueBool16* CreateValueBool16(uint16_t value);
    static ValueInteger16* CreateValueInteger16(int16_t value);
    static ValueInteger32* CreateValueInteger32(int32_t value);
    static ValueUInteger32* CreateValueUInteger32(uint32_t value);
    static ValueReal* CreateValueReal(double value);
    static ValueLength* CreateValueLength(int32_t unit, int32_t value);
    static ValueLength* CreateValueLength(int32_t unit, double value);
    static ValuePercent* CreateValuePercent(int32_t value, int32_t base);
    static ValuePercent* CreateValuePercent(double value);
    static ValueString* CreateValueString(const IMVString& text);
    static ValueMVID* CreateValueMVID(uint32_t id, uint32_t declaredType);
    static ValueStream* CreateValueStream(MVStream* stream);
    static ValueFileSpec* CreateValueFileSpec(int32_t first, int32_t second, const IMVString& path);
    static ValueDateTime* CreateValueDateTime(int32_t year, int32_t month, int32_t day, int32_t hour,
                                              int32_t minute, int32_t second);
    static ValueChar* CreateValueChar(char value);
    static ValueRectangle* CreateValueRectangle(int32_t unit, double left, double top, double right,
                                                double bottom);
    static ValuePoint* CreateValuePoint(int32_t unit, double x, double y);
    static ValueAngle* CreateValueAngle(int32_t unit, double angle);
    static ValueIdRefList* CreateValueIdRefList();
    static ValueStringList* CreateValueStringList();
    static ValueRangeList* CreateValueRangeList();
    static ValueKinsokuShoriEnum* CreateValueKinsokuShoriEnum(int32_t value);

#define MV_ENUM_KIND(kind, text) static ValueEnum* CreateValue##kind##Enum(int32_t number);
#include "marvosa/MVEnumKinds.inc"
};
