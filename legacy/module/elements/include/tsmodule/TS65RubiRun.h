#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

struct RubiFields {
    uint32_t start = 0;
    uint32_t end = 0;
    int32_t alignment = 0;
    uint16_t option = 0;
    // In tenths of a point.
    int16_t distance = 0;
};

// Annotation text set beside a run of base characters.
class TS65RubiRun : public MVGRubiRun, public Element {
public:
    static constexpr uint32_t kTextSize = 40;

    // `text`: the record's text field, read to its first zero byte.
    TS65RubiRun(const RubiFields& fields, const uint8_t* text);

    Value* GetAlignment() override;
    Value* GetEndIndex() override;
    Value* GetText() override;
    Value* GetStartIndex() override;
    Value* GetRubiRunValue5() override { return nullptr; }
    Value* GetRubiRunValue6() override { return nullptr; }
    Value* GetRubiOption() override;
    Value* GetDistance() override;

private:
    RubiFields fFields;
    uint8_t fText[kTextSize];
};
