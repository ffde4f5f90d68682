#include "kivhandles/ImageHandles.h"

#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

CROVColorSpace CROVImage::GetColorSpace() const {
    return CROVColorSpace(ask<ROVImageGetColorSpaceV3, KIVContainer>(ROVImageRows::GetColorSpace));
}

KIVSharedBufferRef CROVImage::GetSharedBuffer() const {
    return KIVSharedBufferRef(ask<ROVImageGetSharedBuffer, KIVSharedBuff>(ROVImageRows::GetSharedBuffer));
}

void CROVImage::GetBounds(KIVInt32 bounds[4]) const {
    call<ROVImageGetBounds>(ROVImageRows::GetBounds, bounds);
}

KIVInt32 CROVImage::GetBitsPerPixel() const {
    return ask<ROVImageGetBitsPerPixelV2, KIVInt32>(ROVImageRows::GetBitsPerPixel);
}

KIVInt32 CROVImage::GetByteWidth() const {
    return ask<ROVImageGetByteWidth, KIVInt32>(ROVImageRows::GetByteWidth);
}

KIVInt32 CROVImage::GetEncoding() const {
    return ask<ROVImageGetEncoding, KIVInt32>(ROVImageRows::GetEncoding);
}

const float* CROVImage::GetDecode() const {
    const float* decode = nullptr;
    call<ROVImageGetDecode>(ROVImageRows::GetDecode, &decode);
    return decode;
}

const KIVInt32* CROVImage::GetChromaKey() const {
    const KIVInt32* key = nullptr;
    call<ROVImageGetChromaKey>(ROVImageRows::GetChromaKey, &key);
    return key;
}

bool CROVImage::IsVirtual() const { return ask<ROVImageIsVirtual, KIVInt32>(ROVImageRows::IsVirtual) != 0; }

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

StaticHandle<ROVOPIRows> CROVImage::GetOPI() const {
    KIVContainer opi = nullptr;
    call<ROVImageGetOPI>(ROVImageRows::GetOPI, &opi);
    // The row answers a reference of its own, which the handle takes over.
    return opi ? StaticHandle<ROVOPIRows>::adopt(opi) : StaticHandle<ROVOPIRows>();
}

bool CROVImage::IsSmoothPressel() const {
    KIVInt32 smooth = 0;
    call<ROVImageIsSmoothPressel>(ROVImageRows::IsSmoothPressel, &smooth, 0);
    return smooth != 0;
}

bool CROVImage::UsesLessThan256Colors(KIVSharedBufferRef& palette) const {
    KIVInt32 yes = 0;
    KIVSharedBuff buffer = nullptr;
    call<ROVImageUsesLessThan256Colors>(ROVImageRows::UsesLessThan256Colors, &yes, &buffer);
    palette = KIVSharedBufferRef(buffer);
    auto release = CoreTables::sharedBuffers.proc<kivclient::KIVSharedBuffRows::Release>();
    if (buffer && release) release(buffer);
    return yes != 0;
}

CVOREdivir CROVImage::GetExistingCompressionParams() const {
    KIVContainer parameters = nullptr;
    call<ROVImageGetExistingCompressionParams>(ROVImageRows::GetExistingCompressionParams, &parameters);
    return parameters ? CVOREdivir(parameters) : CVOREdivir();
}

std::optional<CKIVPositionableStream> CROVImage::GetExistingCompressionStream() const {
    KIVContainer stream = nullptr;
    call<ROVImageGetExistingCompressionStream>(ROVImageRows::GetExistingCompressionStream, &stream);
    if (stream == nullptr) return std::nullopt;
    return CKIVPositionableStream(stream);
}

}  // namespace KIV_T_MT
