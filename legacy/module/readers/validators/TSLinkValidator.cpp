/*
 * Looks up the rule for each of a link's two table fields and repairs the fields whose rule
 * applies, once the records are known to be long enough for both.
 */
#include "TSLinkValidator.h"

#include "CheckedFields.h"
#include "RecordSize.h"
#include "TableReferenceCheck.h"
#include "tsrecovery/TSValidationContext.h"

namespace {

constexpr uint8_t kLinkClass = 16;
constexpr uint16_t kLinkFields[] = {316, 312};
// The u16 at 316 ends at byte 317, so a record needs 318 bytes.
constexpr uint32_t kLinkFieldsEnd = 318;

}  // namespace

int TSLinkValidator::ValidateRecord(TID tid, RIX, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kLinkFieldsEnd)) return 0;
    for (const uint16_t offset : kLinkFields) {
        const CheckedField& field = checked_field(kLinkClass, offset);
        if (applies(field, record) && check_table_reference(context->reader(), record, field)) changed = true;
    }
    return 0;
}
