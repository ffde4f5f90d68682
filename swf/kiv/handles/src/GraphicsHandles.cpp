/*
 * Carries the calls on colour spaces, images, paints, paths, raster ports and texts to the host
 * tables their handles are bound to. Most methods use two helpers of the handle: ask returns a
 * single value, call passes several arguments or out-parameters. What comes back is owned in
 * different ways: paths made here are adopted, images and colour spaces are wrapped in handles
 * that take their own reference, and fonts, encodings and list texts are returned as bare
 * containers.
 */
#include "kivhandles/GraphicsHandles.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"

namespace KIV_T_MT {

// The function type and the slot are named separately, so they have to be changed together.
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
    // The size is used as a byte count, not a number of entries: 256 entries of three bytes make
    // 768.
    return table ? std::vector<KIVUInt8>(table, table + size) : std::vector<KIVUInt8>();
}

CROVPath::Data CROVPath::GetPathData() const {
    Data data;
    // Data receives the host's pointers, not copies, so keep the path alive while they are read.
    call<ROVPathGetPathDataProc>(ROVPathRows::GetPathData, &data.count, &data.points, &data.ops, &data.flags);
    return data;
}

void CROVPath::GetBoundingBox(const KIVMatrix* matrix, float box[4]) const {
    // The box is not preset here: the caller must fill it before the call, since its old content
    // takes part in the union.
    call<ROVPathGetBoundingBoxProc>(ROVPathRows::GetBoundingBox, matrix, box);
}

CROVPath CROVPath::Transform(const KIVMatrix* matrix) const {
    KIVContainer path = nullptr;
    call<ROVPathTransformProc>(ROVPathRows::Transform, matrix, &path);
    // The host returns a new path with its reference; adopting it passes that reference to the
    // handle without adding one.
    return CROVPath(StaticHandle::adopt(path));
}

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

bool CROVImage::IsVirtual() const { return ask<ROVImageIsVirtual, KIVInt32>(ROVImageRows::IsVirtual) != 0; }

void CROVImage::InstantiateImage(CROVImage& image, CROVVirtualImageIterator& iterator) const {
    KIVContainer instance = nullptr;
    KIVContainer tiles = nullptr;
    call<ROVImageInstantiateImageV3>(ROVImageRows::InstantiateImage, 2, &instance, &tiles);
    // Both containers are adopted before any handle is made, so a throw below still drops them.
    // The handles then take references of their own, and these two go at the end of the method.
    const KIVContainerRef heldImage = KIVContainerRef::adopt(instance);
    const KIVContainerRef heldTiles = KIVContainerRef::adopt(tiles);
    image = CROVImage(heldImage.get());
    // A null answer becomes an empty iterator, which also replaces whatever the caller's iterator
    // held.
    iterator = tiles ? CROVVirtualImageIterator(heldTiles.get()) : CROVVirtualImageIterator();
}

CROVVirtualImageTile CROVVirtualImageIterator::GetTile() const {
    KIVContainer tile = nullptr;
    call<ROVVirtualImageIteratorContainerGetTile>(ROVVirtualImageIteratorRows::GetTile, &tile);
    // Null is the normal end of the tiles, not an error, so it is turned into an empty handle.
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
    return opi ? StaticHandle<ROVOPIRows>(opi) : StaticHandle<ROVOPIRows>();
}

bool CROVImage::UsesLessThan256Colors(KIVSharedBufferRef& palette) const {
    KIVInt32 yes = 0;
    KIVSharedBuff buffer = nullptr;
    call<ROVImageUsesLessThan256Colors>(ROVImageRows::UsesLessThan256Colors, &yes, &buffer);
    // The palette is replaced whatever the answer is. It takes its own reference first, and the
    // one that came from the host is released after that; the other order could free the buffer
    // too early.
    palette = KIVSharedBufferRef(buffer);
    auto release =
        CoreTables::sharedBuffers.proc<KIVSharedBuffReleaseProc>(kivclient::KIVSharedBuffRows::Release);
    if (buffer && release) release(buffer);
    return yes != 0;
}

CVOREdivir CROVImage::GetExistingCompressionParams() const {
    KIVContainer parameters = nullptr;
    call<ROVImageGetExistingCompressionParams>(ROVImageRows::GetExistingCompressionParams, &parameters);
    // The constructor raises "invalid container" for null, so an image without parameters has to
    // be caught before it.
    return parameters ? CVOREdivir(parameters) : CVOREdivir();
}

std::optional<CKIVPositionableStream> CROVImage::GetExistingCompressionStream() const {
    KIVContainer stream = nullptr;
    call<ROVImageGetExistingCompressionStream>(ROVImageRows::GetExistingCompressionStream, &stream);
    // Having no compressed bytes is a valid answer, while the stream's constructor would raise an
    // error for null.
    if (stream == nullptr) return std::nullopt;
    return CKIVPositionableStream(stream);
}

KIVInt32 CROVPaint::GetType() const { return ask<ROVPaintGetTypeProc, KIVInt32>(ROVPaintRows::GetType); }

CROVColorSpace CROVPaint::GetColorSpace() const {
    return CROVColorSpace(ask<ROVPaintGetColorSpaceProcV2, KIVContainer>(ROVPaintRows::GetColorSpace));
}

void CROVPaint::GetConstantValues(float* values) const {
    // No length goes with the array: the caller must make room for alpha and the colour
    // components, so 4 floats for RGB with alpha.
    call<ROVPaintGetConstantValuesProc>(ROVPaintRows::GetConstantValues, values);
}

CROVPaint::ImageParameters CROVPaint::GetImageParameters() const {
    ImageParameters parameters;
    // The image comes back as a bare container and is wrapped after the call; matrix and flags are
    // written straight into the result, where their defaults stay if the host leaves them.
    KIVContainer image = nullptr;
    call<ROVPaintGetImageParametersV4Proc>(ROVPaintRows::GetImageParameters, &image, &parameters.matrix,
                                           &parameters.flags);
    parameters.image = CROVImage(image);
    return parameters;
}

CKIVDictionary CKIVDictionary::CopyOf(const CKIVDictionary& source) {
    const KIVContainerRef made = KIVContainerRef::adopt(NewKIVDictionary());
    CKIVDictionary copy(made.get());
    // The entry is taken from the source's read table because the source is the object being read.
    // The table holds untyped pointers, hence the cast.
    Check(reinterpret_cast<OXMDictionaryCopyEntriesProc>(source.read_[OXMConstDictionaryRows::CopyEntries])(
        source.get(), copy.get()));
    return copy;
}

CROVPath CROVPath::Intersect(const CROVPath& other) const {
    KIVContainer path = nullptr;
    call<ROVPathIntersectProc>(ROVPathRows::Intersect, other.get(), &path);
    return CROVPath(StaticHandle::adopt(path));
}

CROVPath CROVPath::Optimize() const {
    KIVContainer path = nullptr;
    call<ROVPathOptimizeProc>(ROVPathRows::Optimize, &path);
    return CROVPath(StaticHandle::adopt(path));
}

CROVPath CROVPath::Stroke(const ROVStrokeParams& params) const {
    KIVContainer path = nullptr;
    call<ROVPathStrokeProcV3>(ROVPathRows::Stroke, &params, 2.0f, 0, &path);
    return CROVPath(StaticHandle::adopt(path));
}

KIVInt32 CROVPath::InPath(const KIVInt32 rect[4], const KIVMatrix* matrix) const {
    KIVInt32 answer = 0;
    call<ROVPathInPathProcV2>(ROVPathRows::InPath, rect, matrix, &answer);
    return answer;
}

namespace {

// The shared-path table, or the error that says it cannot be had.
KIVStaticTable<ROVSharedBezierPathRows>& sharedPathTable() {
    KIVStaticTable<ROVSharedBezierPathRows>* table = nullptr;
    // Binding can fail by throwing or by answering null. A CKIVError is swallowed so that both
    // ways end in the one message below; exceptions of other types pass through.
    try {
        table = hostTable<ROVSharedBezierPathRows>.get();
    } catch (const CKIVError&) {}
    if (table == nullptr) ThrowKIVErrorMessage("couldn't construct shared bezier path interface");
    return *table;
}

KIVContainer newSharedPath(KIVInt32 capacity) {
    KIVContainer path = nullptr;
    Check(sharedPathTable().proc<ROVNewSharedBezierPathProc>(ROVSharedBezierPathRows::NewPath)(&path,
                                                                                               capacity));
    return path;
}

}  // namespace

// The new path's creation reference goes straight into the base handle. A failure throws from
// newSharedPath, before there is anything to release.
CROVSharedBezierPath::CROVSharedBezierPath(KIVInt32 capacity)
    : StaticHandle(adopt(newSharedPath(capacity))) {}

CROVSharedBezierPath::State CROVSharedBezierPath::GetState() const {
    // A snapshot: the count does not follow later appends or a Reset, so ask again after either.
    State state;
    call<ROVSharedBezierPathGetStateProc>(ROVSharedBezierPathRows::GetState, &state.count, &state.ops,
                                          &state.points);
    return state;
}

void CROVSharedBezierPath::Reset() const {
    call<ROVSharedBezierPathResetProc>(ROVSharedBezierPathRows::Reset);
}

// Runs in a fixed order: bind the table that makes ports, make the port, take ownership, check the
// error, then erase if asked. A missing table gives nullopt, while an error from the host is
// raised.
std::optional<CROVRasterPort> NewROVRasterPort(const CROVImage& image, bool erase) {
    if (!EnsureROVNewRasterPortInterface()) return std::nullopt;
    KIVErr error = nullptr;
    KIVContainer port = staticProc<ROVRasterPortNewImagePortV3Proc, kivclient::ROVNewRasterPortRows>(
        kivclient::ROVNewRasterPortRows::NewImagePort)(image.get(), &error);
    // Adopted before the error is checked, so a port returned along with an error is still
    // released.
    const KIVContainerRef held = KIVContainerRef::adopt(port);
    Check(error);
    CROVRasterPort raster(held.get());
    // Erase belongs to the raster-port table, which is bound apart from the one that made the
    // port. Without it the port is returned with its pixels not erased.
    if (erase && raster.usable())
        Check(raster.extraTable()->proc<ROVRasterPortEraseProc>(ROVRasterPortRows::Erase)(raster.get()));
    return raster;
}

KIVContainer CFZText::GetFont() const { return ask<FZTextGetFont, KIVContainer>(FZTextRows::GetFont); }

KIVContainer CFZText::GetEncoding() const {
    return ask<FZTextGetEncoding, KIVContainer>(FZTextRows::GetEncoding);
}

CFZText::Glyphs CFZText::GetGlyphs() const {
    KIVSharedBuff buffers[3] = {};
    Glyphs glyphs;
    // The host's order is glyphs, UTF-16, byte order, boundaries, so the third buffer follows the
    // byte order. The buffers are wrapped only once the call has succeeded.
    call<FZTextGetGlyphsV2>(FZTextRows::GetGlyphs, &buffers[0], &buffers[1], &glyphs.byteOrder, &buffers[2]);
    glyphs.glyphs = KIVSharedBufferRef(buffers[0]);
    glyphs.utf16 = KIVSharedBufferRef(buffers[1]);
    glyphs.boundaries = KIVSharedBufferRef(buffers[2]);
    return glyphs;
}

bool CFZText::HasVertGlyphs() const {
    return ask<FZTextHasVertGlyphs, KIVInt32>(FZTextRows::HasVertGlyphs) != 0;
}

KIVInt32 CFZTextList::GetNumText() const {
    return ask<FZTextListGetNumTextProc, KIVInt32>(FZTextListRows::GetNumText);
}

// The index is not compared with GetNumText() here. A caller that needs the text after the list
// lets it go must take a reference of its own.
KIVContainer CFZTextList::GetNthText(KIVInt32 index) const {
    KIVContainer text = nullptr;
    call<FZTextListGetNthTextProc>(FZTextListRows::GetNthText, index, &text);
    return text;
}

void CFZTextList::AddText(KIVContainer text) const {
    call<FZTextListAddTextProc>(FZTextListRows::AddText, text);
}

}  // namespace KIV_T_MT
