#pragma once

// Transferring the look data's fields, one call per field kind, so writing
// and reading walk the same list.
#include "greetpane/LookData.h"

namespace greetpane {

inline void transfer(ITSStream* s, std::int32_t& value) { s->XferInt32(value); }
inline void transfer(ITSStream* s, double& value) { s->XferReal64(value); }
inline void transfer(ITSStream* s, bool16& value) { s->XferBool16(value); }
inline void transfer(ITSStream* s, TSString& value) { s->XferString(value); }
inline void transfer(ITSStream* s, TSPoint& value) {
    s->XferReal64(value.x);
    s->XferReal64(value.y);
}
inline void transfer(ITSStream* s, RgbInt& value) {
    s->XferInt32(value.red);
    s->XferInt32(value.green);
    s->XferInt32(value.blue);
}
inline void transfer(ITSStream* s, RgbReal& value) {
    s->XferReal64(value.red);
    s->XferReal64(value.green);
    s->XferReal64(value.blue);
}

// Reads into a copy of the fields and keeps it only when the whole read
// succeeded, so a cut stream leaves the object as it was.
template <typename Fields>
void transferFields(ITSStream* stream, Fields& fields) {
    if (!stream->IsReading()) {
        fields.walk([&](auto& field) { transfer(stream, field); });
        return;
    }
    Fields read = fields;
    read.walk([&](auto& field) { transfer(stream, field); });
    if (stream->GetState() == kStreamGood) fields = read;
}

inline RgbReal asReal(const RgbInt& c) { return {c.red / 255.0, c.green / 255.0, c.blue / 255.0}; }

// The base of the look data: every setter marks the object dirty first, and
// a text set to what it holds changes nothing.
template <class I>
class LookDataBase : public CTSUnknown<I> {
public:
    using CTSUnknown<I>::CTSUnknown;

protected:
    template <typename T>
    void set(T& field, const T& value) {
        this->PreDirty();
        field = value;
    }
    void setText(TSString& field, const TSString& text) {
        if (field == text) return;
        set(field, text);
    }
};

}  // namespace greetpane
