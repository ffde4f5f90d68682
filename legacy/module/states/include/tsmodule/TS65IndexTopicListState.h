#pragma once

#include "tsmodule/TS65State.h"

#include <cstdint>

class TS65Support;

// Yields the index topic list: one topic per group of topic records, each
// record's topic entered in the support's index topic map. Its Init also
// appends the document's index cross-references to the support's index
// marker entries, for the story that holds the generated index.
class TS65IndexTopicListState : public TS65State {
public:
    ~TS65IndexTopicListState() override;
    // A table of 0xFFFF leaves the state with nothing to yield.
    void Init(uint16_t tid);
    Element* CreateElement() override;

private:
    void AddCrossReferences();

    TS65Support* fSupport = nullptr;
    uint16_t fTID = 0xFFFF;
    uint32_t fCount = 0;
    bool fReady = false;
    bool fFailed = false;
};
