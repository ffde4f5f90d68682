#pragma once

#include "marvosa/MVString.h"
#include "tsmodule/MapKeys.h"
#include "tsmodule/ModuleContainers.h"

#include <cstdint>

// Font names and the elements made for them. The names sit in a pooled array
// of framework strings that grows by a fixed step; their identifiers and keys
// sit at the same positions beside it.
class FontNameMap {
public:
    explicit FontNameMap(uint32_t growthStep);
    FontNameMap(const FontNameMap&) = delete;
    FontNameMap& operator=(const FontNameMap&) = delete;
    ~FontNameMap();

    // 1 when added, 0 when the name is already there.
    uint16_t Add(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key);
    uint16_t Find(const IMVString* name, MVID_MVType& identifier, TID_RIX& key) const;
    uint16_t Update(const IMVString* name, const MVID_MVType& identifier, const TID_RIX& key);
    uint32_t Count() const { return count_; }
    void Clear();

private:
    // The position of the first entry with the name, or Count().
    uint32_t find(const IMVString* name) const;
    void grow();

    IMVStringPtr* names_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    uint32_t growthStep_;
    tsmodule::ModuleVector<MVID_MVType> identifiers_;
    tsmodule::ModuleVector<TID_RIX> keys_;
};
