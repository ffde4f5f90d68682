#pragma once

#include "tsrecovery/TSValidator.h"

// A link's text-block table (u16 at 316) and its graphics table (u16 at 312),
// each checked only when the link names one.
class TSLinkValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;
};
