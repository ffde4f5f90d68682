#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/SpreadPairing.h"
#include "tsmodule/TS65TableListState.h"

// The master spreads: the list, then one state per spread with its guides and
// its master pages. Walked before the regular side, which finds the master
// pages and their columns in the support.
class TS65MasterSpreadListState : public TS65TableListState {
public:
    void Init(uint16_t tid);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    tsmodule::ModuleVector<tsmodule::SpreadEntry> fSpreads;
    uint32_t fNext = 0;
};

class TS65MasterSpreadState : public TS65TableListState {
public:
    void Init(uint16_t tid, uint32_t rix, uint16_t mode);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    uint32_t fRIX = 0;
    uint16_t fMode = 0;
    char fName[32] = {};
    uint16_t fDrawingObjectTID = kNoTable;
    uint16_t fChildCounter = 0;
};

// The regular spreads, paired by the publication's layout; each yields its
// guides and its pages.
class TS65RegularSpreadListState : public TS65TableListState {
public:
    void Init(uint16_t tid);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    tsmodule::ModuleVector<tsmodule::SpreadEntry> fSpreads;
    uint32_t fNext = 0;
};

class TS65RegularSpreadState : public TS65TableListState {
public:
    // In a pair the state stands at the pair's right page.
    void Init(uint16_t tid, uint32_t rix, uint16_t mode, uint16_t first, uint16_t last);
    Element* CreateElement() override;
    TS65State* NextChildState() override;

private:
    uint32_t fRIX = 0;
    uint16_t fMode = 0;
    uint16_t fFirst = 0;
    uint16_t fLast = 0;
    uint16_t fChildCounter = 0;
};
