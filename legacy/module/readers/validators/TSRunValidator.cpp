/*
 * Makes the runs of each table add up to the length of the text they format. ParentRecordValidated
 * sums the text lengths of the stories naming a run table; check_run_length then fits each run
 * against that sum and notes what is covered, and StopAfterRecord compares the two. Both totals
 * are members keyed by TID, so stories must be reported before their runs, and the runs must come
 * in record order.
 */
#include "TSRunValidator.h"

#include "RecordFields.h"
#include "RunLengthRule.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationContext.h"

#include <limits>

using namespace record_fields;

namespace {

constexpr uint8_t kStoryClass = 26;
constexpr uint8_t kTextClass = 13;
constexpr uint32_t kStoryText = 4;

// Totals are kept in 32 bits; stories whose texts together pass that stop
// growing the total instead of wrapping it to a small one.
uint32_t saturatingAdd(uint32_t a, uint32_t b) {
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

}  // namespace

uint8_t* TSRunValidator::RunLengthOf(uint8_t* record) { return record; }

void TSRunValidator::ParentRecordValidated(uint8_t parentClass, TID, RIX, const uint8_t* parentRecord, bool) {
    TSValidationContext* context = TSValidationContext::current();
    if (parentClass != kStoryClass || !context) return;
    TableInfo text;
    if (context->reader().GetTableInfo(u16(parentRecord, kStoryText), text) != kReaderOK ||
        text.tableClass != kTextClass)
        return;
    // A new entry starts at 0, and stories sharing a run table add up: texts of 300 and 200 expect
    // 500.
    uint32_t& expected = expectedLengths_[RunTableOf(parentRecord)];
    expected = saturatingAdd(expected, text.count);
}

bool TSRunValidator::check_run_length(TID tid, RIX rix, uint8_t* record) {
    const auto total = expectedLengths_.find(tid);
    // A table no story has named has no total, so its runs stay as they are.
    if (total == expectedLengths_.end()) return false;
    TableInfo info;
    TSValidationContext* context = TSValidationContext::current();
    // When the table cannot be looked up, this run counts as the last one, with 0 runs after it.
    const uint32_t count =
        context && context->reader().GetTableInfo(tid, info) == kReaderOK ? info.count : rix + 1;
    uint32_t& covered = coveredLengths_[tid];
    uint8_t* length = RunLengthOf(record);
    const uint16_t run = u16(length, 0);
    const RunStep step = next_run_length(total->second, covered, run, count > rix ? count - rix - 1 : 0);
    covered = step.covered;
    if (step.length == run) return false;
    setU16(length, 0, step.length);
    return true;
}

bool TSRunValidator::StopAfterRecord(TID tid, RIX) {
    const auto total = expectedLengths_.find(tid);
    if (total == expectedLengths_.end()) return false;
    const auto covered = coveredLengths_.find(tid);
    return covered != coveredLengths_.end() && covered->second == total->second;
}
