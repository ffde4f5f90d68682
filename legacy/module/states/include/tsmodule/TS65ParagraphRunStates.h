#pragma once

#include "tsmodule/TS65RunListState.h"

#include <cstdint>

// The paragraph runs of a story, one a non-empty run of its paragraph table.
class TS65ParagraphRunListState : public TS65RunListState {
public:
    Element* CreateElement() override;

protected:
    TS65State* MakeRunState(uint32_t index, uint32_t start, uint32_t end) override;
};

// One paragraph run: its style, and its look from its own record and its
// style's.
class TS65ParagraphRunState : public TS65RunState {
public:
    Element* CreateElement() override;

private:
    // The style record by its RID in the style table; a failed read ends the
    // import.
    const uint8_t* ReadStyleRecord(uint16_t tid, uint32_t rid);
};
