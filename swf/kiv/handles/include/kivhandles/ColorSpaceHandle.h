// The handle of a host colour space.
#pragma once

#include "kivhandles/ClientHandles.h"

#include <vector>

namespace KIV_T_MT {

class CROVColorSpace : public StaticHandle<ROVColorSpaceRows> {
public:
    using StaticHandle::StaticHandle;
    explicit CROVColorSpace(StaticHandle handle) : StaticHandle(std::move(handle)) {}

    KIVInt32 GetFamily() const;
    KIVInt32 NumComponents() const;
    bool HasAlpha() const;
    // The entries of an indexed space (A, R, G, B with alpha, else R, G, B).
    std::vector<KIVUInt8> GetIndexedTable() const;
};

}  // namespace KIV_T_MT
