#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A table stroke over its record; its colour resolved through the table's
// element map.
class KTStroke : public MVGStroke, public Element {
public:
    KTStroke(const kttables::KTStrokeRecord& record, uint32_t color)
        : Element(kElementType), fRecord(record), fColor(color) {}

    Value* GetColorRef() override;
    Value* GetStyle() override;
    Value* GetWeight() override;

private:
    kttables::KTStrokeRecord fRecord;
    uint32_t fColor;
};
