/*
 * Both validators run the shared page-body check, at byte 0 or 36, and then settle the master page
 * reference. A page's reference is checked against the table the publication names; a master
 * page's is always reset to kNoRecord. Without a current context, or when the table's records are
 * too short, the record is left as it is.
 */
#include "PageValidators.h"

#include "PageBody.h"
#include "RecordFields.h"
#include "RecordSize.h"
#include "ReferenceChecks.h"
#include "tsrecovery/TSValidationContext.h"

namespace {

constexpr uint8_t kPageClass = 5;
constexpr uint8_t kMasterPageClass = 47;
constexpr uint32_t kMasterPageBody = 36;
constexpr uint32_t kMasterPage = 444;
constexpr uint32_t kMasterPageTable = 4;  // of the publication
constexpr RID kNoMasterPage = 0xFFFFFFFB;
constexpr uint32_t kMastersMaster = 480;
constexpr RIX kLastPage = 998;

}  // namespace

int TSPageValidator::ValidateRecord(TID tid, RIX, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    // The 464 bytes asked for also cover the reference at 444.
    if (!context || !record_holds(*context, tid, kPageBodyBytes)) return 0;
    changed |= check_page_body(*context, record, 0, kPageClass);
    changed |= check_record_reference_default(*context, record, kMasterPage,
                                              publication_table(*context, kMasterPageTable), kNoMasterPage);
    return 0;
}

// Record indices start at 0, so stopping after 998 keeps 999 records.
bool TSPageValidator::StopAfterRecord(TID, RIX rix) { return rix >= kLastPage; }

int TSMasterPageValidator::ValidateRecord(TID tid, RIX, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kMasterPageBody + kPageBodyBytes)) return 0;
    changed |= check_page_body(*context, record, kMasterPageBody, kMasterPageClass);
    if (record_fields::u32(record, kMastersMaster) != kNoRecord) {
        record_fields::setU32(record, kMastersMaster, kNoRecord);
        changed = true;
    }
    return 0;
}
