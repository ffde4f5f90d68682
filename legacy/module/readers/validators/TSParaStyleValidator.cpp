/*
 * Repairs a paragraph style record in place: its name, its references to other styles, the style
 * RID inside its paragraph format, and its two format blocks. Without a current context, or with
 * records too short for the last field, it leaves the record alone. The names seen are kept in
 * names_ from call to call, so duplicates are found only among records given to the same
 * validator.
 */
#include "TSParaStyleValidator.h"

#include "FormatBlockChecks.h"
#include "RecordFields.h"
#include "RecordSize.h"
#include "ReferenceChecks.h"
#include "tsrecovery/TSValidationContext.h"

using namespace record_fields;

namespace {

constexpr uint32_t kStyleBytes = 354;
constexpr uint32_t kName = 296;
constexpr uint32_t kNameBytes = 32;
constexpr uint32_t kBasedOn = 328;
constexpr uint32_t kNextStyle = 332;
constexpr uint32_t kOwnRID = 350;
constexpr uint32_t kParagraphFormat = 166;
constexpr uint32_t kCharacterFormat = 258;
// The style RID of the style's own paragraph format.
constexpr uint32_t kFormatStyle = kParagraphFormat + 6;

}  // namespace

int TSParaStyleValidator::ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kStyleBytes)) return 0;
    // The |= operator evaluates its right side even when changed is already true, so no check is
    // skipped; a short-circuiting || would skip repairs.
    changed |= make_unique_name(names_, record, kName, kNameBytes, rix);
    changed |= check_record_reference_none(*context, record, kBasedOn, tid);
    changed |= check_record_reference_none(*context, record, kNextStyle, tid);
    // The paragraph format starts at 166, so its style RID is at 172; it must equal the style's
    // own RID at 350, which is taken as the right one.
    if (u32(record, kFormatStyle) != u32(record, kOwnRID)) {
        setU32(record, kFormatStyle, u32(record, kOwnRID));
        changed = true;
    }
    changed |= check_character_format(*context, record + kCharacterFormat);
    changed |= check_paragraph_format(*context, record + kParagraphFormat);
    return 0;
}
