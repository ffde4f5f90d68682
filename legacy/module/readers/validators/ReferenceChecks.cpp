/*
 * Checks fields that point at other tables by asking the recovery reader whether the target
 * exists, and writes a replacement if it does not. Index checks go through the context's
 * publication copy to find the table, while the RID checks are given its TID. An unreadable table
 * counts as empty throughout.
 */
#include "ReferenceChecks.h"

#include "RecordFields.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationContext.h"

using namespace record_fields;

namespace {

uint32_t recordsOf(TSRecoveryReader& reader, TID tid) {
    TableInfo info;
    return reader.GetTableInfo(tid, info) == kReaderOK ? info.count : 0;
}

// The recovery reader marks a RID it could not translate, so asking again is cheap.
bool translates(TSRecoveryReader& reader, TID tid, RID rid) {
    RIX rix = kNoRecord;
    return reader.RIDToRIX(tid, rid, rix) == kReaderOK;
}

}  // namespace

TID publication_table(const TSValidationContext& context, uint32_t offset) {
    const auto publication = context.publication();
    // Both bytes of the u16 must lie in the copy: in one of 100 bytes, 98 is the last usable
    // offset.
    if (!publication || offset + 2 > publication->size()) return kNoTID;
    return u16(publication->data(), offset);
}

bool check_index(TSValidationContext& context, uint8_t* record, uint32_t offset, uint32_t publicationField,
                 uint16_t fallback) {
    const TID tid = publication_table(context, publicationField);
    // With five records, index 4 stays and 5 is replaced. With none, even index 0 is replaced, and
    // since the fallback is not tested, a fallback past the count reports a change each time.
    if (u16(record, offset) < recordsOf(context.reader(), tid)) return false;
    setU16(record, offset, fallback);
    return true;
}

bool check_table(TSValidationContext& context, uint8_t* record, uint32_t offset) {
    // 0xFFFF is the "no table" this check itself writes, so it stays without a change.
    const TID tid = u16(record, offset);
    TableInfo info;
    if (tid == kNoTID || context.reader().GetTableInfo(tid, info) == kReaderOK) return false;
    setU16(record, offset, kNoTID);
    return true;
}

bool check_record_reference_none(TSValidationContext& context, uint8_t* record, uint32_t offset, TID tid) {
    const RID rid = u32(record, offset);
    if (rid == kNoRecord) return false;
    // The count is tested first, so the reader is not asked to translate a RID of an empty or
    // unreadable table.
    if (recordsOf(context.reader(), tid) > 0 && translates(context.reader(), tid, rid)) return false;
    setU32(record, offset, kNoRecord);
    return true;
}

bool check_record_reference_default(TSValidationContext& context, uint8_t* record, uint32_t offset, TID tid,
                                    RID fallback) {
    const RID rid = u32(record, offset);
    // The fallback is accepted before any lookup. It may therefore name a record that does not
    // exist, and a field already set to it causes no further change.
    if (rid == fallback || translates(context.reader(), tid, rid)) return false;
    setU32(record, offset, fallback);
    return true;
}
