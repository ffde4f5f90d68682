// Typed handles over host objects of the graphics manager, the font engine and
// the object model: a counted container with the table of its interface.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivhandles/ClientHandles.h"
#include "kivhandles/KIVSharedBufferRef.h"
#include "kivhandles/ObjectModel.h"
#include "kivhandles/Streams.h"

#include <optional>
#include <vector>

namespace KIV_T_MT {

using kivclient::FZBaseRows;
using kivclient::FZCMapRows;
using kivclient::FZEncodingRows;
using kivclient::FZFontDictRows;
using kivclient::FZFontInstanceRows;
using kivclient::FZTextListRows;
using kivclient::FZTextRows;
using kivclient::OXMConstDictionaryRows;
using kivclient::OXMDictionaryRows;
using kivclient::POSNumberRows;
using kivclient::ROVColorSpaceRows;
using kivclient::ROVDisplayListPortRows;
using kivclient::ROVFunctionRows;
using kivclient::ROVGStatePortRows;
using kivclient::ROVImageRows;
using kivclient::ROVOPIRows;
using kivclient::ROVPaintRows;
using kivclient::ROVPathRows;
using kivclient::ROVPortRows;
using kivclient::ROVRasterPortRows;
using kivclient::ROVSharedBezierPathRows;
using kivclient::ROVVirtualImageIteratorRows;
using kivclient::ROVVirtualImageTileRows;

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

class CROVPath : public StaticHandle<ROVPathRows> {
public:
    using StaticHandle::StaticHandle;
    explicit CROVPath(StaticHandle handle) : StaticHandle(std::move(handle)) {}

    struct Data {
        KIVInt32 count = 0;
        const float* points = nullptr;
        const KIVInt32* ops = nullptr;
        KIVInt32 flags = 0;
    };
    Data GetPathData() const;
    // The box united with the path's exact bounds under the matrix.
    void GetBoundingBox(const KIVMatrix* matrix, float box[4]) const;
    CROVPath Transform(const KIVMatrix* matrix) const;
    CROVPath Intersect(const CROVPath& other) const;
    CROVPath Optimize() const;
    // The outline of the stroke, made with the flatness 2.0.
    CROVPath Stroke(const ROVStrokeParams& params) const;
    // 0 outside, 1 inside, 2 crossing.
    KIVInt32 InPath(const KIVInt32 rect[4], const KIVMatrix* matrix) const;
};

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
    bool IsVirtual() const;
    StaticHandle<ROVOPIRows> GetOPI() const;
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

class CROVPaint : public StaticHandle<ROVPaintRows> {
public:
    using StaticHandle::StaticHandle;
    explicit CROVPaint(StaticHandle handle) : StaticHandle(std::move(handle)) {}

    struct ImageParameters {
        CROVImage image;
        KIVMatrix matrix{1, 0, 0, 1, 0, 0};
        KIVInt32 flags = 0;
    };

    KIVInt32 GetType() const;
    CROVColorSpace GetColorSpace() const;
    // Alpha first when the space has alpha, then R, G, B (raw tints for spot colours).
    void GetConstantValues(float* values) const;
    ImageParameters GetImageParameters() const;
};

using CROVOPI = StaticHandle<ROVOPIRows>;
using CROVFunction = StaticHandle<ROVFunctionRows>;
using CPOSNumber = StaticHandle<POSNumberRows>;

// A growable container of outlines callers append to.
class CROVSharedBezierPath : public StaticHandle<ROVSharedBezierPathRows> {
public:
    // A new shared path of that capacity; a table that cannot be bound raises
    // "couldn't construct shared bezier path interface".
    explicit CROVSharedBezierPath(KIVInt32 capacity);

    struct State {
        KIVInt32 count = 0;
        const KIVInt32* ops = nullptr;
        const float* points = nullptr;
    };
    State GetState() const;
    void Reset() const;
};
class CFZText : public MethodHandle<FZTextRows> {
public:
    using MethodHandle::MethodHandle;

    struct Glyphs {
        KIVSharedBufferRef glyphs;
        KIVSharedBufferRef utf16;
        KIVInt32 byteOrder = 0;
        KIVSharedBufferRef boundaries;
    };
    // The font and encoding containers, borrowed from the text.
    KIVContainer GetFont() const;
    KIVContainer GetEncoding() const;
    Glyphs GetGlyphs() const;
    bool HasVertGlyphs() const;
};
using CROVPort = MethodHandle<ROVPortRows>;

class CFZTextList : public MethodHandle<FZTextListRows> {
public:
    using MethodHandle::MethodHandle;

    KIVInt32 GetNumText() const;
    // The list's text, borrowed: valid while the list holds it.
    KIVContainer GetNthText(KIVInt32 index) const;
    void AddText(KIVContainer text) const;
};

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

// A host dictionary with its read and write tables.
class CKIVDictionary {
public:
    // A new empty dictionary filled with the entries of another.
    static CKIVDictionary CopyOf(const CKIVDictionary& source);

    explicit CKIVDictionary(KIVContainer dictionary)
        : ref_(TakeReference(dictionary)),
          read_(FindMethodTable<OXMConstDictionaryRows>(ref_.get())),
          write_(FindMethodTable<OXMDictionaryRows>(ref_.get())) {}

    KIVContainer get() const { return ref_.get(); }
    void* const* readTable() const { return read_; }
    void* const* writeTable() const { return write_; }

private:
    KIVContainerRef ref_;
    void* const* read_;
    void* const* write_;
};

}  // namespace KIV_T_MT
