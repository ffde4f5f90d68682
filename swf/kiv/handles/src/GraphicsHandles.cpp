#include "kivhandles/GraphicsHandles.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"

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

CROVColorSpace CROVImage::GetColorSpace() const {
    KIVContainer colorSpace = nullptr;
    call<ROVImageGetColorSpaceV3>(ROVImageRows::GetColorSpace, &colorSpace);
    return CROVColorSpace(colorSpace);
}

KIVSharedBufferRef CROVImage::GetSharedBuffer() const {
    KIVSharedBuff pixels = nullptr;
    call<ROVImageGetSharedBuffer>(ROVImageRows::GetSharedBuffer, &pixels);
    return KIVSharedBufferRef(pixels);
}

void CROVImage::GetBounds(KIVInt32 bounds[4]) const {
    call<ROVImageGetBounds>(ROVImageRows::GetBounds, bounds);
}

KIVInt32 CROVImage::GetBitsPerPixel() const {
    KIVInt32 bits = 0;
    call<ROVImageGetBitsPerPixelV2>(ROVImageRows::GetBitsPerPixel, &bits);
    return bits;
}

KIVInt32 CROVImage::GetByteWidth() const {
    KIVInt32 width = 0;
    call<ROVImageGetByteWidth>(ROVImageRows::GetByteWidth, &width);
    return width;
}

KIVInt32 CROVImage::GetEncoding() const {
    KIVInt32 encoding = 0;
    call<ROVImageGetEncoding>(ROVImageRows::GetEncoding, &encoding);
    return encoding;
}

const float* CROVImage::GetDecode() const {
    const float* decode = nullptr;
    call<ROVImageGetDecode>(ROVImageRows::GetDecode, &decode);
    return decode;
}

bool CROVImage::IsVirtual() const {
    KIVInt32 isVirtual = 0;
    call<ROVImageIsVirtual>(ROVImageRows::IsVirtual, &isVirtual);
    return isVirtual != 0;
}

void CROVImage::InstantiateImage(CROVImage& image, CROVVirtualImageIterator& iterator) const {
    KIVContainer instance = nullptr;
    KIVContainer tiles = nullptr;
    call<ROVImageInstantiateImageV3>(ROVImageRows::InstantiateImage, 2, &instance, &tiles);
    const KIVContainerRef heldImage = KIVContainerRef::adopt(instance);
    const KIVContainerRef heldTiles = KIVContainerRef::adopt(tiles);
    image = CROVImage(heldImage.get());
    iterator = tiles ? CROVVirtualImageIterator(heldTiles.get()) : CROVVirtualImageIterator();
}

CROVVirtualImageTile CROVVirtualImageIterator::GetTile() const {
    KIVContainer tile = nullptr;
    call<ROVVirtualImageIteratorContainerGetTile>(ROVVirtualImageIteratorRows::GetTile, &tile);
    return tile ? CROVVirtualImageTile(tile) : CROVVirtualImageTile();
}

CROVImage CROVVirtualImageIterator::GetTileImage() const {
    KIVContainer image = nullptr;
    call<ROVVirtualImageIteratorContainerGetTileImage>(ROVVirtualImageIteratorRows::GetTileImage, &image);
    return image ? CROVImage(image) : CROVImage();
}

KIVInt32 CROVPaint::GetType() const {
    KIVInt32 type = 0;
    call<ROVPaintGetTypeProc>(ROVPaintRows::GetType, &type);
    return type;
}

CROVColorSpace CROVPaint::GetColorSpace() const {
    KIVContainer colorSpace = nullptr;
    call<ROVPaintGetColorSpaceProcV2>(ROVPaintRows::GetColorSpace, &colorSpace);
    return CROVColorSpace(colorSpace);
}

void CROVPaint::GetConstantValues(float* values) const {
    call<ROVPaintGetConstantValuesProc>(ROVPaintRows::GetConstantValues, values);
}

CROVPaint::ImageParameters CROVPaint::GetImageParameters() const {
    ImageParameters parameters;
    KIVContainer image = nullptr;
    call<ROVPaintGetImageParametersV4Proc>(ROVPaintRows::GetImageParameters, &image, &parameters.matrix,
                                           &parameters.flags);
    parameters.image = CROVImage(image);
    return parameters;
}

CKIVDictionary CKIVDictionary::CopyOf(const CKIVDictionary& source) {
    const KIVContainerRef made = KIVContainerRef::adopt(NewKIVDictionary());
    CKIVDictionary copy(made.get());
    Check(reinterpret_cast<OXMDictionaryCopyEntriesProc>(source.read_[OXMConstDictionaryRows::CopyEntries])(
        source.get(), copy.get()));
    return copy;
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
