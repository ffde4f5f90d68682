#pragma once

#include "tsrecovery/TSValidator.h"

// A story: the tables of its holes, text and runs exist and are of their
// class, its text is never empty, and it has at least as many runs of each
// kind as its text needs, so the run validators can make them cover it.
class TSStoryValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};
