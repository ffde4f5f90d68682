/*
 * Owns opened storages and releases them from last to first; Add takes over the reference even
 * when storing it fails.
 */
#include "tsmodule/OpenedStorages.h"

#include <unknwn.h>

OpenedStorages::~OpenedStorages() {
    for (auto at = storages_.rbegin(); at != storages_.rend(); ++at) (*at)->Release();
}

void OpenedStorages::Add(IUnknown* storage) {
    if (storage == nullptr) return;
    try {
        storages_.push_back(storage);
    } catch (...) {
        storage->Release();
        throw;
    }
}
