#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/PageBody.h"
#include "tsmodule/TS65TableListState.h"

class MVGColumnPositionList;
class Element;

// The one or two pages of a spread; a pair's state stands at its right page.
class TS65PageListState : public TS65TableListState {
public:
    void Init(uint16_t tid, uint32_t rix, uint16_t mode);

protected:
    // A copy of the record at an index or RID; failures raise the read failure.
    tsmodule::ModuleVector<uint8_t> copyAt(uint32_t rix, uint32_t size, const char* failure);
    tsmodule::ModuleVector<uint8_t> copyByRID(uint32_t rid, uint32_t size, const char* failure);
    uint32_t ridOf(uint32_t rix, const char* failure);
    uint32_t rixOf(uint32_t rid, const char* failure);
    // The master page element registered for a master record's RID, or none.
    uint32_t masterPageOf(uint32_t rid);
    page_body::Box publicationPage(bool left) const;

    uint32_t fRIX = 0;
    uint16_t fMode = 0;
};

// Master pages register themselves and their columns for the regular pages.
class TS65MasterPageListState : public TS65PageListState {
public:
    Element* CreateElement() override;

private:
    void addPage(Element* list, const uint8_t* record, const uint8_t* body, page_body::Box box,
                 page_body::Box page, uint16_t mode, uint32_t rid, uint32_t alsoRid);
};

// Regular pages take their margins from their master and its columns unless
// they keep their own.
class TS65RegularPageListState : public TS65PageListState {
public:
    Element* CreateElement() override;

private:
    // The margin box of a master record: its left or right one.
    page_body::Box masterBox(uint32_t masterRid, bool left, bool nextRecord);
    void addColumns(Element* page, const uint8_t* body, bool left, const page_body::Box& origin);
    Element* addPage(Element* list, const uint8_t* body, page_body::Box box, page_body::Box page, uint16_t mode,
                     double sideLength, uint16_t side, uint32_t master, uint32_t rix);

    uint32_t fMasterRID = 0xFFFFFFFF;
};
