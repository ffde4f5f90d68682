#include "kivhandles/ColorSpaceHandle.h"

#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

KIVInt32 CROVColorSpace::GetFamily() const {
    return ask<ROVColorSpaceGetFamilyProc, KIVInt32>(ROVColorSpaceRows::GetFamily);
}

KIVInt32 CROVColorSpace::NumComponents() const {
    return ask<ROVColorSpaceNumComponentsProc, KIVInt32>(ROVColorSpaceRows::NumComponents);
}

bool CROVColorSpace::HasAlpha() const {
    return ask<ROVColorSpaceHasAlphaProc, KIVInt32>(ROVColorSpaceRows::HasAlpha) != 0;
}

std::vector<KIVUInt8> CROVColorSpace::GetIndexedTable() const {
    const KIVUInt8* table = nullptr;
    KIVInt32 size = 0;
    call<ROVColorSpaceGetIndexedTableProc>(ROVColorSpaceRows::GetIndexedTable, &table, &size);
    return table ? std::vector<KIVUInt8>(table, table + size) : std::vector<KIVUInt8>();
}

}  // namespace KIV_T_MT
