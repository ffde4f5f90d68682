#pragma once

#include "tsrecovery/TSValidator.h"

// A drawing object: its kind, its transformation table, colour, the records
// it refers to, and the fields of its kind.
class TSSegmentValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};
