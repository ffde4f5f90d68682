/*
 * Builds host objects through interface tables and hands them back to the handle classes. Each
 * table is reached through hostTable, which may yield no table. The functions that return a single
 * container answer null in that case, and otherwise pass the host's error to Check before
 * returning the result. Those containers come back raw, with no handle around them, so the caller
 * has to take over the reference. ReadROVPatternParameters and NewDisplayListPort differ: they
 * fill a record with several wrapped results.
 */
#include "kivhandles/HostOperations.h"

#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"

#include <cstring>

namespace KIV_T_MT {
namespace {

using namespace kivclient;

// The flatness every new path is made with: 2.0 (bit pattern 0x40000000).
constexpr float kPathFlatness = 2.0f;
// The byte order a new text's Unicode buffer is in: the host's own.
constexpr KIVInt32 kHostByteOrder = 2;
// Unicode, UTF-16 big-endian.
constexpr KIVInt32 kUnicodeEncoding = 13;

// Calls a constructor row whose out pointer comes first, the procedure typed
// by its list; null when the interface cannot be bound.
template <typename Rows, typename Rows::Slot Slot, typename... Arguments>
KIVContainer construct(Arguments... arguments) {
    // A missing interface ends here as null, while a failure reported by the host goes to Check.
    // Callers can therefore tell "cannot be had" from "was refused".
    if (hostTable<Rows>.get() == nullptr) return nullptr;
    KIVContainer made = nullptr;
    // The arguments are deduced by value, so a literal 0 arrives here as an int and cannot become
    // a null pointer. A row parameter that is a pointer needs a typed pointer or nullptr from the
    // caller.
    Check(hostTable<Rows>.template proc<Slot>()(&made, arguments...));
    return made;
}

}  // namespace

// The table is looked up on each call and no pointer is cached here, so callers should ask again
// rather than store the answer for long.
KIVStaticTable<DIZUzovadRows>* BindDIZUzovadInterface() { return hostTable<DIZUzovadRows>.get(); }
KIVStaticTable<RAZOzedoRows>* BindRAZOzedoInterface() { return hostTable<RAZOzedoRows>.get(); }
KIVStaticTable<RIZAzodRows>* BindRIZAzodInterface() { return hostTable<RIZAzodRows>.get(); }
KIVStaticTable<KIVStreamFactoryRows>* BindKIVStreamFactoryInterface() {
    return hostTable<KIVStreamFactoryRows>.get();
}
// The forms that return bool only say whether the table is there. NewROVRasterPort, for one, asks
// first and then uses the same hostTable entry directly.
bool BindFZTranslatorInterface() { return hostTable<FZTranslatorRows>.get() != nullptr; }
KIVStaticTable<FZBaseRows>* GetFZBaseInterface() { return hostTable<FZBaseRows>.get(); }
bool EnsureROVNewPaintInterface() { return hostTable<ROVNewPaintRows>.get() != nullptr; }
bool EnsureROVNewRasterPortInterface() { return hostTable<ROVNewRasterPortRows>.get() != nullptr; }

KIVContainer NewROVBaseColorSpace(KIVInt32 family, bool withAlpha) {
    // The flag becomes a number in the row's last argument: family 1 with withAlpha true is sent
    // as (1, 3), without it as (1, 2).
    return construct<ROVNewColorSpaceRows, ROVNewColorSpaceRows::NewBaseColorSpace>(family,
                                                                                    withAlpha ? 3 : 2);
}

KIVContainer NewKIVDictionary() {
    return construct<ROVNewDictionaryRows, ROVNewDictionaryRows::NewDictionary>();
}

KIVContainer NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 last) {
    // This form fixes both integers between the operators and the flatness at 0.
    // NewROVPathFromPoints with evenOdd false sends the host exactly the same list.
    return construct<ROVNewPathRows, ROVNewPathRows::NewPath>(count, points, ops, 0, 0, kPathFlatness, last);
}

KIVContainer NewROVPathFromPoints(KIVInt32 count, const float* points, const KIVInt32* ops, bool evenOdd,
                                  KIVInt32 last) {
    // Only the second of the two integers carries the fill rule: evenOdd true sends 0, 1 and false
    // sends 0, 0.
    return construct<ROVNewPathRows, ROVNewPathRows::NewPath>(count, points, ops, 0, evenOdd ? 1 : 0,
                                                              kPathFlatness, last);
}

KIVContainer NewROVImage(const CROVColorSpace& colorSpace, const KIVInt32* bounds, KIVInt32 bitsPerPixel,
                         KIVInt32 encoding) {
    // The row takes a run of plain integers after the bounds, so two swapped values would still
    // compile. Keep encoding as the last but one, with four zeros before it.
    return construct<ROVNewImageRows, ROVNewImageRows::NewAlloc>(colorSpace.get(), bounds, bitsPerPixel, 0, 0,
                                                                 0, 0, encoding, 0);
}

KIVContainer NewROVImageFromMask(const CROVColorSpace& colorSpace, const ROVImageLayout& layout,
                                 const CROVImage& pixelsOf, KIVInt32 last) {
    // The layout describes the new image while the data comes from pixelsOf, so the two have to
    // agree on width, depth and bounds.
    return construct<ROVNewImageRows, ROVNewImageRows::NewImage>(
        colorSpace.get(), layout.bounds, layout.bitsPerPixel, layout.byteWidth, layout.decode,
        layout.chromaKey, layout.encoding, layout.seventh, pixelsOf.get(), last);
}

KIVContainer NewROVImageFromVirtualMask(const CROVColorSpace& colorSpace, const CROVImage& virtualImage,
                                        const ROVProducerLayout& layout, KIVContainer third, KIVInt32 last) {
    // Here the source image comes second, directly after the color space, whereas NewImage takes
    // it near the end. The two argument lists cannot be copied from one another.
    return construct<ROVNewImageRows, ROVNewImageRows::NewImageProducer>(
        colorSpace.get(), virtualImage.get(), layout.bounds, layout.bitsPerPixel, layout.byteWidth,
        layout.decode, layout.chromaKey, layout.encoding, third, last);
}

void ReadROVPatternParameters(const CROVPaint& pattern, ROVPatternParameters& record) {
    KIVContainer content = nullptr;
    KIVContainer tiling = nullptr;
    // The host writes step and matrix straight into the caller's record, but the two containers go
    // through locals because the record holds them as references.
    Check(pattern.proc<ROVPaintRows::GetPatternParameters>()(pattern.get(), &content, &tiling, record.step,
                                                             record.matrix));
    // These use the constructor and not adopt, unlike the containers made in NewDisplayListPort,
    // whose creation reference is taken over.
    record.content = KIVContainerRef(content);
    record.tiling = KIVContainerRef(tiling);
}

KIVContainer NewROVConstantPaint(const CROVColorSpace& colorSpace, const float* values) {
    return construct<ROVNewPaintRows, ROVNewPaintRows::NewConstantServer>(colorSpace.get(), values);
}

KIVContainer NewROVImagePaint(const CROVImage& image, const KIVMatrix* matrix, KIVInt32 flags) {
    return construct<ROVNewPaintRows, ROVNewPaintRows::NewImageServer>(image.get(), matrix, flags, 0);
}

DisplayListPortResult NewDisplayListPort(const CROVDisplayListPort& on, const void* parameters,
                                         KIVInt32 wanted) {
    DisplayListPortResult result;
    // An unusable port gives a default result before any host call, so callers have to test the
    // members they asked for.
    if (!on.usable()) return result;
    KIVContainer made[4] = {};
    // A part that was not asked for is passed as a null out pointer, and its entry in made stays
    // null. With wanted equal to kWantPort | kWantFunction, entries 0 and 3 are offered to the
    // host and entries 1 and 2 are not.
    const auto slot = [&](KIVInt32 part, int index) { return (wanted & part) ? &made[index] : nullptr; };
    Check(on.extraTable()->proc<ROVDisplayListPortRows::NewPort>()(
        on.get(), parameters, slot(kWantPort, 0), slot(kWantPaint, 1), slot(kWantColorSpace, 2),
        slot(kWantFunction, 3)));
    // The creation reference stays in this local while the port handle below is built from the raw
    // pointer, and is dropped when the function returns.
    const KIVContainerRef port = KIVContainerRef::adopt(made[0]);
    result.paint = CROVPaint(CROVPaint::adopt(made[1]));
    result.colorSpace = CROVColorSpace(CROVColorSpace::adopt(made[2]));
    result.function = CROVFunction::adopt(made[3]);
    if (port) result.port = CROVDisplayListPort(port.get());
    return result;
}

KIVContainer NewFZPredefinedEncoding() {
    if (hostTable<FZEncodingRows>.get() == nullptr) return nullptr;
    KIVContainer encoding = nullptr;
    Check(
        hostTable<FZEncodingRows>.proc<FZEncodingRows::NewFromPreDefEncoding>()(&encoding, kUnicodeEncoding));
    return encoding;
}

KIVContainer NewFZText(const FZTextValues& v, const FZTextUnicode& unicode) {
    if (hostTable<FZNewTextRows>.get() == nullptr) return nullptr;
    KIVContainer text = nullptr;
    // The out pointer comes last in this row, so construct, which puts it first, cannot be used.
    // The byte order constant describes unicode.utf16 and must change together with the way that
    // buffer is filled.
    Check(hostTable<FZNewTextRows>.proc<FZNewTextRows::NewText>()(
        v.font, v.charMatrix, v.glyphs, v.encoding, static_cast<KIVUInt8>(v.vertical), v.designVector,
        v.writingDirection, v.designVectorCount, v.ninth, v.tenth, kHostByteOrder, unicode.utf16,
        unicode.boundaries, unicode.last, &text));
    return text;
}

KIVContainer NewFZTextList(KIVContainer text) {
    if (hostTable<FZNewTextListRows>.get() == nullptr) return nullptr;
    KIVContainer list = nullptr;
    // The out pointer follows the text here too, so the row is called directly.
    Check(hostTable<FZNewTextListRows>.proc<FZNewTextListRows::NewTextList>()(text, &list));
    return list;
}

KIVContainer NewEmptyFZTextList() {
    if (hostTable<FZNewTextListRows>.get() == nullptr) return nullptr;
    KIVContainer list = nullptr;
    Check(hostTable<FZNewTextListRows>.proc<FZNewTextListRows::NewEmptyTextList>()(&list));
    return list;
}

}  // namespace KIV_T_MT
