/*
 * Builds small numbered records and tables, puts the recovery reader over a memory reader, and
 * forwards validator calls to functions a test may set. The reader passed to recover is owned by
 * the result from then on, so it must be made with new and not closed by the test.
 */
#include "testing/RecoveryTesting.h"

#include "tsrecovery/TSValidationPass.h"

#include <cstring>

namespace recovery_testing {

std::vector<uint8_t> recordOf(uint32_t size, uint8_t fill, uint32_t rid) {
    std::vector<uint8_t> record(size, fill);
    if (size >= 4) std::memcpy(record.data() + size - 4, &rid, 4);
    return record;
}

MemoryTSReader::Table tableOf(uint8_t tableClass, uint32_t size, uint32_t count) {
    MemoryTSReader::Table table{tableClass, size, {}, {}};
    // The fill byte wraps but the RID does not: at i = 255 the fill is 0 and the RID 256.
    for (uint32_t i = 0; i < count; ++i)
        table.records.push_back(recordOf(size, static_cast<uint8_t>(i + 1), i + 1));
    return table;
}

Recovery recover(MemoryTSReader* inner) { return Recovery(create_recovery_reader(TSReaderHolder(inner))); }

int ScriptedValidator::ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) {
    // Calling an empty std::function throws, so an unset one is answered with 0, which keeps the
    // record.
    return validate ? validate(tid, rix, record, changed) : 0;
}

void ScriptedValidator::ParentRecordValidated(uint8_t parentClass, TID tid, RIX rix,
                                              const uint8_t* parentRecord, bool parentChanged) {
    if (parentValidated) parentValidated(parentClass, tid, rix, parentRecord, parentChanged);
}

bool ScriptedValidator::StopAfterRecord(TID tid, RIX rix) { return stopAfter ? stopAfter(tid, rix) : false; }

}  // namespace recovery_testing
