/*
 * Reads the properties of a host image and turns its raw answers into handles or plain values.
 * Each getter sets a local to zero or null, lets the host fill it, passes the error to Check and
 * only then uses it. Results differ in ownership: some containers are wrapped by a constructor,
 * while others carry a reference that has to be adopted or released here. The iterator filled by
 * InstantiateImage then gives out tiles and their images.
 */
#include "kivhandles/ImageHandles.h"

#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

CROVColorSpace CROVImage::GetColorSpace() const {
    KIVContainer colorSpace = nullptr;
    Check(proc<ROVImageRows::GetColorSpace>()(get(), &colorSpace));
    return CROVColorSpace(colorSpace);
}

// The wrapper adds a reference of its own through AddRef, so the pixels stay valid for as long as
// the returned object holds the buffer, even if this image handle goes away.
KIVSharedBufferRef CROVImage::GetSharedBuffer() const {
    KIVSharedBuff pixels = nullptr;
    Check(proc<ROVImageRows::GetSharedBuffer>()(get(), &pixels));
    return KIVSharedBufferRef(pixels);
}

void CROVImage::GetBounds(KIVInt32 bounds[4]) const { Check(proc<ROVImageRows::GetBounds>()(get(), bounds)); }

KIVInt32 CROVImage::GetBitsPerPixel() const {
    KIVInt32 bitsPerPixel = 0;
    Check(proc<ROVImageRows::GetBitsPerPixel>()(get(), &bitsPerPixel));
    return bitsPerPixel;
}

KIVInt32 CROVImage::GetByteWidth() const {
    KIVInt32 byteWidth = 0;
    Check(proc<ROVImageRows::GetByteWidth>()(get(), &byteWidth));
    return byteWidth;
}

KIVInt32 CROVImage::GetEncoding() const {
    KIVInt32 encoding = 0;
    Check(proc<ROVImageRows::GetEncoding>()(get(), &encoding));
    return encoding;
}

// The pointer is handed on as the host gave it and nothing is copied, so the caller must not free
// it. It stays null if the host sets nothing.
const float* CROVImage::GetDecode() const {
    const float* decode = nullptr;
    Check(proc<ROVImageRows::GetDecode>()(get(), &decode));
    return decode;
}

const KIVInt32* CROVImage::GetChromaKey() const {
    const KIVInt32* key = nullptr;
    Check(proc<ROVImageRows::GetChromaKey>()(get(), &key));
    return key;
}

bool CROVImage::IsVirtual() const {
    KIVInt32 isVirtual = 0;
    Check(proc<ROVImageRows::IsVirtual>()(get(), &isVirtual));
    return isVirtual != 0;
}

void CROVImage::InstantiateImage(CROVImage& image, CROVVirtualImageIterator& iterator) const {
    KIVContainer instance = nullptr;
    KIVContainer tiles = nullptr;
    Check(proc<ROVImageRows::InstantiateImage>()(get(), 2, &instance, &tiles));
    // Both results are adopted before either handle is built. If building one of them throws, the
    // two creation references are still dropped.
    const KIVContainerRef heldImage = KIVContainerRef::adopt(instance);
    const KIVContainerRef heldTiles = KIVContainerRef::adopt(tiles);
    image = CROVImage(heldImage.get());
    // An image need not come with tiles. The caller's iterator is then overwritten with an empty
    // one, so no older iterator survives the call.
    iterator = tiles ? CROVVirtualImageIterator(heldTiles.get()) : CROVVirtualImageIterator();
}

CROVVirtualImageTile CROVVirtualImageIterator::GetTile() const {
    KIVContainer tile = nullptr;
    Check(proc<ROVVirtualImageIteratorRows::GetTile>()(get(), &tile));
    // A null tile becomes an empty handle instead of going through the wrapping constructor.
    return tile ? CROVVirtualImageTile(tile) : CROVVirtualImageTile();
}

CROVImage CROVVirtualImageIterator::GetTileImage() const {
    KIVContainer image = nullptr;
    Check(proc<ROVVirtualImageIteratorRows::GetTileImage>()(get(), &image));
    return image ? CROVImage(image) : CROVImage();
}

StaticHandle<ROVOPIRows> CROVImage::GetOPI() const {
    KIVContainer opi = nullptr;
    Check(proc<ROVImageRows::GetOPI>()(get(), &opi));
    // The row answers a reference of its own, which the handle takes over.
    return opi ? StaticHandle<ROVOPIRows>::adopt(opi) : StaticHandle<ROVOPIRows>();
}

bool CROVImage::IsSmoothPressel() const {
    KIVInt32 smooth = 0;
    Check(proc<ROVImageRows::IsSmoothPressel>()(get(), &smooth, 0));
    return smooth != 0;
}

bool CROVImage::UsesLessThan256Colors(KIVSharedBufferRef& palette) const {
    KIVInt32 yes = 0;
    KIVSharedBuff buffer = nullptr;
    Check(proc<ROVImageRows::UsesLessThan256Colors>()(get(), &yes, &buffer));
    // The palette takes its own reference first and the one returned by the row is released
    // afterwards. In the opposite order the buffer could be gone before palette holds it.
    palette = KIVSharedBufferRef(buffer);
    auto release = CoreTables::sharedBuffers.proc<kivclient::KIVSharedBuffRows::Release>();
    if (buffer && release) release(buffer);
    return yes != 0;
}

CVOREdivir CROVImage::GetExistingCompressionParams() const {
    KIVContainer parameters = nullptr;
    Check(proc<ROVImageRows::GetExistingCompressionParams>()(get(), &parameters));
    return parameters ? CVOREdivir(parameters) : CVOREdivir();
}

std::optional<CKIVPositionableStream> CROVImage::GetExistingCompressionStream() const {
    KIVContainer stream = nullptr;
    Check(proc<ROVImageRows::GetExistingCompressionStream>()(get(), &stream));
    // No stream is a normal answer and gives nullopt, so the caller can tell it from a host error,
    // which goes to Check.
    if (stream == nullptr) return std::nullopt;
    return CKIVPositionableStream(stream);
}

}  // namespace KIV_T_MT
