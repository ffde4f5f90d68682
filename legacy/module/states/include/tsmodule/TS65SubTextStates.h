#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/TS65TableListState.h"

#include <cstdint>

// The sub-text runs of one kind (rubi, TCY or kenten) of a story's sub-text
// table, each with the character run its first character lies in.
class TS65SubTextListState : public TS65TableListState {
public:
    // The sub-text and character-run tables with the run lengths the story
    // left for its final text; walks the sub-text records at once.
    void Init(uint16_t tid, const tsmodule::ModuleVector<uint32_t>& lengths, uint16_t characterTID,
              const tsmodule::ModuleVector<uint32_t>& characterLengths, uint16_t kind);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    struct Run {
        uint32_t start;
        uint32_t end;
        uint32_t rix;
        uint32_t characterRIX;
    };

    uint16_t fKind = 0;
    uint16_t fCharacterTID = kNoTable;
    tsmodule::ModuleVector<Run> fRuns;
    uint32_t fNext = 0;
};

// One sub-text run and the look of its characters: the character run's,
// changed by what the sub-text record overrides.
class TS65SubTextRunState : public TS65TableListState {
public:
    void Init(uint16_t tid, uint32_t rix, uint32_t start, uint32_t end, uint16_t characterTID,
              uint32_t characterRIX);
    Element* CreateElement() override;

private:
    uint32_t fRIX = 0;
    uint32_t fStart = 0;
    uint32_t fEnd = 0;
    uint16_t fCharacterTID = kNoTable;
    uint32_t fCharacterRIX = 0;
};
