#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsrecovery/TSValidator.h"

#include <cstdint>

// The common base of the run validators: what each run table's runs must add
// up to, the length of the text its stories format, and what they have
// covered so far in this pass.
class TSRunValidator : public TSValidator {
public:
    // The record's little-endian u16 run length; every run record starts with it.
    virtual uint8_t* RunLengthOf(uint8_t* record);
    // The TID of this validator's run table, as a story record names it.
    virtual TID RunTableOf(const uint8_t* storyRecord) = 0;

    // A story adds the length of its text to what its run table must cover.
    void ParentRecordValidated(uint8_t parentClass, TID tid, RIX rix, const uint8_t* parentRecord,
                               bool parentChanged) override;
    // The table is cut after the run that completes its stories' text.
    bool StopAfterRecord(TID tid, RIX rix) override;

protected:
    // Shortens, lengthens or empties the run so the table's runs cover its
    // stories' text exactly; true when it set the run length.
    bool check_run_length(TID tid, RIX rix, uint8_t* record);

    tsmodule::ModuleMap<TID, uint32_t> expectedLengths_;
    tsmodule::ModuleMap<TID, uint32_t> coveredLengths_;
};
