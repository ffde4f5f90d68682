#pragma once

#include "lintel/IDataBase.h"

#include <cstdint>

// Objects of one database, as the caller holds them: a view, valid while the
// caller's UIDs are.
struct UIDList {
    IDataBase* database = nullptr;
    const UID* items = nullptr;
    std::int32_t count = 0;

    bool IsEmpty() const { return count <= 0 || !items; }
    std::int32_t Length() const { return IsEmpty() ? 0 : count; }
    UID At(std::int32_t index) const { return index >= 0 && index < Length() ? items[index] : kInvalidUID; }
};
