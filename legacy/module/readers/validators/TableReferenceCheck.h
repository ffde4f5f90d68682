#pragma once

#include "CheckedFields.h"

#include <cstdint>

class TSRecoveryReader;

// Checks the u16 TID field that `field` describes in `record`: a table of an
// expected class with enough records is kept; a missing one or one of another
// class is repaired, and a short one filled. True when it reports a change,
// which a repair may do without altering the field.
bool check_table_reference(TSRecoveryReader& reader, uint8_t* record, const CheckedField& field);

// Keeps a u16 TID field other than 0xFFFF under which a new empty table of the
// class can be made (and makes it); otherwise the field takes the next free
// TID and a new table of the class. True when the field was set.
bool ensure_table(TSRecoveryReader& reader, uint8_t* record, uint32_t offset, uint8_t tableClass);
