#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>

struct IUnknown;

// The storages opened on the way to a stream inside a compound file, outermost
// first. Each holds one reference, given back (innermost first) when the list
// is deleted, so the file is not left open.
class OpenedStorages : public tsmodule::ModuleAllocated {
public:
    OpenedStorages() = default;
    OpenedStorages(const OpenedStorages&) = delete;
    OpenedStorages& operator=(const OpenedStorages&) = delete;
    ~OpenedStorages();

    // Takes the caller's reference; when the append fails it is released and
    // FailedAllocation passes on.
    void Add(IUnknown* storage);
    uint32_t Count() const { return static_cast<uint32_t>(storages_.size()); }
    IUnknown* At(uint32_t index) const { return index < storages_.size() ? storages_[index] : nullptr; }

private:
    tsmodule::ModuleVector<IUnknown*> storages_;
};
