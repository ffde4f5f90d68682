/*
 * Validates the three kinds of run record in two steps: first the part particular to the kind,
 * then the run length through check_run_length, which they share. Each step needs the table's
 * records to be long enough for it. RunTableOf tells which field of a story names the run table of
 * that kind, so that runs can be measured against their stories' text.
 */
#include "RunValidators.h"

#include "FormatBlockChecks.h"
#include "RecordFields.h"
#include "RecordSize.h"
#include "tsrecovery/TSValidationContext.h"

using namespace record_fields;

namespace {

// The story's u16 TIDs of its run tables.
constexpr uint32_t kStoryCharacterRuns = 6;
constexpr uint32_t kStoryParagraphRuns = 8;
constexpr uint32_t kStoryTabRuns = 10;

// The run length is the u16 at the start of the record, so two bytes are enough to check it.
constexpr uint32_t kRunLengthBytes = 2;
constexpr uint32_t kTabRunBytes = 164;
constexpr uint32_t kTabCount = 3;
// The first count refused; up to 39 tabs are kept.
constexpr uint8_t kMostTabs = 40;
constexpr uint32_t kFirstLeader = 7;
constexpr uint32_t kTabEntryBytes = 4;
constexpr uint8_t kFirstUnknownLeader = 32;

// The count is repaired before the leaders are visited, so the loop can rely on it: with 39 tabs
// the last leader is at 7 + 4 * 38 = 159. A refused count becomes 0, and then no leader is
// touched.
bool checkTabs(uint8_t* record) {
    bool changed = false;
    if (u8(record, kTabCount) >= kMostTabs) {
        setU8(record, kTabCount, 0);
        changed = true;
    }
    for (uint32_t tab = 0; tab < u8(record, kTabCount); ++tab) {
        const uint32_t leader = kFirstLeader + kTabEntryBytes * tab;
        if (u8(record, leader) < kFirstUnknownLeader) continue;
        setU8(record, leader, 0);
        changed = true;
    }
    return changed;
}

}  // namespace

// Without a current context, or with records under two bytes, the record is left as it is. One too
// short for the character format skips that check but still has its run length checked, because
// the lengths of a table depend on one another.
int TSCFMTValidator::ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kRunLengthBytes)) return 0;
    if (record_holds(*context, tid, kCharacterFormatBytes))
        changed |= check_character_format(*context, record);
    // Joined with |= so that a change made by the format check, or reported by the caller, is not
    // lost.
    changed |= check_run_length(tid, rix, record);
    return 0;
}

TID TSCFMTValidator::RunTableOf(const uint8_t* storyRecord) { return u16(storyRecord, kStoryCharacterRuns); }

int TSPFMTValidator::ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kRunLengthBytes)) return 0;
    if (record_holds(*context, tid, kParagraphFormatBytes))
        changed |= check_paragraph_format(*context, record);
    changed |= check_run_length(tid, rix, record);
    return 0;
}

TID TSPFMTValidator::RunTableOf(const uint8_t* storyRecord) { return u16(storyRecord, kStoryParagraphRuns); }

// As for the other runs, records shorter than 164 bytes keep their tab bytes and have just the run
// length checked.
int TSTFMTValidator::ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kRunLengthBytes)) return 0;
    if (record_holds(*context, tid, kTabRunBytes)) changed |= checkTabs(record);
    changed |= check_run_length(tid, rix, record);
    return 0;
}

TID TSTFMTValidator::RunTableOf(const uint8_t* storyRecord) { return u16(storyRecord, kStoryTabRuns); }
