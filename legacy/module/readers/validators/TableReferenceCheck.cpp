/*
 * Checks a TID field against the table it names, then mends the field, the table or both. A
 * missing table or one of a wrong class goes to repair, which acts by the field's strategy; a
 * table with too few records goes to the fill rules. findOrMake calls check once more on a table
 * it found, and `again` bars a second search, so the recursion ends. ensure_table makes the table
 * when no existing one is taken.
 */
#include "TableReferenceCheck.h"

#include "FillRules.h"
#include "RecordFields.h"
#include "tsrecovery/TSRecoveryReader.h"

using record_fields::setU16;
using record_fields::u16;

namespace {

constexpr uint8_t kMasterPageClass = 47;

// Classes of tables a document may lack altogether: a field of 0xFFFF
// naming one of them is left as it is.
bool absenceAllowed(uint8_t tableClass) {
    return tableClass == 31 || tableClass == 32 || tableClass == 36 || tableClass == 17;
}

bool check(TSRecoveryReader& reader, uint8_t* record, const CheckedField& field, bool again);

bool findOrMake(TSRecoveryReader& reader, uint8_t* record, const CheckedField& field, bool again) {
    const uint8_t tableClass = field.classes[0];
    const TID remembered = u16(record, field.offset);
    if (remembered == kNoTID && absenceAllowed(tableClass)) return false;
    TID found = kNoTID;
    if (reader.FindTableOfClass(tableClass, found) == kReaderOK && found != remembered && !again) {
        setU16(record, field.offset, found);
        check(reader, record, field, true);
        return true;
    }
    // Nothing else found: the field's own TID is tried for a new table first.
    setU16(record, field.offset, remembered);
    // ensure_table stands first so that it runs for every class. Master pages report a change even
    // when their TID is kept.
    bool changed = ensure_table(reader, record, field.offset, tableClass) || tableClass == kMasterPageClass;
    if (field.fill != FillRule::None) {
        fill_default_records(reader, u16(record, field.offset), field.fill);
        changed = true;
    }
    return changed;
}

bool repair(TSRecoveryReader& reader, uint8_t* record, const CheckedField& field, bool again) {
    switch (field.repair) {
    case TableRepair::FindOrMake:
        return findOrMake(reader, record, field, again);
    case TableRepair::ReuseOrMake:
        if (u16(record, field.offset) == kNoTID && absenceAllowed(field.classes[0])) return false;
        return ensure_table(reader, record, field.offset, field.classes[0]);
    case TableRepair::Graphics:
        ensure_table(reader, record, field.offset, field.classes[0]);
        return true;
    }
    return false;
}

bool check(TSRecoveryReader& reader, uint8_t* record, const CheckedField& field, bool again) {
    TableInfo info;
    if (reader.GetTableInfo(u16(record, field.offset), info) != kReaderOK)
        return repair(reader, record, field, again);
    if (!accepts(field, info.tableClass)) {
        // The TID belongs to a table of another class, so it must not be tried for the new one.
        // With 0xFFFF in the field, a class that may be absent simply stays absent.
        setU16(record, field.offset, kNoTID);
        repair(reader, record, field, again);
        return true;
    }
    // An empty graphics table is kept as it is but still reported as a change.
    if (field.repair == TableRepair::Graphics && info.count == 0) return true;
    // A field without a fill rule has threshold 0, so an empty table passes.
    if (info.count >= fill_threshold(field.fill)) return false;
    fill_default_records(reader, u16(record, field.offset), field.fill);
    return true;
}

}  // namespace

bool check_table_reference(TSRecoveryReader& reader, uint8_t* record, const CheckedField& field) {
    return check(reader, record, field, false);
}

bool ensure_table(TSRecoveryReader& reader, uint8_t* record, uint32_t offset, uint8_t tableClass) {
    const TID tid = u16(record, offset);
    // The field's own TID is kept if the reader accepts a table there; true is returned just when
    // the field had to be set anew.
    if (tid != kNoTID && reader.AddSyntheticTable(tableClass, tid) == kReaderOK) return false;
    TID next = kNoTID;
    if (reader.NextFreeTID(next) != kReaderOK) next = kNoTID;
    setU16(record, offset, next);
    static_cast<void>(reader.AddSyntheticTable(tableClass, next));
    return true;
}
