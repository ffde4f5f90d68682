#pragma once

#include "tsmodule/ModuleMemory.h"
#include "tsreader/ReaderTypes.h"

#include <cstdint>

// Checks and repairs the records of one table class during the validation
// pass. Validators reach the document only through TSValidationContext, and
// live in module memory like everything the pass makes.
class TSValidator : public tsmodule::ModuleAllocated {
public:
    virtual ~TSValidator() = default;

    // `record` is a writable copy of one record of the table's size, `changed`
    // comes in cleared and is set when the record was changed. Anything but 0
    // cuts the table at this record.
    virtual int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) = 0;
    // A record of a class this validator depends on was validated.
    virtual void ParentRecordValidated(uint8_t parentClass, TID tid, RIX rix, const uint8_t* parentRecord,
                                       bool parentChanged);
    // True cuts the table after this record.
    virtual bool StopAfterRecord(TID tid, RIX rix);
};
