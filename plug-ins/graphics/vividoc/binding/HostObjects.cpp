#include "vividoc/HostObjects.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "vividoc/CreationFlags.h"
#include "vividoc/HostProcs.h"

namespace vividoc {
namespace {

void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

}  // namespace

CROVColorSpace NewROVBaseColorSpace(KIVInt32 family, bool first, bool second, bool third, bool fourth,
                                    bool fifth) {
    auto* table = GetHostTable<kivclient::ROVNewColorSpaceRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewColorSpaceBaseProcV5>(kivclient::ROVNewColorSpaceRows::NewBaseColorSpace)(
        &out, family, BaseColorSpaceFlags(first, second, third, fourth, fifth)));
    return CROVColorSpace(out, true);
}

CROVPath NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 value, bool first,
                    bool second, bool third, bool fourth, float flatness, KIVInt32 last) {
    auto* table = GetHostTable<kivclient::ROVNewPathRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewPathNewPathV4>(kivclient::ROVNewPathRows::NewPath)(
        &out, count, points, ops, value, PathFlags(first, second, third, fourth), flatness, last));
    return CROVPath(out, true);
}

KIVContainerRef NewROVICCColorProfile(const void* data, KIVUInt32 size, KIVInt32 third, KIVInt32 fourth) {
    auto* table = GetROVNewColorProfileInterface();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewColorProfileICCProfileProcV7>(ROVNewColorProfileRows::NewICCProfileV2)(
        &out, data, size, static_cast<KIVUInt8>(third), fourth));
    return KIVContainerRef::adopt(out);
}

CROVColorSpace NewROVCalColorSpace(KIVContainer profile, bool first, bool second, bool third, bool fourth,
                                   bool fifth) {
    auto* table = GetHostTable<kivclient::ROVNewColorSpaceRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewColorSpaceCalProcV5>(kivclient::ROVNewColorSpaceRows::NewCalColorSpace)(
        &out, profile, BaseColorSpaceFlags(first, second, third, fourth, fifth)));
    return CROVColorSpace(out, true);
}

CROVGStatePort NewROVGStatePort() {
    auto* table = GetROVNewGStatePortInterface();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewGStatePortProc>(ROVNewGStatePortRows::NewPort)(&out));
    const KIVContainerRef port = KIVContainerRef::adopt(out);
    return CROVGStatePort(port.get());
}

CROVPaint NewROVConstantPaint(const CROVColorSpace& colorSpace, const float* values) {
    auto* table = GetHostTable<kivclient::ROVNewPaintRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewConstantServerProcV3>(kivclient::ROVNewPaintRows::NewConstantServer)(
        &out, colorSpace.get(), values));
    return CROVPaint(out, true);
}

CROVPaint NewROVImagePaint(const CROVImage& image, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last) {
    auto* table = GetHostTable<kivclient::ROVNewPaintRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewImageServerProcV4>(kivclient::ROVNewPaintRows::NewImageServer)(
        &out, image.get(), matrix, flags, last));
    return CROVPaint(out, true);
}

CROVPaint NewROVEPSPaint(KIVContainer epsClient, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last) {
    auto* table = GetHostTable<kivclient::ROVNewPaintRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewEPSServerProcV4>(kivclient::ROVNewPaintRows::NewEPSServer)(&out, epsClient,
                                                                                       matrix, flags, last));
    return CROVPaint(out, true);
}

KIVContainerRef NewROVDictionary() {
    auto* table = GetHostTable<kivclient::ROVNewDictionaryRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewDictionaryProc>(kivclient::ROVNewDictionaryRows::NewDictionary)(&out));
    return KIVContainerRef::adopt(out);
}

CROVPath NewROVPathFromSegments(const PathSegmentBuffer& buffer, KIVInt32 value, bool first, bool second,
                                bool third, bool fourth, float flatness, KIVInt32 last) {
    const bool valid = buffer.valid();
    return NewROVPath(valid ? buffer.count() : 0, valid ? buffer.points() : nullptr,
                      valid ? buffer.ops() : nullptr, value, first, second, third, fourth, flatness, last);
}

CROVPath NewROVTextPath(KIVContainer text, KIVInt32 first, KIVInt32 second, const void* object,
                        bool firstFlag, bool secondFlag, KIVInt32 value, KIVContainer last) {
    auto* table = GetHostTable<kivclient::ROVNewPathRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<ROVNewPathNewTextPathV4>(kivclient::ROVNewPathRows::NewTextPath)(
        &out, text, first, second, object, TextPathFlags(firstFlag, secondFlag), value, last));
    return CROVPath(out, true);
}

CROVPort NewROVImagePort(const CROVImage& image) {
    auto* table = GetHostTable<kivclient::ROVNewRasterPortRows>();
    if (table == nullptr) return {};
    KIVErr error = nullptr;
    const KIVContainerRef port = KIVContainerRef::adopt(table->proc<ROVRasterPortNewImagePortV3Proc>(
        kivclient::ROVNewRasterPortRows::NewImagePort)(image.get(), &error));
    Check(error);
    return CROVPort(port.get());
}

CFZText NewFZText(KIVContainer font, const KIVMatrix* charMatrix, KIVSharedBuff glyphs, KIVContainer encoding,
                  KIVUInt8 vertical, const float* designVector, KIVInt32 writingDirection,
                  KIVInt32 designVectorCount, KIVInt32 ninth, KIVInt32 tenth, KIVInt32 byteOrder,
                  KIVSharedBuff utf16, KIVSharedBuff boundaries, KIVInt32 fourteenth) {
    auto* table = GetHostTable<kivclient::FZNewTextRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<FZNewTextProcV3>(kivclient::FZNewTextRows::NewText)(
        font, charMatrix, glyphs, encoding, vertical, designVector, writingDirection, designVectorCount,
        ninth, tenth, byteOrder, utf16, boundaries, fourteenth, &out));
    return CFZText(out, true);
}

CFZTextList NewFZTextList(const CFZText& text) {
    auto* table = GetHostTable<kivclient::FZNewTextListRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<FZNewTextListProc>(kivclient::FZNewTextListRows::NewTextList)(text.get(), &out));
    return CFZTextList(out, true);
}

CFZTextList NewEmptyFZTextList() {
    auto* table = GetHostTable<kivclient::FZNewTextListRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<FZNewTextListEmptyProc>(kivclient::FZNewTextListRows::NewEmptyTextList)(&out));
    return CFZTextList(out, true);
}

KIVContainer NewFZPreDefEncoding(KIVInt32 encoding) {
    auto* table = GetHostTable<kivclient::FZEncodingRows>();
    if (table == nullptr) return nullptr;
    KIVContainer out = nullptr;
    Check(table->proc<FZEncodingNewFromPreDefEncodingProc>(kivclient::FZEncodingRows::NewFromPreDefEncoding)(
        &out, encoding));
    return out;
}

CGPLineSegment NewStripOverprintSegment() {
    auto* table = GetGPLineUtilsInterface();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<GPLineUtilsCreateStripOverprintSegmentProc>(
        GPLineUtilsRows::CreateStripOverprintSegment)(&out));
    return CGPLineSegment(out, true);
}

CGPLineSegment NewEPSDecoderSegment(bool first, bool second, bool third) {
    auto* table = GetGPLineUtilsInterface();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<GPLineUtilsCreateEPSDecoderSegmentProc>(GPLineUtilsRows::CreateEPSDecoderSegment)(
        &out, first, second, third));
    return CGPLineSegment(out, true);
}

}  // namespace vividoc
