#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// One legacy layer, standing either for what the master pages draw on it or
// for the regular pages; owns its copy of the layer record.
class TS65Layer : public MVGLayer, public Element {
public:
    static constexpr uint32_t kRecordSize = 46;
    static constexpr uint32_t kNameSize = 32;
    static constexpr uint32_t kIdentifier = 42;

    // Takes the record copy (module memory).
    TS65Layer(uint8_t* record, uint16_t master, uint16_t active);
    ~TS65Layer() override;

    Value* GetLayerValue1() override;
    Value* GetLayerFlag1() override;
    Value* GetLayerValue3() override;
    Value* GetName() override;
    Value* GetLayerValue5() override;
    Value* GetLayerFlag0() override;
    Value* GetLayerValue7() override;
    Value* GetIsActive() override;

private:
    uint8_t* fRecord;
    uint16_t fMaster;
    uint16_t fActive;
};
