// The operations that make host objects. Each binds its table first and
// answers an empty handle without calling the host when it cannot; an error
// the host answers is raised.
#pragma once

#include "vividoc/HostHandles.h"
#include "vividoc/PathSegments.h"

namespace vividoc {

CROVColorSpace NewROVBaseColorSpace(KIVInt32 family, bool first, bool second, bool third, bool fourth,
                                    bool fifth);

// count points of (x, y) pairs, one operator each.
CROVPath NewROVPath(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 value, bool first,
                    bool second, bool third, bool fourth, float flatness, KIVInt32 last);

// A colour profile from ICC data; the third value goes to the host as a byte.
KIVContainerRef NewROVICCColorProfile(const void* data, KIVUInt32 size, KIVInt32 third, KIVInt32 fourth);
CROVColorSpace NewROVCalColorSpace(KIVContainer profile, bool first, bool second, bool third, bool fourth,
                                   bool fifth);
// A port that keeps a graphics state and draws nothing, for overrides to stack on.
CROVGStatePort NewROVGStatePort();

// values: one per component of the colour space, as the host reads them.
CROVPaint NewROVConstantPaint(const CROVColorSpace& colorSpace, const float* values);
CROVPaint NewROVImagePaint(const CROVImage& image, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last);
CROVPaint NewROVEPSPaint(KIVContainer epsClient, const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 last);
KIVContainerRef NewROVDictionary();

// An image over the pixels of another with values of its own: decode (two
// values per colour component) and chroma key may be null.
CROVImage NewROVImage(const CROVColorSpace& colorSpace, const KIVInt32 (&bounds)[4], KIVInt32 bitsPerPixel,
                      KIVInt32 byteWidth, const float* decode, const KIVInt32* chromaKey, KIVInt32 encoding,
                      const CROVImage& pixelsOf);
// A virtual image over the tiles of the image it is produced from, with
// values of its own and the OPI information (empty for none).
CROVImage NewROVImageProducer(const CROVColorSpace& colorSpace, const CROVImage& producer,
                              const KIVInt32 (&bounds)[4], KIVInt32 bitsPerPixel, KIVInt32 byteWidth,
                              const float* decode, const KIVInt32* chromaKey, KIVInt32 encoding,
                              const CROVOPI& opi);

// The buffer's points and operators when it is valid; an invalid buffer still
// makes a path, without points.
CROVPath NewROVPathFromSegments(const PathSegmentBuffer& buffer, KIVInt32 value, bool first, bool second,
                                bool third, bool fourth, float flatness, KIVInt32 last);
CROVPath NewROVTextPath(KIVContainer text, KIVInt32 first, KIVInt32 second, const void* object,
                        bool firstFlag, bool secondFlag, KIVInt32 value, KIVContainer last);

// The raster port's error comes back through an out argument; it is raised
// like any other.
CROVPort NewROVImagePort(const CROVImage& image);

// The fourteen values in the caller's order; the out slot is the host's last.
CFZText NewFZText(KIVContainer font, const KIVMatrix* charMatrix, KIVSharedBuff glyphs, KIVContainer encoding,
                  KIVUInt8 vertical, const float* designVector, KIVInt32 writingDirection,
                  KIVInt32 designVectorCount, KIVInt32 ninth, KIVInt32 tenth, KIVInt32 byteOrder,
                  KIVSharedBuff utf16, KIVSharedBuff boundaries, KIVInt32 fourteenth);
CFZTextList NewFZTextList(const CFZText& text);
CFZTextList NewEmptyFZTextList();
// An encoding [new], counted through the font engine's base table; null when
// the encoding interface is missing.
KIVContainer NewFZPreDefEncoding(KIVInt32 encoding);

CGPLineSegment NewStripOverprintSegment();
CGPLineSegment NewEPSDecoderSegment(bool first, bool second, bool third);

}  // namespace vividoc
