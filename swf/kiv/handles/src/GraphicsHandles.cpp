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

StaticHandle<ROVOPIRows> CROVImage::GetOPI() const {
    KIVContainer opi = nullptr;
    call<ROVImageGetOPI>(ROVImageRows::GetOPI, &opi);
    return opi ? StaticHandle<ROVOPIRows>(opi) : StaticHandle<ROVOPIRows>();
}

bool CROVImage::UsesLessThan256Colors(KIVSharedBufferRef& palette) const {
    KIVInt32 yes = 0;
    KIVSharedBuff buffer = nullptr;
    call<ROVImageUsesLessThan256Colors>(ROVImageRows::UsesLessThan256Colors, &yes, &buffer);
    palette = KIVSharedBufferRef(buffer);
    auto release =
        CoreTables::sharedBuffers.proc<KIVSharedBuffReleaseProc>(kivclient::KIVSharedBuffRows::Release);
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

CROVSharedBezierPath::CROVSharedBezierPath(KIVInt32 capacity)
    : StaticHandle(adopt(newSharedPath(capacity))) {}

CROVSharedBezierPath::State CROVSharedBezierPath::GetState() const {
    State state;
    call<ROVSharedBezierPathGetStateProc>(ROVSharedBezierPathRows::GetState, &state.count, &state.ops,
                                          &state.points);
    return state;
}

void CROVSharedBezierPath::Reset() const {
    call<ROVSharedBezierPathResetProc>(ROVSharedBezierPathRows::Reset);
}

std::optional<CROVRasterPort> NewROVRasterPort(const CROVImage& image, bool erase) {
    if (!EnsureROVNewRasterPortInterface()) return std::nullopt;
    KIVErr error = nullptr;
    KIVContainer port = staticProc<ROVRasterPortNewImagePortV3Proc, kivclient::ROVNewRasterPortRows>(
        kivclient::ROVNewRasterPortRows::NewImagePort)(image.get(), &error);
    const KIVContainerRef held = KIVContainerRef::adopt(port);
    Check(error);
    CROVRasterPort raster(held.get());
    if (erase && raster.usable())
        Check(raster.extraTable()->proc<ROVRasterPortEraseProc>(ROVRasterPortRows::Erase)(raster.get()));
    return raster;
}

KIVContainer CFZText::GetFont() const {
    KIVContainer font = nullptr;
    call<FZTextGetFont>(FZTextRows::GetFont, &font);
    return font;
}

KIVContainer CFZText::GetEncoding() const {
    KIVContainer encoding = nullptr;
    call<FZTextGetEncoding>(FZTextRows::GetEncoding, &encoding);
    return encoding;
}

CFZText::Glyphs CFZText::GetGlyphs() const {
    KIVSharedBuff buffers[3] = {};
    Glyphs glyphs;
    call<FZTextGetGlyphsV2>(FZTextRows::GetGlyphs, &buffers[0], &buffers[1], &glyphs.byteOrder, &buffers[2]);
    glyphs.glyphs = KIVSharedBufferRef(buffers[0]);
    glyphs.utf16 = KIVSharedBufferRef(buffers[1]);
    glyphs.boundaries = KIVSharedBufferRef(buffers[2]);
    return glyphs;
}

bool CFZText::HasVertGlyphs() const {
    KIVInt32 vertical = 0;
    call<FZTextHasVertGlyphs>(FZTextRows::HasVertGlyphs, &vertical);
    return vertical != 0;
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
