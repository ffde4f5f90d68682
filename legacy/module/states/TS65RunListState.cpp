/*
 * Turns a list of run lengths into consecutive character ranges and hands out one child state per
 * run, each keeping its row and range for reading its record.
 */
#include "tsmodule/TS65RunListState.h"

#include "tsmodule/ConversionException.h"

namespace {
constexpr char kInvalidTable[] = "Invalid TID passed in for the Story list";
}  // namespace

void TS65RunListState::Init(uint16_t tid, const tsmodule::ModuleVector<uint32_t>& lengths) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, kInvalidTable);
    fStarts.reserve(lengths.size());
    fEnds.reserve(lengths.size());
    uint32_t start = 0;
    for (const uint32_t length : lengths) {
        fStarts.push_back(start);
        // Ends are inclusive: lengths 5, 0, 3 give 0-4, 5-4 and 5-7. An empty run thus ends one
        // before its start, and at position 0 its end wraps to 0xFFFFFFFF.
        fEnds.push_back(start + length - 1);
        start += length;
    }
    fCount = static_cast<uint32_t>(lengths.size());
}

TS65State* TS65RunListState::NextChildState() {
    RequireInit();
    // Adding 1 to the end undoes that wrap, so a leading empty run is skipped too. Skipped runs
    // still use up their index, keeping later ones matched to their rows.
    if (!KeepsEmptyRuns())
        while (fNext < fCount && fEnds[fNext] + 1 == fStarts[fNext]) ++fNext;
    if (fNext >= fCount) return nullptr;
    const uint32_t index = fNext++;
    return MakeRunState(index, fStarts[index], fEnds[index]);
}

void TS65RunState::Init(uint16_t tid, uint32_t rix, uint32_t start, uint32_t end) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, kInvalidTable);
    fRIX = rix;
    fStart = start;
    fEnd = end;
}

const uint8_t* TS65RunState::ReadRunRecord(uint32_t rix, const char* failure) {
    uint16_t status = 0;
    const uint8_t* record = ReadRecordOf(fTID, rix, status);
    // A table too short for its own count yields no record.
    ThrowIfRunReadFailed(record == nullptr ? (status != 0 ? status : 0xFFFF) : 0, failure);
    return record;
}
