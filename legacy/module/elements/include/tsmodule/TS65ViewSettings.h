/*
 * Answers view-setting questions from a publication record that the element only points to, with
 * one private helper that takes a bit number for the settings kept as flags.
 */
#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The publication's view settings, read from the support's copy of the
// publication record.
class TS65ViewSettings : public MVGViewSettings, public Element {
public:
    explicit TS65ViewSettings(const uint8_t* record) : Element(kElementType), fRecord(record) {}

    Value* GetViewSetting1() override;
    Value* GetActiveLayer() override;
    Value* GetViewSetting3() override;
    Value* GetViewSetting4() override;
    Value* GetViewSetting5() override;
    Value* GetViewSetting6() override;
    Value* GetViewSetting7() override;
    Value* GetViewSetting8() override;
    Value* GetViewSetting9() override;
    Value* GetViewSetting10() override;
    Value* GetViewSetting11() override;
    Value* GetViewSetting12() override;
    Value* GetViewSetting13() override;
    Value* GetViewSetting14() override;
    Value* GetViewSetting15() override;
    Value* GetViewSetting16() override;
    Value* GetViewSetting17() override;

private:
    Value* flag(uint32_t bit) const;

    // Not owned and not copied: the record must stay in place for as long as the element may be
    // asked.
    const uint8_t* fRecord;
};
