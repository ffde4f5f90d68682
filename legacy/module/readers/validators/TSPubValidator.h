#pragma once

#include "tsrecovery/TSValidator.h"

// The publication record: the tables it names, the records and indices it
// refers to, the page geometry, and its default character and paragraph
// formats, judged against the record itself.
class TSPubValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};
