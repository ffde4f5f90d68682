#pragma once

#include "tsrecovery/TSValidator.h"

// Classes whose records need no repair but whose tables are still read record
// by record, so the pass cuts them at their first unreadable record.
class TSKeepValidator : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};

class TSCrossRefValidator final : public TSKeepValidator {};
class TSPageRefValidator final : public TSKeepValidator {};
class TSTSRKValidator final : public TSKeepValidator {};

// Sub-text runs: kept, and the changed flag is left as it was handed in.
class TSDefaultValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};
