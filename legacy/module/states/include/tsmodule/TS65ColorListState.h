#pragma once

#include "tsmodule/TS65TableListState.h"

class MVGColorList;

// Yields the colour list and registers every colour in the support: by table
// position, as a colour entry, as a colour key, and as the first or paper
// colour.
class TS65ColorListState : public TS65TableListState {
public:
    void Init(uint16_t tid);
    Element* CreateElement() override;

private:
    // Adds the colours of one pass: the tints or all the others.
    void addColors(MVGColorList* list, bool tints);
    // Makes and registers the colour of a record at an index.
    uint32_t addColor(MVGColorList* list, const uint8_t* record, uint32_t rix, bool tint);
};
