/*
 * Answers questions about a colour space by calling the bound host table with the handle's
 * container and local out-parameters; Check sees the host's result before a value is returned.
 */
#include "kivhandles/ColorSpaceHandle.h"

#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

KIVInt32 CROVColorSpace::GetFamily() const {
    KIVInt32 family = 0;
    Check(proc<ROVColorSpaceRows::GetFamily>()(get(), &family));
    return family;
}

KIVInt32 CROVColorSpace::NumComponents() const {
    KIVInt32 count = 0;
    Check(proc<ROVColorSpaceRows::NumComponents>()(get(), &count));
    return count;
}

bool CROVColorSpace::HasAlpha() const {
    KIVInt32 hasAlpha = 0;
    Check(proc<ROVColorSpaceRows::HasAlpha>()(get(), &hasAlpha));
    return hasAlpha != 0;
}

std::vector<KIVUInt8> CROVColorSpace::GetIndexedTable() const {
    const KIVUInt8* table = nullptr;
    KIVInt32 size = 0;
    Check(proc<ROVColorSpaceRows::GetIndexedTable>()(get(), &table, &size));
    // The bytes are copied, so the vector does not depend on the host's table.
    return table ? std::vector<KIVUInt8>(table, table + size) : std::vector<KIVUInt8>();
}

}  // namespace KIV_T_MT
