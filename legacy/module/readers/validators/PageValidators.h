#pragma once

#include "tsrecovery/TSValidator.h"

// A regular page: its page body and its master page. A table keeps at most
// 999 pages.
class TSPageValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
    bool StopAfterRecord(TID tid, RIX rix) override;
};

// A master page: the page body 36 bytes into the record, and no master page
// of its own.
class TSMasterPageValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};
