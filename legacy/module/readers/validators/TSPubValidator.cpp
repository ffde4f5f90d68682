#include "TSPubValidator.h"

#include "CheckedFields.h"
#include "FormatBlockChecks.h"
#include "PageGeometry.h"
#include "RecordFields.h"
#include "RecordSize.h"
#include "ReferenceChecks.h"
#include "TableReferenceCheck.h"
#include "tsrecovery/TSValidationContext.h"

using namespace record_fields;

namespace {

// The table fields in the order they are checked; a repair may make a table,
// and the TIDs the later fields get depend on it.
constexpr uint16_t kTableFields[] = {8, 44, 16, 2444, 14, 10, 6, 12, 2458, 4, 2, 20, 32, 34};

constexpr uint32_t kStoryTable = 6;
constexpr uint32_t kFaceNameTable = 8;
constexpr uint32_t kParagraphStyleTable = 14;
constexpr uint32_t kColourTable = 16;
constexpr uint32_t kLayerTable = 2444;

constexpr uint32_t kStoryReferences[] = {36, 40};
constexpr uint32_t kDefaultStyle = 1004;
constexpr uint32_t kColourIndices[] = {1050, 1068, 968};
constexpr uint32_t kFaceNameIndices[] = {962, 2220};
constexpr uint32_t kCurrentLayer = 2454;
constexpr RID kFirstLayer = 1;

constexpr uint32_t kCharacterFormat = 960;
constexpr uint32_t kParagraphFormat = 998;

bool checkReferences(TSValidationContext& context, uint8_t* record) {
    bool changed = false;
    for (const uint32_t at : kStoryReferences)
        changed |= check_record_reference_none(context, record, at, u16(record, kStoryTable));
    changed |= check_record_reference_none(context, record, kDefaultStyle, u16(record, kParagraphStyleTable));
    for (const uint32_t at : kColourIndices) changed |= check_index(context, record, at, kColourTable, 3);
    for (const uint32_t at : kFaceNameIndices) changed |= check_index(context, record, at, kFaceNameTable, 0);
    changed |=
        check_record_reference_default(context, record, kCurrentLayer, u16(record, kLayerTable), kFirstLayer);
    return changed;
}

}  // namespace

int TSPubValidator::ValidateRecord(TID tid, RIX, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, TSValidationContext::kPublicationBytes)) return 0;
    for (const uint16_t offset : kTableFields) {
        const CheckedField& field = checked_field(kPublicationClass, offset);
        if (applies(field, record) && check_table_reference(context->reader(), record, field)) changed = true;
    }
    // The index checks read the publication's table fields from the context's
    // copy, so that copy must already be this record with its tables repaired.
    context->setPublication(record, TSValidationContext::kPublicationBytes);
    changed |= checkReferences(*context, record);
    changed |= repair_page_geometry(record);
    changed |= check_character_format(*context, record + kCharacterFormat);
    changed |= check_paragraph_format(*context, record + kParagraphFormat);
    return 0;
}
