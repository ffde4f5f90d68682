/*
 * Default hooks for validators: a parent's validated record is ignored, and no table is stopped
 * early.
 */
#include "tsrecovery/TSValidator.h"

void TSValidator::ParentRecordValidated(uint8_t, TID, RIX, const uint8_t*, bool) {}

bool TSValidator::StopAfterRecord(TID, RIX) { return false; }
