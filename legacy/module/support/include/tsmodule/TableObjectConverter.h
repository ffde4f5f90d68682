#pragma once

#include "tsmodule/ModuleMemory.h"

// What converts one embedded table object. The support object keeps the
// current one and deletes it with the document's maps.
class TableObjectConverter : public tsmodule::ModuleAllocated {
public:
    TableObjectConverter() = default;
    TableObjectConverter(const TableObjectConverter&) = delete;
    TableObjectConverter& operator=(const TableObjectConverter&) = delete;
    virtual ~TableObjectConverter() = default;
};
