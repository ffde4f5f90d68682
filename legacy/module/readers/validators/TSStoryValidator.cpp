#include "TSStoryValidator.h"

#include "DefaultRecords.h"
#include "RecordFields.h"
#include "RecordSize.h"
#include "ReferenceChecks.h"
#include "RunLengthRule.h"
#include "TableReferenceCheck.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationContext.h"

#include <algorithm>
#include <optional>

using namespace record_fields;

namespace {

constexpr uint32_t kStoryBytes = 30;
constexpr uint32_t kLinkTable = 10;  // of the publication
constexpr uint32_t kLink = 26;

// A story's table field, the class it must name, and whether 0 and 0xFFFF
// ("none") pass.
struct StoryTable {
    uint32_t offset;
    uint8_t tableClass;
    bool optional;
};

constexpr StoryTable kHoles = {0, 27, false};
constexpr StoryTable kText = {4, 13, false};
constexpr StoryTable kCharacterRuns = {6, 28, false};
constexpr StoryTable kParagraphRuns = {8, 11, false};
constexpr StoryTable kTabRuns = {10, 12, true};
constexpr StoryTable kSubTextRuns = {16, 50, true};

// The table's record count when the field names a table of its class; none otherwise.
std::optional<uint32_t> countOf(TSRecoveryReader& reader, const uint8_t* story, const StoryTable& table) {
    const TID tid = u16(story, table.offset);
    if (table.optional && (tid == 0 || tid == kNoTID)) return 0;
    TableInfo info;
    if (tid == kNoTID || reader.GetTableInfo(tid, info) != kReaderOK || info.tableClass != table.tableClass)
        return std::nullopt;
    return info.count;
}

// Empty runs up to `wanted` records.
void appendUpTo(TSRecoveryReader& reader, TID tid, uint32_t count, uint32_t wanted, const RecordBytes& run) {
    for (; count < wanted; ++count)
        if (reader.AppendRecord(tid, static_cast<uint32_t>(run.size()), run.data()) != kReaderOK) return;
}

// Runs up to `wanted` records for a table whose runs must cover `length`.
// An added run cannot be repaired later in the pass (its record is already
// patched), so it is given the length the run-length rule would give it
// after the table's own runs.
void appendCoveringRuns(TSRecoveryReader& reader, TID tid, uint32_t count, uint32_t wanted, uint32_t length,
                        RecordBytes run) {
    TableInfo info;
    if (count >= wanted || reader.GetTableInfo(tid, info) != kReaderOK || info.recordSize < 2) return;
    RecordBytes stored(info.recordSize);
    uint32_t covered = 0;
    for (RIX rix = 0; rix < count; ++rix) {
        const uint16_t own =
            reader.ReadRecordByRIX(tid, rix, stored.data()) == kReaderOK ? u16(stored.data(), 0) : 0;
        covered = next_run_length(length, covered, own, wanted - rix - 1).covered;
    }
    for (; count < wanted; ++count) {
        const RunStep step = next_run_length(length, covered, 0, wanted - count - 1);
        covered = step.covered;
        setU16(run.data(), 0, step.length);
        if (reader.AppendRecord(tid, static_cast<uint32_t>(run.size()), run.data()) != kReaderOK) return;
    }
}

// Runs of a story: a missing table is made and covers the text (at least one
// character) with runs of the longest length and one of the rest; a short
// one is given empty runs.
bool checkRuns(TSRecoveryReader& reader, uint8_t* story, const StoryTable& table, uint32_t length,
               uint32_t needed, RecordBytes run) {
    if (const auto count = countOf(reader, story, table)) {
        appendCoveringRuns(reader, u16(story, table.offset), *count, needed, length, run);
        return false;
    }
    const bool changed = ensure_table(reader, story, table.offset, table.tableClass);
    const TID tid = u16(story, table.offset);
    for (uint32_t covered = 0; covered < length;) {
        const uint32_t piece = std::min(length - covered, kLongestRun);
        setU16(run.data(), 0, static_cast<uint16_t>(piece));
        if (reader.AppendRecord(tid, static_cast<uint32_t>(run.size()), run.data()) != kReaderOK) break;
        covered += piece;
    }
    return changed;
}

// Optional runs: a bad field names none; a named table is given empty runs.
bool checkOptionalRuns(TSRecoveryReader& reader, uint8_t* story, const StoryTable& table, uint32_t length,
                       uint32_t needed, uint32_t recordSize, bool covering) {
    const auto count = countOf(reader, story, table);
    if (!count) {
        setU16(story, table.offset, kNoTID);
        return true;
    }
    const TID tid = u16(story, table.offset);
    if (tid == 0 || tid == kNoTID) return false;
    if (covering)
        appendCoveringRuns(reader, tid, *count, needed, length, RecordBytes(recordSize));
    else
        appendUpTo(reader, tid, *count, needed, RecordBytes(recordSize));
    return false;
}

// The text's length, after a missing or empty text has become a single space.
uint32_t checkText(TSRecoveryReader& reader, uint8_t* story, bool& changed) {
    const auto count = countOf(reader, story, kText);
    if (!count) changed |= ensure_table(reader, story, kText.offset, kText.tableClass);
    if (count.value_or(0) > 0) return *count;
    const uint8_t space = ' ';
    static_cast<void>(reader.AppendRecords(u16(story, kText.offset), 1, 1, &space));
    TableInfo info;
    return reader.GetTableInfo(u16(story, kText.offset), info) == kReaderOK
               ? std::max<uint32_t>(info.count, 1)
               : 1;
}

}  // namespace

int TSStoryValidator::ValidateRecord(TID tid, RIX, uint8_t* record, bool& changed) {
    TSValidationContext* context = TSValidationContext::current();
    if (!context || !record_holds(*context, tid, kStoryBytes)) return 0;
    TSRecoveryReader& reader = context->reader();
    if (!countOf(reader, record, kHoles))
        changed |= ensure_table(reader, record, kHoles.offset, kHoles.tableClass);
    const uint32_t length = checkText(reader, record, changed);
    const uint32_t needed = runs_needed(length);
    changed |= checkRuns(reader, record, kCharacterRuns, length, needed, default_character_run());
    changed |= checkRuns(reader, record, kParagraphRuns, length, needed, default_paragraph_run());
    changed |= checkOptionalRuns(reader, record, kTabRuns, length, needed, kTabRunRecordSize, true);
    // Sub-text runs have no run-length rule.
    changed |= checkOptionalRuns(reader, record, kSubTextRuns, length, needed, kSubTextRunRecordSize, false);
    changed |= check_record_reference_none(*context, record, kLink, publication_table(*context, kLinkTable));
    return 0;
}
