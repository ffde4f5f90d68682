// Handles of host ports: per-implementation tables, with the graphics-state,
// raster or display-list tables of the same container.
#pragma once

#include "kivhandles/ImageHandles.h"

#include <optional>

namespace KIV_T_MT {

using CROVPort = MethodHandle<ROVPortRows>;

// A port with its graphics-state table, bound for the same container.
class CROVGStatePort : public CROVPort {
public:
    explicit CROVGStatePort(KIVContainer port)
        : CROVPort(port), gstate_(FindMethodTable<ROVGStatePortRows>(get())) {}
    void* const* gstateTable() const { return gstate_; }

private:
    void* const* gstate_;
};

// A port with a static table of one more interface (raster or display-list).
template <typename Rows>
class CROVPortWith : public CROVPort {
public:
    CROVPortWith() = default;
    explicit CROVPortWith(KIVContainer port) : CROVPort(port), extra_(hostTable<Rows>.get()) {}
    bool usable() const { return extra_ != nullptr; }
    KIVStaticTable<Rows>* extraTable() const { return extra_; }

private:
    KIVStaticTable<Rows>* extra_ = nullptr;
};
using CROVRasterPort = CROVPortWith<ROVRasterPortRows>;
// A raster port drawing into the image, erased at once when asked; none when
// the new-raster-port table cannot be bound.
std::optional<CROVRasterPort> NewROVRasterPort(const CROVImage& image, bool erase);
using CROVDisplayListPort = CROVPortWith<ROVDisplayListPortRows>;

}  // namespace KIV_T_MT
