/*
 * Compares the record size the reader gives for a table with the bytes needed, and answers false
 * when the table cannot be described.
 */
#include "RecordSize.h"

#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationContext.h"

bool record_holds(TSValidationContext& context, TID tid, uint32_t bytes) {
    TableInfo info;
    return context.reader().GetTableInfo(tid, info) == kReaderOK && info.recordSize >= bytes;
}
