#include "TSRunValidator.h"

#include "RecordFields.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationContext.h"

#include <algorithm>
#include <limits>

using namespace record_fields;

namespace {

constexpr uint8_t kStoryClass = 26;
constexpr uint8_t kTextClass = 13;
constexpr uint32_t kStoryText = 4;
constexpr uint32_t kLongestRun = 0xFFFF;

// Totals are kept in 32 bits; stories whose texts together pass that stop
// growing the total instead of wrapping it to a small one.
uint32_t saturatingAdd(uint32_t a, uint32_t b) {
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

uint32_t runsNeeded(uint32_t length) {
    return std::max<uint32_t>(1, length / kLongestRun + (length % kLongestRun != 0));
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
    uint32_t& expected = expectedLengths_[RunTableOf(parentRecord)];
    expected = saturatingAdd(expected, text.count);
}

bool TSRunValidator::check_run_length(TID tid, RIX rix, uint8_t* record) {
    const auto total = expectedLengths_.find(tid);
    if (total == expectedLengths_.end()) return false;
    const uint32_t expected = total->second;
    uint32_t& covered = coveredLengths_[tid];
    uint8_t* length = RunLengthOf(record);
    const uint32_t run = u16(length, 0);

    if (covered >= expected) {
        if (run == 0) return false;
        setU16(length, 0, 0);
        return true;
    }
    const uint32_t rest = expected - covered;
    if (run > rest) {
        setU16(length, 0, static_cast<uint16_t>(rest));
        covered = expected;
        return true;
    }
    if (run < rest) {
        // Too few runs follow to cover the rest at the longest: this one takes what it can.
        TableInfo info;
        TSValidationContext* context = TSValidationContext::current();
        const uint32_t count =
            context && context->reader().GetTableInfo(tid, info) == kReaderOK ? info.count : rix + 1;
        const uint32_t following = count > rix ? count - rix - 1 : 0;
        if (following < runsNeeded(expected)) {
            const uint32_t taken = std::min(rest, kLongestRun);
            setU16(length, 0, static_cast<uint16_t>(taken));
            covered += taken;
            return taken != run;
        }
    }
    covered += run;
    return false;
}

bool TSRunValidator::StopAfterRecord(TID tid, RIX) {
    const auto total = expectedLengths_.find(tid);
    if (total == expectedLengths_.end()) return false;
    const auto covered = coveredLengths_.find(tid);
    return covered != coveredLengths_.end() && covered->second == total->second;
}
