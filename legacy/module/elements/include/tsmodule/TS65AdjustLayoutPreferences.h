#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The adjust-layout preferences, over their own copy of the eight bytes the
// publication record keeps them in.
class TS65AdjustLayoutPreferences : public MVGAdjustLayoutPreferences, public Element {
public:
    static constexpr uint32_t kSize = 8;

    // Takes the copy (module memory); null answers no value throughout.
    explicit TS65AdjustLayoutPreferences(uint8_t* bytes);
    ~TS65AdjustLayoutPreferences() override;

    Value* GetAdjustLayoutOption1() override;
    Value* GetAdjustLayoutOption2() override;
    Value* GetAdjustLayoutOption3() override;
    Value* GetAdjustLayoutOption4() override;
    Value* GetAdjustLayoutOption5() override;
    Value* GetAdjustLayoutOption6() override;
    Value* GetAdjustLayoutOption7() override;
    Value* GetAdjustLayoutOption8() override;
    Value* GetAdjustLayoutOption9() override;
    Value* GetAdjustLayoutOption10() override;
    Value* GetAdjustLayoutOption11() override;

private:
    Value* option(uint32_t bit) const;

    uint8_t* fBytes;
};
