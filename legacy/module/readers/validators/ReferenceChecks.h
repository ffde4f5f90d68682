#pragma once

#include "tsreader/ReaderTypes.h"

#include <cstdint>

class TSValidationContext;

// Checks of fields that name a table, a record of a table, or an index into
// one. Each returns true when it set the field.

// A u16 below the record count of the table that the publication's u16 at
// `publicationField` names is kept; any other value becomes `fallback`. A
// table that cannot be read, or no publication yet, counts as no records.
bool check_index(TSValidationContext& context, uint8_t* record, uint32_t offset, uint32_t publicationField,
                 uint16_t fallback);

// A u16 TID of a table that cannot be described becomes 0xFFFF.
bool check_table(TSValidationContext& context, uint8_t* record, uint32_t offset);

// A u32 RID into `tid`: 0xFFFFFFFF is kept, and so is a RID of a readable,
// non-empty table that it translates to a RIX; any other becomes 0xFFFFFFFF.
bool check_record_reference_none(TSValidationContext& context, uint8_t* record, uint32_t offset, TID tid);

// A u32 RID into `tid`: `fallback` is kept, and so is a RID that translates;
// any other becomes `fallback`.
bool check_record_reference_default(TSValidationContext& context, uint8_t* record, uint32_t offset, TID tid,
                                    RID fallback);

// The u16 TID at `offset` of the validation context's publication copy, or
// 0xFFFF before the first publication record.
TID publication_table(const TSValidationContext& context, uint32_t offset);
