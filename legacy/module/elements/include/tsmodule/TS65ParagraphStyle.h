#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/ParagraphRecord.h"

#include <windows.h>

#include <cstdint>

// One paragraph style: its name and the styles it is based on and followed
// by, found when the framework asks, after every style was registered.
class TS65ParagraphStyle : public MVGParagraphStyle, public Element {
public:
    // `record`: the style record, of its table `tid`.
    TS65ParagraphStyle(uint16_t tid, const uint8_t* record);

    Value* GetBasedOn() override;
    Value* GetParagraphStyleValue2() override { return nullptr; }
    Value* GetParagraphStyleValue3() override { return nullptr; }
    Value* GetName() override;
    Value* GetNextStyle() override;
    Value* GetParagraphStyleValue6() override { return nullptr; }

private:
    Value* styleOf(uint32_t rid) const;

    uint16_t fTID;
    uint32_t fBasedOn;
    uint32_t fNext;
    uint16_t fNoOwnNext;
    char fName[style_record::kNameSize];
};
