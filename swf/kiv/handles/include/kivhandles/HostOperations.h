// The operations that make and find host objects through the static tables.
// Each rebinds its table when the host's counter moved, raises the error the
// host answers, and answers null without calling the host when the table
// cannot be bound. New objects come with one reference for the caller.
#pragma once

#include "kivhandles/GraphicsHandles.h"

namespace KIV_T_MT {

// Binders: the table for the host's current counter, or null.
KIVStaticTable<kivclient::DIZUzovadRows>* BindDIZUzovadInterface();
KIVStaticTable<kivclient::RAZOzedoRows>* BindRAZOzedoInterface();
KIVStaticTable<kivclient::RIZAzodRows>* BindRIZAzodInterface();
KIVStaticTable<kivclient::KIVStreamFactoryRows>* BindKIVStreamFactoryInterface();
bool BindFZTranslatorInterface();
KIVStaticTable<kivclient::FZBaseRows>* GetFZBaseInterface();
bool EnsureROVNewPaintInterface();
bool EnsureROVNewRasterPortInterface();

// family: a colour-space family; the host receives flags 3 with alpha, else 2.
KIVContainer NewROVBaseColorSpace(KIVInt32 family, bool withAlpha);
KIVContainer NewKIVDictionary();
// count points of (x, y) pairs, one operator each; flags 0, flatness 2.0.
KIVContainer NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 last);
// The same with the fill rule: flags 1 for even-odd.
KIVContainer NewROVPathFromPoints(KIVInt32 count, const float* points, const KIVInt32* ops, bool evenOdd,
                                  KIVInt32 last);
// A zero-filled image; the host receives (out, colour space, bounds, depth, four zeros, encoding, 0).
KIVContainer NewROVImage(const CROVColorSpace& colorSpace, const KIVInt32* bounds, KIVInt32 bitsPerPixel,
                         KIVInt32 encoding);
// The parameters of an image made over another's pixels.
struct ROVImageLayout {
    const KIVInt32* bounds;
    KIVInt32 bitsPerPixel;
    KIVInt32 byteWidth;
    const float* decode;
    const KIVInt32* chromaKey;
    KIVInt32 encoding;
    KIVInt32 seventh;
};
// An image over the pixels of another (an image mask, given its decode values).
KIVContainer NewROVImageFromMask(const CROVColorSpace& colorSpace, const ROVImageLayout& layout,
                                 const CROVImage& pixelsOf, KIVInt32 last);
// The six values of a virtual image over another's tiles.
struct ROVProducerLayout {
    const KIVInt32* bounds;
    KIVInt32 bitsPerPixel;
    KIVInt32 byteWidth;
    const float* decode;
    const KIVInt32* chromaKey;
    KIVInt32 encoding;
};
// An image from a virtual image mask: (out, colour space, the virtual image,
// the six values, a third object, last).
KIVContainer NewROVImageFromVirtualMask(const CROVColorSpace& colorSpace, const CROVImage& virtualImage,
                                        const ROVProducerLayout& layout, KIVContainer third, KIVInt32 last);

// What a pattern paint holds; the objects with references of their own.
struct ROVPatternParameters {
    KIVContainerRef content;
    KIVContainerRef tiling;
    float step[2] = {};
    double matrix[6] = {};
};
void ReadROVPatternParameters(const CROVPaint& pattern, ROVPatternParameters& record);

// NumComponents values, alpha first.
KIVContainer NewROVConstantPaint(const CROVColorSpace& colorSpace, const float* values);
KIVContainer NewROVImagePaint(const CROVImage& image, const KIVMatrix* matrix, KIVInt32 flags);
KIVContainer NewFZPredefinedEncoding();

// What a new display-list port hands back, each when asked for.
enum DisplayListParts : KIVInt32 { kWantPort = 1, kWantPaint = 2, kWantColorSpace = 4, kWantFunction = 8 };
struct DisplayListPortResult {
    CROVDisplayListPort port;
    CROVPaint paint;
    CROVColorSpace colorSpace;
    CROVFunction function;
};
// Asks the host through the display-list table of a port handle; empty
// without calling the host when that table cannot be bound.
DisplayListPortResult NewDisplayListPort(const CROVDisplayListPort& on, const void* parameters,
                                         KIVInt32 wanted);

// The ten values a new text takes before the constant byte order.
struct FZTextValues {
    KIVContainer font;
    const KIVMatrix* charMatrix;
    KIVSharedBuff glyphs;
    KIVContainer encoding;
    KIVInt32 vertical;  // passed as a byte
    const float* designVector;
    KIVInt32 writingDirection;
    KIVInt32 designVectorCount;
    KIVInt32 ninth;
    KIVInt32 tenth;
};
// The record whose three fields follow the byte order.
struct FZTextUnicode {
    KIVSharedBuff utf16;
    KIVSharedBuff boundaries;
    KIVInt32 last;
};
KIVContainer NewFZText(const FZTextValues& values, const FZTextUnicode& unicode);
KIVContainer NewFZTextList(KIVContainer text);
KIVContainer NewEmptyFZTextList();

}  // namespace KIV_T_MT
