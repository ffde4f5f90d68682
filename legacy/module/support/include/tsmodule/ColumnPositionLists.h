#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>

class MVGColumnPositionList;

// The column lists the master pages hand over for the regular pages made on
// them, each under the RIDs of the records it serves. The lists are owned from
// the moment they are handed in.
class ColumnPositionLists {
public:
    ColumnPositionLists() = default;
    ColumnPositionLists(const ColumnPositionLists&) = delete;
    ColumnPositionLists& operator=(const ColumnPositionLists&) = delete;
    ~ColumnPositionLists() { Clear(); }

    // Keeps the list under the keys; a key already there keeps its earlier
    // list. 0 for a null list. When the append fails the list is deleted and
    // FailedAllocation passes on, with nothing else changed.
    uint16_t Add(MVGColumnPositionList* list, const uint32_t* keys, uint32_t keyCount);
    // The first list entered under the key, or null.
    MVGColumnPositionList* Find(uint32_t key) const;
    uint32_t Count() const { return static_cast<uint32_t>(lists_.size()); }
    // Deletes every list.
    void Clear();

private:
    struct KeyEntry {
        uint32_t key;
        uint32_t position;
    };

    tsmodule::ModuleVector<MVGColumnPositionList*> lists_;
    // Sorted by key, each key once.
    tsmodule::ModuleVector<KeyEntry> keys_;
};
