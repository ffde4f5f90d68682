#include "kivhandles/GraphicsHandles.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

KIVInt32 CROVColorSpace::GetFamily() const {
    KIVInt32 family = 0;
    call<ROVColorSpaceGetFamilyProc>(ROVColorSpaceRows::GetFamily, &family);
    return family;
}

KIVInt32 CROVColorSpace::NumComponents() const {
    KIVInt32 count = 0;
    call<ROVColorSpaceNumComponentsProc>(ROVColorSpaceRows::NumComponents, &count);
    return count;
}

bool CROVColorSpace::HasAlpha() const {
    KIVInt32 hasAlpha = 0;
    call<ROVColorSpaceHasAlphaProc>(ROVColorSpaceRows::HasAlpha, &hasAlpha);
    return hasAlpha != 0;
}

std::vector<KIVUInt8> CROVColorSpace::GetIndexedTable() const {
    const KIVUInt8* table = nullptr;
    KIVInt32 size = 0;
    call<ROVColorSpaceGetIndexedTableProc>(ROVColorSpaceRows::GetIndexedTable, &table, &size);
    return table ? std::vector<KIVUInt8>(table, table + size) : std::vector<KIVUInt8>();
}

CROVPath::Data CROVPath::GetPathData() const {
    Data data;
    call<ROVPathGetPathDataProc>(ROVPathRows::GetPathData, &data.count, &data.points, &data.ops, &data.flags);
    return data;
}

void CROVPath::GetBoundingBox(const KIVMatrix* matrix, float box[4]) const {
    call<ROVPathGetBoundingBoxProc>(ROVPathRows::GetBoundingBox, matrix, box);
}

CROVPath CROVPath::Transform(const KIVMatrix* matrix) const {
    KIVContainer path = nullptr;
    call<ROVPathTransformProc>(ROVPathRows::Transform, matrix, &path);
    return CROVPath(StaticHandle::adopt(path));
}

KIVInt32 CFZTextList::GetNumText() const {
    KIVInt32 count = 0;
    call<FZTextListGetNumTextProc>(FZTextListRows::GetNumText, &count);
    return count;
}

KIVContainer CFZTextList::GetNthText(KIVInt32 index) const {
    KIVContainer text = nullptr;
    call<FZTextListGetNthTextProc>(FZTextListRows::GetNthText, index, &text);
    return text;
}

void CFZTextList::AddText(KIVContainer text) const {
    call<FZTextListAddTextProc>(FZTextListRows::AddText, text);
}

}  // namespace KIV_T_MT
