// Handles of host images, their OPI data and the tiles of virtual images.
#pragma once

#include "kivhandles/ColorSpaceHandle.h"
#include "kivhandles/KIVSharedBufferRef.h"
#include "kivhandles/ObjectModel.h"
#include "kivhandles/Streams.h"

#include <optional>

namespace KIV_T_MT {

using CROVOPI = StaticHandle<ROVOPIRows>;

class CROVVirtualImageIterator;

class CROVImage : public StaticHandle<ROVImageRows> {
public:
    using StaticHandle::StaticHandle;
    explicit CROVImage(StaticHandle handle) : StaticHandle(std::move(handle)) {}

    CROVColorSpace GetColorSpace() const;
    // The pixels, shared with the image.
    KIVSharedBufferRef GetSharedBuffer() const;
    void GetBounds(KIVInt32 bounds[4]) const;
    KIVInt32 GetBitsPerPixel() const;
    KIVInt32 GetByteWidth() const;
    KIVInt32 GetEncoding() const;
    // Two values per colour component, or none.
    const float* GetDecode() const;
    // A low and a high value per colour component, or none.
    const KIVInt32* GetChromaKey() const;
    bool IsVirtual() const;
    StaticHandle<ROVOPIRows> GetOPI() const;
    // Whether the host finds the image smooth, a photograph rather than a drawing.
    bool IsSmoothPressel() const;
    // True with the palette when the image uses fewer than 256 colours.
    bool UsesLessThan256Colors(KIVSharedBufferRef& palette) const;
    // The parameter dictionary and the compressed bytes a loaded image keeps, or empty.
    CVOREdivir GetExistingCompressionParams() const;
    std::optional<CKIVPositionableStream> GetExistingCompressionStream() const;
    // The image made real (mode 2) and an iterator over its tiles.
    void InstantiateImage(CROVImage& image, CROVVirtualImageIterator& iterator) const;
};

using CROVVirtualImageTile = MethodHandle<ROVVirtualImageTileRows>;

// An iterator over the tiles of a virtual image; an empty handle after the last.
class CROVVirtualImageIterator : public MethodHandle<ROVVirtualImageIteratorRows> {
public:
    using MethodHandle::MethodHandle;
    CROVVirtualImageIterator() = default;
    virtual ~CROVVirtualImageIterator() = default;
    CROVVirtualImageIterator(const CROVVirtualImageIterator&) = default;
    CROVVirtualImageIterator& operator=(const CROVVirtualImageIterator&) = default;

    virtual CROVVirtualImageTile GetTile() const;
    virtual CROVImage GetTileImage() const;
};

}  // namespace KIV_T_MT
