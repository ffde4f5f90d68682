#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/TS65TableListState.h"

#include <cstdint>

// A list of runs laid end to end over a story's text, one run state a run:
// each run starts where the one before it ended. A kind of run says how its
// list element and its run states are made.
class TS65RunListState : public TS65TableListState {
public:
    // The run table and the run lengths, as the story left them for its final
    // text.
    void Init(uint16_t tid, const tsmodule::ModuleVector<uint32_t>& lengths);
    TS65State* NextChildState() override;

    uint32_t RunCount() const { return fCount; }
    uint32_t StartOf(uint32_t index) const { return fStarts[index]; }
    // One before the start for a run of no characters.
    uint32_t EndOf(uint32_t index) const { return fEnds[index]; }

protected:
    // Runs of no characters are skipped unless a kind keeps them.
    virtual bool KeepsEmptyRuns() const { return false; }
    // A new, initialized run state for the run at `index`.
    virtual TS65State* MakeRunState(uint32_t index, uint32_t start, uint32_t end) = 0;

private:
    tsmodule::ModuleVector<uint32_t> fStarts;
    tsmodule::ModuleVector<uint32_t> fEnds;
    uint32_t fNext = 0;
};

// One run of a run list: its record by table and index, and the characters it
// covers, first and last.
class TS65RunState : public TS65TableListState {
public:
    void Init(uint16_t tid, uint32_t rix, uint32_t start, uint32_t end);

protected:
    // The run's record, or another of its table; a failed read ends the
    // import with `failure`.
    const uint8_t* ReadRunRecord(uint32_t rix, const char* failure);

    uint32_t fRIX = 0;
    uint32_t fStart = 0;
    uint32_t fEnd = 0;
};
