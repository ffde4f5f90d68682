/*
 * Creates host objects such as color spaces, paths, paints, images, ports and text through the
 * host's function tables. A call binds the table, runs one creating row, raises the error it
 * answers and hands the new object to a handle that adopts the row's reference. If the table
 * cannot be bound, nothing is raised and the answer is an empty handle or null, so callers must
 * test for that as well as expect a raised error. Rows that take the out slot first can share
 * NewThrough, while those with the out slot last or a separate error slot are called in place.
 */
#include "vividoc/HostObjects.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"
#include "vividoc/CreationFlags.h"

namespace vividoc {
namespace {

// A null error means success; anything else is raised, so the lines after a Check run only on
// success.
void Check(KIVErr error) {
    if (error) KIV_NT_NMT::RaiseKIVError(error);
}

// One creating row whose out slot comes first: the new object [new], or null
// without a call when the table cannot be bound; an error it answers is raised.
template <typename Procedure, typename Rows, typename... Arguments>
KIVContainer NewThrough(typename Rows::Slot slot, Arguments... arguments) {
    auto* table = GetHostTable<Rows>();
    if (table == nullptr) return nullptr;
    KIVContainer out = nullptr;
    Check(table->template proc<Procedure>(slot)(&out, arguments...));
    return out;
}

// The same through a listed interface, the row typed by its list.
template <typename Rows, typename Rows::Slot Slot, typename... Arguments>
KIVContainer NewThrough(Arguments... arguments) {
    auto* table = GetHostTable<Rows>();
    if (table == nullptr) return nullptr;
    KIVContainer out = nullptr;
    // The out slot is read after the check, so a row that answers an error never has its out value
    // returned.
    Check(table->template proc<Slot>()(&out, arguments...));
    return out;
}

using kivclient::FZEncodingRows;
using kivclient::FZNewTextListRows;
using kivclient::FZNewTextRows;
using kivclient::ROVNewColorSpaceRows;
using kivclient::ROVNewDictionaryRows;
using kivclient::ROVNewImageRows;
using kivclient::ROVNewPaintRows;
using kivclient::ROVNewPathRows;
using kivclient::ROVNewRasterPortRows;

}  // namespace

// Folds the five bools into the single flags word that the row expects.
CROVColorSpace NewROVBaseColorSpace(KIVInt32 family, bool first, bool second, bool third, bool fourth,
                                    bool fifth) {
    // The closing true makes the handle adopt the reference the row answered. Without it the
    // handle would add a second one, and the color space would never be freed.
    return CROVColorSpace(NewThrough<ROVNewColorSpaceRows, ROVNewColorSpaceRows::NewBaseColorSpace>(
                              family, BaseColorSpaceFlags(first, second, third, fourth, fifth)),
                          true);
}

// The four bools travel as one flags word between value and flatness; points and ops are passed on
// as given, with count as the sole statement of their length.
CROVPath NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 value, bool first,
                    bool second, bool third, bool fourth, float flatness, KIVInt32 last) {
    return CROVPath(NewThrough<ROVNewPathRows, ROVNewPathRows::NewPath>(
                        count, points, ops, value, PathFlags(first, second, third, fourth), flatness, last),
                    true);
}

// The third argument is narrowed to one byte for the row, so just its low eight bits arrive: 1
// stays 1, but 257 also becomes 1.
KIVContainerRef NewROVICCColorProfile(const void* data, KIVUInt32 size, KIVInt32 third, KIVInt32 fourth) {
    return KIVContainerRef::adopt(NewThrough<ROVNewColorProfileRows, ROVNewColorProfileRows::NewICCProfileV2>(
        data, size, static_cast<KIVUInt8>(third), fourth));
}

// Packs its flags with the same helper as NewROVBaseColorSpace, so the two take their bools in the
// same order; here a profile container stands in the place of the family number.
CROVColorSpace NewROVCalColorSpace(KIVContainer profile, bool first, bool second, bool third, bool fourth,
                                   bool fifth) {
    return CROVColorSpace(NewThrough<ROVNewColorSpaceRows, ROVNewColorSpaceRows::NewCalColorSpace>(
                              profile, BaseColorSpaceFlags(first, second, third, fourth, fifth)),
                          true);
}

CROVGStatePort NewROVGStatePort() {
    // The local reference owns the new port and lets go of it on return. The handle is built from
    // the bare container before that, and must hold a reference of its own to outlive this
    // function.
    const KIVContainerRef port =
        KIVContainerRef::adopt(NewThrough<ROVNewGStatePortRows, ROVNewGStatePortRows::NewPort>());
    // The handle is also empty if the new port lacks the graphics state table, so an empty answer
    // does not prove that creation failed.
    return CROVGStatePort(port.get());
}

CROVPaint NewROVConstantPaint(const CROVColorSpace& colorSpace, const float* values) {
    return CROVPaint(
        NewThrough<ROVNewPaintRows, ROVNewPaintRows::NewConstantServer>(colorSpace.get(), values), true);
}

CROVPaint NewROVImagePaint(const CROVImage& image, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last) {
    return CROVPaint(
        NewThrough<ROVNewPaintRows, ROVNewPaintRows::NewImageServer>(image.get(), matrix, flags, last), true);
}

CROVPaint NewROVEPSPaint(KIVContainer epsClient, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last) {
    return CROVPaint(
        NewThrough<ROVNewPaintRows, ROVNewPaintRows::NewEPSServer>(epsClient, matrix, flags, last), true);
}

// Answers a bare counted reference without looking up the dictionary's tables; NewInfoDictionary
// makes the same kind of object with its read and write tables bound.
KIVContainerRef NewROVDictionary() {
    return KIVContainerRef::adopt(NewThrough<ROVNewDictionaryRows, ROVNewDictionaryRows::NewDictionary>());
}

// bounds is a reference to an array of exactly four, so a shorter array or a loose pointer does
// not compile. The decode and chromaKey arrays carry no such length and are passed on as plain
// pointers.
CROVImage NewROVImage(const CROVColorSpace& colorSpace, const KIVInt32 (&bounds)[4], KIVInt32 bitsPerPixel,
                      KIVInt32 byteWidth, const float* decode, const KIVInt32* chromaKey, KIVInt32 encoding,
                      const CROVImage& pixelsOf) {
    return CROVImage(NewThrough<ROVNewImageRows, ROVNewImageRows::NewImage>(
                         colorSpace.get(), bounds, bitsPerPixel, byteWidth, decode, chromaKey, encoding, 0,
                         pixelsOf.get(), 0),
                     true);
}

// Differs from NewROVImage in handing over a producer image as the second argument and an OPI
// object near the end, where NewROVImage passes the image named by pixelsOf.
CROVImage NewROVImageProducer(const CROVColorSpace& colorSpace, const CROVImage& producer,
                              const KIVInt32 (&bounds)[4], KIVInt32 bitsPerPixel, KIVInt32 byteWidth,
                              const float* decode, const KIVInt32* chromaKey, KIVInt32 encoding,
                              const CROVOPI& opi) {
    return CROVImage(NewThrough<ROVNewImageRows, ROVNewImageRows::NewImageProducer>(
                         colorSpace.get(), producer.get(), bounds, bitsPerPixel, byteWidth, decode, chromaKey,
                         encoding, opi.get(), 0),
                     true);
}

// An invalid buffer is not an error here: it becomes a path with count 0 and null arrays, so none
// of its partial contents reach the host.
CROVPath NewROVPathFromSegments(const PathSegmentBuffer& buffer, KIVInt32 value, bool first, bool second,
                                bool third, bool fourth, float flatness, KIVInt32 last) {
    // Validity is read once, so count, points and ops are either all taken from the buffer or all
    // blank.
    const bool valid = buffer.valid();
    return NewROVPath(valid ? buffer.count() : 0, valid ? buffer.points() : nullptr,
                      valid ? buffer.ops() : nullptr, value, first, second, third, fourth, flatness, last);
}

CROVPath NewROVTextPath(KIVContainer text, KIVInt32 first, KIVInt32 second, const void* object,
                        bool firstFlag, bool secondFlag, KIVInt32 value, KIVContainer last) {
    return CROVPath(NewThrough<ROVNewPathRows, ROVNewPathRows::NewTextPath>(
                        text, first, second, object, TextPathFlags(firstFlag, secondFlag), value, last),
                    true);
}

// This row answers the port as its result and the error through a slot, the reverse of the other
// rows here, so it cannot use NewThrough.
CROVPort NewROVImagePort(const CROVImage& image) {
    auto* table = GetHostTable<ROVNewRasterPortRows>();
    if (table == nullptr) return {};
    KIVErr error = nullptr;
    // The port is adopted before the error is checked. If Check raises, the reference is still
    // released on the way out.
    const KIVContainerRef port =
        KIVContainerRef::adopt(table->proc<ROVNewRasterPortRows::NewImagePort>()(image.get(), &error));
    Check(error);
    return CROVPort(port.get());
}

// The arguments go to the row in the order given, with the out slot added as the fifteenth and
// last. Both buffers and the design vector are passed as they are, without a check that their
// lengths agree.
CFZText NewFZText(KIVContainer font, const KIVMatrix* charMatrix, KIVSharedBuff glyphs, KIVContainer encoding,
                  KIVUInt8 vertical, const float* designVector, KIVInt32 writingDirection,
                  KIVInt32 designVectorCount, KIVInt32 ninth, KIVInt32 tenth, KIVInt32 byteOrder,
                  KIVSharedBuff utf16, KIVSharedBuff boundaries, KIVInt32 fourteenth) {
    auto* table = GetHostTable<FZNewTextRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<FZNewTextRows::NewText>()(font, charMatrix, glyphs, encoding, vertical, designVector,
                                                writingDirection, designVectorCount, ninth, tenth, byteOrder,
                                                utf16, boundaries, fourteenth, &out));
    // Reached just when Check found no error, so the handle adopts what a successful row answered.
    return CFZText(out, true);
}

CFZTextList NewFZTextList(const CFZText& text) {
    auto* table = GetHostTable<FZNewTextListRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<FZNewTextListRows::NewTextList>()(text.get(), &out));
    return CFZTextList(out, true);
}

// Uses another row of the same table as NewFZTextList; this one takes no text, and its out slot is
// the sole argument.
CFZTextList NewEmptyFZTextList() {
    auto* table = GetHostTable<FZNewTextListRows>();
    if (table == nullptr) return {};
    KIVContainer out = nullptr;
    Check(table->proc<FZNewTextListRows::NewEmptyTextList>()(&out));
    return CFZTextList(out, true);
}

// The container is returned bare, with no handle to release it, so the caller decides how its
// reference is held.
KIVContainer NewFZPreDefEncoding(KIVInt32 encoding) {
    auto* table = GetHostTable<FZEncodingRows>();
    if (table == nullptr) return nullptr;
    KIVContainer out = nullptr;
    Check(table->proc<FZEncodingRows::NewFromPreDefEncoding>()(&out, encoding));
    return out;
}

CGPLineSegment NewStripOverprintSegment() {
    return CGPLineSegment(NewThrough<GPLineUtilsRows, GPLineUtilsRows::CreateStripOverprintSegment>(), true);
}

// Each bool is turned into a one-byte 0 or 1, since the row takes bytes and the variadic helper
// passes on exactly the types it is given.
CGPLineSegment NewEPSDecoderSegment(bool first, bool second, bool third) {
    return CGPLineSegment(NewThrough<GPLineUtilsRows, GPLineUtilsRows::CreateEPSDecoderSegment>(
                              KIVUInt8(first), KIVUInt8(second), KIVUInt8(third)),
                          true);
}

}  // namespace vividoc
