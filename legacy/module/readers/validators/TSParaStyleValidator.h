#pragma once

#include "UniqueNames.h"
#include "tsrecovery/TSValidator.h"

// A paragraph style: a unique name, the styles it is based on and followed
// by, its own format naming itself, and its character and paragraph formats.
class TSParaStyleValidator final : public TSValidator {
public:
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;

private:
    NameSet names_;
};
