/*
 * Hands each record's leading name field to make_unique_name, along with one name set kept across
 * calls on the same validator.
 */
#include "NameValidators.h"

#include "RecordSize.h"
#include "tsrecovery/TSValidationContext.h"

int TSNameValidator::ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, length_)) return 0;
    // The flag is only ever raised, so a true handed in survives.
    if (make_unique_name(names_, record, 0, length_, rix)) changed = true;
    return 0;
}
