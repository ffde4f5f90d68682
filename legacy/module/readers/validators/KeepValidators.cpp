/*
 * Both methods leave the record alone; only TSKeepValidator's clears the changed flag.
 */
#include "KeepValidators.h"

int TSKeepValidator::ValidateRecord(TID, RIX, uint8_t*, bool& changed) {
    changed = false;
    return 0;
}

int TSDefaultValidator::ValidateRecord(TID, RIX, uint8_t*, bool&) { return 0; }
