/*
 * Repairs one drawing-object record in place. The kind is settled first, because it decides
 * whether the record is checked further and which fields checkByKind looks at; the fields shared
 * by the remaining kinds come in between. References are looked up either in tables the context's
 * publication names or in the record's own table, passed as tid. Each helper returns whether it
 * changed something, and the results gather in `changed`.
 */
#include "TSSegmentValidator.h"

#include "CheckedFields.h"
#include "RecordFields.h"
#include "RecordSize.h"
#include "ReferenceChecks.h"
#include "TableReferenceCheck.h"
#include "tsrecovery/TSValidationContext.h"

using namespace record_fields;

namespace {

constexpr uint8_t kSegmentClass = 25;
constexpr uint32_t kSegmentBytes = 250;
constexpr uint32_t kKind = 0;
constexpr uint8_t kNoKind = 0;
constexpr uint8_t kLastKind = 15;
constexpr uint8_t kUnusedKind = 13;
constexpr uint16_t kKindRepaired = 1 << 12;

// The publication's u16 fields naming tables.
constexpr uint32_t kLinkTable = 10;
constexpr uint32_t kColourTable = 16;
constexpr uint32_t kGroupTable = 44;
constexpr uint32_t kLayerTable = 2444;
constexpr uint32_t kMasterObjects = 2458;

// Kinds 1 to 12, 14 and 15 pass. The rest become kind 0 with bit 12 set, and the high byte's other
// bits survive: 0x0214, kind 20, becomes 0x1200.
bool checkKind(uint8_t* record) {
    const uint8_t kind = u8(record, kKind);
    if (kind != kNoKind && kind != kUnusedKind && kind <= kLastKind) return false;
    setU16(record, kKind, static_cast<uint16_t>((u16(record, kKind) & 0xFF00) | kKindRepaired));
    return true;
}

bool checkField(TSValidationContext& context, uint8_t* record, uint16_t offset) {
    const CheckedField& field = checked_field(kSegmentClass, offset);
    return applies(field, record) && check_table_reference(context.reader(), record, field);
}

bool checkByKind(TSValidationContext& context, TID tid, uint8_t* record) {
    const TID groups = publication_table(context, kGroupTable);
    switch (u8(record, kKind)) {
    case 1:
        // The single | runs both checks; with || a change in the first would skip the second.
        return check_table(context, record, 44) | check_table(context, record, 46);
    case 2:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 15:
        return check_record_reference_none(context, record, 52, publication_table(context, kLinkTable)) |
               checkField(context, record, 48);
    case 4:
    case 5:
        return check_index(context, record, 40, kColourTable, 3);
    case 12:
        return check_index(context, record, 40, kColourTable, 3) | checkField(context, record, 46);
    // Offsets 32 and 36 refer to records of this same table, offset 42 to the group table.
    case 14:
        return check_record_reference_none(context, record, 32, tid) |
               check_record_reference_none(context, record, 36, tid) |
               check_record_reference_none(context, record, 42, groups);
    default:
        return false;
    }
}

}  // namespace

int TSSegmentValidator::ValidateRecord(TID tid, RIX, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kSegmentBytes)) return 0;
    changed |= checkKind(record);
    // This reads the kind after checkKind, so a record just reset to 0 stops here too, with its
    // change already reported.
    if (u8(record, kKind) == kNoKind) return 0;
    changed |= checkField(*context, record, 26);
    changed |= check_index(*context, record, 4, kColourTable, 0);
    changed |= check_record_reference_none(*context, record, 28, publication_table(*context, kGroupTable));
    changed |= check_record_reference_none(*context, record, 220, tid);
    // A reference that fails here gets a default instead of none: 0 at offset 226, the context's
    // first layer at 230.
    changed |= check_record_reference_default(*context, record, 226, tid, 0);
    changed |= check_record_reference_default(*context, record, 230, publication_table(*context, kLayerTable),
                                              context->firstLayerRID());
    changed |=
        check_record_reference_none(*context, record, 246, publication_table(*context, kMasterObjects));
    changed |= checkByKind(*context, tid, record);
    return 0;
}
