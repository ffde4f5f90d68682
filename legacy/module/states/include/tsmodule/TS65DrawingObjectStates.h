#pragma once

#include "tsmodule/TS65TableListState.h"

#include <cstdint>

// The drawing objects of a page, a master page or the pasteboard, one state
// per object; or, in inline mode, the inline graphics of every story that
// registered an inline-graphic table, table after table.
class TS65DrawingObjectListState : public TS65TableListState {
public:
    // Whether a page or the publication names a drawing-object table: 0 is
    // the publication's own table, and 0xFFFF none, so neither gives a list.
    static bool Names(uint16_t tid) { return tid != 0 && tid != kNoTable; }

    void Init(uint16_t tid, uint16_t side, uint16_t master, uint16_t isInline, uint16_t pasteboard);
    // Inline mode, without a table of its own.
    void Init(uint16_t side, uint16_t master, uint16_t isInline, uint16_t pasteboard);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    TS65State* nextInTable();
    TS65State* nextInline();

    uint32_t fNext = 0;
    uint16_t fSide = 0;
    uint16_t fMaster = 0;
    uint16_t fInline = 0;
    uint16_t fPasteboard = 0;
    // Inline mode: the support's inline-graphic entry being walked.
    uint32_t fEntry = 0;
    bool fEntryOpen = false;
};

// One drawing object: its element with the children its kind has, registered
// with the support.
class TS65DrawingObjectState : public TS65TableListState {
public:
    void Init(uint16_t tid, uint32_t rix, uint16_t side, uint16_t master, uint16_t isInline);
    Element* CreateElement() override;
    // An embedded table's rows, once, after its element was made.
    TS65State* NextChildState() override;

private:
    uint32_t fRIX = 0;
    uint16_t fSide = 0;
    uint16_t fMaster = 0;
    uint16_t fInline = 0;
    bool fTableRowsDue = false;
};
