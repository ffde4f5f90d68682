#pragma once

#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A colour the table defines (record 75 with the values of its 46).
class KTColor : public MVGColor, public Element {
public:
    explicit KTColor(const kttables::KTColourDefinition& definition)
        : Element(kElementType), fDefinition(definition) {}

    Value* GetBaseColor() override;
    Value* GetColorFlag3() override;
    Value* GetColorFlag14() override;
    Value* GetIsFirstColor() override;
    Value* GetColorFlag15() override;
    Value* GetColorModel() override;
    Value* GetName() override;
    Value* GetColorFlag7() override;
    Value* GetTint() override;
    Value* GetColorType() override;

    // A colour of kind 2 derived from another colour of the table.
    void SetBaseColor(uint32_t base) { fBaseColor = base; }

private:
    Value* flag(uint32_t bit) const;

    kttables::KTColourDefinition fDefinition;
    // Held but not answered, as the table editor's colours have always been
    // read: a base colour identifier and a tint of 100.
    uint32_t fBaseColor = 0xFFFFFFFF;
    uint16_t fTint = 100;
};
