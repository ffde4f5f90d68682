#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// One legacy colour; its values in each model it has are its children. Owns
// its copy of the colour record.
class TS65Color : public MVGColor, public Element {
public:
    static constexpr uint32_t kRecordSize = 210;

    // Takes the record copy (module memory); `tid` is the colour table, where
    // a tint finds the colour it is based on.
    TS65Color(uint8_t* record, uint16_t tid, uint16_t first);
    ~TS65Color() override;

    Value* GetBaseColor() override;
    Value* GetCMSSourceProfile() override;
    Value* GetColorScreenAngle() override;
    Value* GetColorFlag3() override;
    Value* GetColorFlag14() override;
    Value* GetIsFirstColor() override;
    Value* GetColorFlag15() override;
    Value* GetIsPaper() override;
    Value* GetIsPOCE() override;
    Value* GetIsRedirected() override;
    Value* GetIsSpecialtyInk() override;
    Value* GetLPIRuling() override;
    Value* GetColorModel() override;
    Value* GetName() override;
    Value* GetNeutralInkDensity() override;
    Value* GetColorFlag7() override;
    Value* GetRedirectedTo() override;
    Value* GetTint() override;
    Value* GetColorType() override;

private:
    Value* flag(uint32_t bit) const;
    Value* inkBit(uint32_t bit) const;
    bool isTint() const;

    uint8_t* fRecord;
    uint16_t fTID;
    uint16_t fFirst;
};
