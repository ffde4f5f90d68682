#pragma once

#include "tsmodule/TS65TableListState.h"

#include <cstdint>

// The document's stories: one parent story per record of the story table.
class TS65StoryListState : public TS65TableListState {
public:
    void Init(uint16_t tid);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    uint32_t fNext = 0;
};

// One story record's parent story; its one child state reads the text.
class TS65ParentStoryState : public TS65TableListState {
public:
    void Init(uint16_t tid, uint32_t rix);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    uint32_t fRIX = 0;
    uint32_t fParent = 0xFFFFFFFF;
    bool fChildGiven = false;
};
