// The graphics manager ROV: colour spaces, paths, shared Bezier paths and the
// host dictionaries, one typedef per procedure a caller uses, named as its full
// procedure name. Constructors answer [new] objects; Get rows answer borrowed
// ones; procedures answering KIVErr give 0 on success.
#pragma once

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Colour-space families.
enum {
    kROVFamilyGray = 0,
    kROVFamilyRGB = 1,
    kROVFamilyCMYK = 2,
    kROVFamilyLab = 3,
    kROVFamilySpot = 4,
    kROVFamilyICC = 5,
    kROVFamilyIndexed = 6
};
// NewBaseColorSpace flags.
enum { kROVColorSpaceWithAlpha = 1, kROVColorSpaceDeviceDefault = 2 };

// "ROVNewColorSpaceInterface"
typedef KIVErr(KIV_CALL* ROVNewColorSpaceBaseProcV5)(KIVContainer* out, KIVInt32 family, KIVInt32 flags);
// entries colours of the base space's NumComponents bytes each (alpha first when it has alpha)
typedef KIVErr(KIV_CALL* ROVNewColorSpaceIndexedProcV5)(KIVContainer* out, KIVContainer base,
                                                        KIVInt32 entries, const KIVUInt8* table);
// A spot ink (family 4, one tint component) that converts through its
// alternate: tint 0 is the alternate's paper (white, or no ink in CMYK), tint 1
// the alternate's colour tintOne (its NumComponents values; an alternate with
// alpha, indexed or itself spot is refused), tints between mixed linearly.
typedef KIVErr(KIV_CALL* ROVNewColorSpaceSeparationProcV5)(KIVContainer* out, const char* ink,
                                                           KIVContainer alternate, const float* tintOne);

// "ROVColorSpaceInterface"; NumComponents counts alpha.
typedef KIVErr(KIV_CALL* ROVColorSpaceGetFamilyProc)(KIVContainer cs, KIVInt32* family);
typedef KIVErr(KIV_CALL* ROVColorSpaceNumComponentsProc)(KIVContainer cs, KIVInt32* count);
typedef KIVErr(KIV_CALL* ROVColorSpaceHasAlphaProc)(KIVContainer cs, KIVInt32* hasAlpha);
// How many of the space's components are spot inks (a separation's one tint).
typedef KIVErr(KIV_CALL* ROVColorSpaceNumSpotComponentsProc)(KIVContainer cs, KIVInt32* count);
// The table of an indexed space: A, R, G, B per entry when the base has alpha, else R, G, B.
typedef KIVErr(KIV_CALL* ROVColorSpaceGetIndexedTableProc)(KIVContainer cs, const KIVUInt8** table,
                                                           KIVInt32* size);
typedef KIVErr(KIV_CALL* ROVColorSpaceGetIndexedNumEntriesProcV2)(KIVContainer cs, KIVInt32* entries);
// 1 when both spaces describe colours alike: family, alpha, indexed table,
// ink and alternate, profile; two containers of one space are equal.
typedef KIVErr(KIV_CALL* ROVColorSpaceColorSpaceEqualProc)(KIVContainer cs, KIVContainer other, KIVInt32* equal);

// Images: pixel rows top first, each padded to 4 bytes (GetByteWidth); 1 bit
// per pixel (most significant bit first), 8 (gray or indexed), 24 (R, G, B) or
// 32 (A, R, G, B; R, G, B, A with encoding flag 0x200); straight alpha.
// Bounds are {left, top, right, bottom} and may start away from 0.
enum { kROVImageRGBAEncoding = 0x200 };

// "ROVNewImageInterface". NewAlloc makes a zero-filled image; NewImage makes
// one over the pixels of another (shared, not copied) with parameters of its
// own: decode (two floats per colour component, or null) and chroma key (a
// low and high value per component, or null).
typedef KIVErr(KIV_CALL* ROVNewImageAllocProcV5)(KIVContainer* out, KIVContainer colorSpace,
                                                 const KIVInt32 bounds[4], KIVInt32 bitsPerPixel,
                                                 KIVInt32 zero1, KIVInt32 zero2, KIVInt32 zero3,
                                                 KIVInt32 zero4, KIVInt32 encoding, KIVInt32 zero5);
typedef KIVErr(KIV_CALL* ROVNewImageProcV6)(KIVContainer* out, KIVContainer colorSpace,
                                            const KIVInt32 bounds[4], KIVInt32 bitsPerPixel,
                                            KIVInt32 byteWidth, const float* decode,
                                            const KIVInt32* chromaKey, KIVInt32 encoding, KIVInt32 seventh,
                                            KIVContainer pixelsOf, KIVInt32 last);

// A virtual image over another's tiles with values of its own.
typedef KIVErr(KIV_CALL* ROVNewImageProducerProcV2)(KIVContainer* out, KIVContainer colorSpace,
                                                    KIVContainer source, const KIVInt32 bounds[4],
                                                    KIVInt32 bitsPerPixel, KIVInt32 byteWidth,
                                                    const float* decode, const KIVInt32* chromaKey,
                                                    KIVInt32 encoding, KIVContainer third, KIVInt32 last);

// "ROVImageInterface"; objects come borrowed, decode and chroma key null when absent.
typedef KIVErr(KIV_CALL* ROVImageGetColorSpaceV3)(KIVContainer image, KIVContainer* colorSpace);
typedef KIVErr(KIV_CALL* ROVImageGetSharedBuffer)(KIVContainer image, KIVSharedBuff* pixels);
typedef KIVErr(KIV_CALL* ROVImageGetBounds)(KIVContainer image, KIVInt32 bounds[4]);
typedef KIVErr(KIV_CALL* ROVImageGetBitsPerPixelV2)(KIVContainer image, KIVInt32* bitsPerPixel);
typedef KIVErr(KIV_CALL* ROVImageGetByteWidth)(KIVContainer image, KIVInt32* byteWidth);
// The bytes of its pixel rows: byte width times height.
typedef KIVErr(KIV_CALL* ROVImageGetBufferSize)(KIVContainer image, KIVInt32* size);
typedef KIVErr(KIV_CALL* ROVImageGetDecode)(KIVContainer image, const float** decode);
typedef KIVErr(KIV_CALL* ROVImageGetChromaKey)(KIVContainer image, const KIVInt32** chromaKey);
typedef KIVErr(KIV_CALL* ROVImageGetEncoding)(KIVContainer image, KIVInt32* encoding);
typedef KIVErr(KIV_CALL* ROVImageIsVirtual)(KIVContainer image, KIVInt32* isVirtual);
// The image a virtual image is produced from and its OPI information [new],
// null when it has none.
typedef KIVErr(KIV_CALL* ROVImageGetOPI)(KIVContainer image, KIVContainer* opi);
typedef KIVErr(KIV_CALL* ROVImageGetVirtualImage)(KIVContainer image, KIVContainer* virtualImage);
// Fewer than 256 colours: yes, and the palette [new] in first-seen order (4
// bytes an entry with alpha, else 3); otherwise 0 and an empty palette.
// Smooth (1) when the image holds more than 256 distinct colours.
typedef KIVErr(KIV_CALL* ROVImageIsSmoothPressel)(KIVContainer image, KIVInt32* smooth, KIVInt32 zero);
typedef KIVErr(KIV_CALL* ROVImageUsesLessThan256Colors)(KIVContainer image, KIVInt32* yes,
                                                        KIVSharedBuff* palette);
// The compression a loaded image keeps: an object-model dictionary and a read
// stream over the file's own bytes, both borrowed; null for other images.
typedef KIVErr(KIV_CALL* ROVImageGetExistingCompressionParams)(KIVContainer image, KIVContainer* parameters);
typedef KIVErr(KIV_CALL* ROVImageGetExistingCompressionStream)(KIVContainer image, KIVContainer* stream);
// mode 2: an image and an iterator over its tiles [new, new].
typedef KIVErr(KIV_CALL* ROVImageInstantiateImageV3)(KIVContainer image, KIVInt32 mode,
                                                     KIVContainer* instance, KIVContainer* iterator);

// Virtual-image tile method table: the image the tile belongs to, its rows
// (borrowed), its place in the whole image and its row width.
typedef KIVErr(KIV_CALL* ROVVirtualImageGetProducerProc)(KIVContainer tile, KIVContainer* producer);
typedef KIVErr(KIV_CALL* ROVVirtualImageTileGetBuffer)(KIVContainer tile, KIVSharedBuff* pixels);
typedef KIVErr(KIV_CALL* ROVVirtualImageTileGetBounds)(KIVContainer tile, KIVInt32 bounds[4]);
typedef KIVErr(KIV_CALL* ROVVirtualImageTileGetByteWidth)(KIVContainer tile, KIVInt32* byteWidth);

// Virtual-image iterator method table: each call advances one shared cursor
// and answers a borrowed tile or image, null after the last.
typedef KIVErr(KIV_CALL* ROVVirtualImageIteratorContainerGetTile)(KIVContainer iterator, KIVContainer* tile);
typedef KIVErr(KIV_CALL* ROVVirtualImageIteratorContainerGetTileImage)(KIVContainer iterator,
                                                                       KIVContainer* image);

// Paint types.
enum {
    kROVPaintConstant = 0,
    kROVPaintImage = 1,
    kROVPaintSoftMask = 2,
    kROVPaintPattern = 3,
    kROVPaintAxial = 4,
    kROVPaintRadial = 5,
    kROVPaintComposite = 10
};

// "ROVNewPaintInterface": a constant takes NumComponents values, alpha first.
typedef KIVErr(KIV_CALL* ROVNewConstantServerProcV3)(KIVContainer* out, KIVContainer colorSpace,
                                                     const float* values);
typedef KIVErr(KIV_CALL* ROVNewImageServerProcV4)(KIVContainer* out, KIVContainer image,
                                                  const KIVMatrix* matrix, KIVInt32 flags, KIVInt32 zero);

// "ROVPaintInterface". GetPatternParameters answers the content and tiling
// objects borrowed, the step pair (either may be 0) and the pattern matrix.
typedef KIVErr(KIV_CALL* ROVPaintGetPatternParametersV4Proc)(KIVContainer paint, KIVContainer* content,
                                                             KIVContainer* tiling, float step[2],
                                                             double matrix[6]);
// GetConstantValues writes alpha first when the space has
// alpha, then R, G, B for every family but spot, whose raw tints it answers.
typedef KIVErr(KIV_CALL* ROVPaintGetTypeProc)(KIVContainer paint, KIVInt32* type);
typedef KIVErr(KIV_CALL* ROVPaintGetColorSpaceProcV2)(KIVContainer paint, KIVContainer* colorSpace);
typedef KIVErr(KIV_CALL* ROVPaintGetConstantValuesProc)(KIVContainer paint, float* values);
typedef KIVErr(KIV_CALL* ROVPaintGetImageParametersV4Proc)(KIVContainer paint, KIVContainer* image,
                                                           KIVMatrix* matrix, KIVInt32* flags);
// A composite paint's components, by index from 0 [new]; a composite or a
// constant turned into process colour in the given space [new], the error
// "not convertible" when it cannot be.
typedef KIVErr(KIV_CALL* ROVPaintNumCompositePaintServersProc)(KIVContainer paint, KIVInt32* count);
typedef KIVErr(KIV_CALL* ROVPaintGetPaintServerFromCompositeProc)(KIVContainer paint, KIVInt32 index,
                                                                  KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVPaintConvertCompositeToProcessProcV7)(KIVContainer paint, KIVContainer processCs,
                                                                  KIVContainer options, KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVPaintCloneToNewCsProcV4)(KIVContainer paint, KIVContainer colorSpace,
                                                     KIVContainer options, KIVContainer* out);

// "ROVFunctionInterface": functions are opaque to their callers, who hand
// them on (under-colour removal, black generation); these rows describe them.
typedef KIVErr(KIV_CALL* ROVFunctionGetTypeProc)(KIVContainer function, KIVInt32* type);
typedef KIVErr(KIV_CALL* ROVFunctionGetDimInProc)(KIVContainer function, KIVInt32* inputs);
typedef KIVErr(KIV_CALL* ROVFunctionGetDimOutProc)(KIVContainer function, KIVInt32* outputs);
typedef KIVErr(KIV_CALL* ROVFunctionFunctionEqualProc)(KIVContainer function, KIVContainer other,
                                                       KIVInt32* equal);

// Path operators, one per point; a curve takes three points (two controls, the end).
enum { kROVPathMove = 0, kROVPathLine = 1, kROVPathCurve = 2, kROVPathClose = 3 };
enum { kROVPathEvenOdd = 1 };
// Path types: made from points (read with GetPathPoints), computed (GetPathData).
enum { kROVPathFromPoints = 0, kROVPathComputed = 1 };

// The walk of "ROVGStatePortInterface" IteratePathSegs over the current path
// (device space); each callback answers nonzero to go on.
typedef KIVUInt8(KIV_CALL* ROVPathSegMoveToProc)(void* data, float x, float y);
typedef KIVUInt8(KIV_CALL* ROVPathSegLineToProc)(void* data, float x, float y);
typedef KIVUInt8(KIV_CALL* ROVPathSegCurveToProc)(void* data, float x1, float y1, float x2, float y2, float x3,
                                                  float y3);
typedef KIVUInt8(KIV_CALL* ROVPathSegClosePathProc)(void* data);
typedef KIVInt32(KIV_CALL* ROVGStatePortIteratePathSegsProc)(KIVContainer port, ROVPathSegMoveToProc moveTo,
                                                             ROVPathSegLineToProc lineTo,
                                                             ROVPathSegCurveToProc curveTo,
                                                             ROVPathSegClosePathProc closePath, void* data);

// "ROVNewPathInterface"; the points are (x, y) float pairs, copied.
typedef KIVErr(KIV_CALL* ROVNewPathNewPathV4)(KIVContainer* out, KIVInt32 count, const float* points,
                                              const KIVInt32* ops, KIVInt32 zero, KIVInt32 flags,
                                              float flatness, KIVInt32 last);

// "ROVPathInterface"
typedef KIVErr(KIV_CALL* ROVPathGetPathTypeProc)(KIVContainer path, KIVInt32* type);
typedef KIVErr(KIV_CALL* ROVPathGetPathPointsProc)(KIVContainer path, KIVInt32* count, const float** points,
                                                   const KIVInt32** ops, KIVInt32* flags);
typedef KIVErr(KIV_CALL* ROVPathGetPathDataProc)(KIVContainer path, KIVInt32* count, const float** points,
                                                 const KIVInt32** ops, KIVInt32* flags);
// Exact bounds under the matrix (null: identity), united with the box passed
// in ({x0, y0, x1, y1}; x0 > x1 is an empty box).
typedef KIVErr(KIV_CALL* ROVPathGetBoundingBoxProc)(KIVContainer path, const KIVMatrix* matrix, float box[4]);
typedef KIVErr(KIV_CALL* ROVPathTransformProc)(KIVContainer path, const KIVMatrix* matrix, KIVContainer* out);

// Stroke parameters (28 bytes). cap: 0 butt, 1 round, 2 square; join: 0
// miter, 1 round, 2 bevel.
typedef struct ROVStrokeParams {
    float width;
    KIVInt32 cap;
    KIVInt32 join;
    float miterLimit;
    KIVInt32 dashCount;
    const float* dash;
    float dashPhase;
} ROVStrokeParams;

typedef KIVErr(KIV_CALL* ROVPathIntersectProc)(KIVContainer path, KIVContainer other, KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVPathOptimizeProc)(KIVContainer path, KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVPathStrokeProcV3)(KIVContainer path, const ROVStrokeParams* params,
                                              float flatness, KIVInt32 zero, KIVContainer* out);
// 0 no overlap, 1 the rectangle inside the filled area, 2 crossing.
typedef KIVErr(KIV_CALL* ROVPathInPathProcV2)(KIVContainer path, const KIVInt32 rect[4],
                                              const KIVMatrix* matrix, KIVInt32* answer);

// "ROVNewRasterPortInterface" and "ROVRasterPortInterface": a port drawing
// into a 24- or 32-bit image [new]; null with the error otherwise.
typedef KIVContainer(KIV_CALL* ROVRasterPortNewImagePortV3Proc)(KIVContainer image, KIVErr* error);
typedef KIVErr(KIV_CALL* ROVRasterPortEraseProc)(KIVContainer port);
typedef KIVInt32(KIV_CALL* ROVRasterPortIsRasterPortProc)(KIVContainer port);
// Drops the clip of the port's current graphics state.
typedef KIVErr(KIV_CALL* ROVRasterPortInitClipProc)(KIVContainer port);
// The image drawn into [new] (bounds null: all of it) and its mask [new], null
// when it has none.
typedef KIVErr(KIV_CALL* ROVRasterPortGetImageProcV4)(KIVContainer port, const KIVInt32* bounds,
                                                      KIVContainer* image, KIVContainer* mask);

// The port protocol's text rows. Show paints every text of a font-engine text
// list (flags: bit 0 fill, bit 1 stroke; the matrix, when given, is
// concatenated for the call); TextClip adds the texts' outlines to the clip
// (flag bit 2). The NoList forms take one text. Each answers an error with a
// reference for the caller, null when the text was drawn.
enum { kROVShowFill = 1, kROVShowStroke = 2, kROVShowClip = 4 };
typedef KIVErr(KIV_CALL* ROVPortShowProcV5)(KIVContainer port, KIVContainer textList, KIVInt32 flags,
                                            const KIVMatrix* matrix);
typedef KIVErr(KIV_CALL* ROVPortShowNoListProcV5)(KIVContainer port, KIVContainer text, KIVInt32 flags,
                                                  const KIVMatrix* matrix);
typedef KIVErr(KIV_CALL* ROVPortTextListClipProc)(KIVContainer port, KIVContainer textList, KIVInt32 flags,
                                                  const KIVMatrix* matrix);
typedef KIVErr(KIV_CALL* ROVPortTextNoListClipProc)(KIVContainer port, KIVContainer text, KIVInt32 flags,
                                                    const KIVMatrix* matrix);

// "ROVNewPathInterface" NewTextPath: a computed path [new] of a text's glyph
// outlines in user space, filled non-zero; the values between are the host's.
typedef KIVErr(KIV_CALL* ROVNewPathNewTextPathV4)(KIVContainer* out, KIVContainer text, KIVInt32 first,
                                                  KIVInt32 second, const void* object, KIVInt32 flags,
                                                  KIVInt32 value, KIVContainer last);

// "ROVSharedBezierPathInterface"
typedef KIVErr(KIV_CALL* ROVNewSharedBezierPathProc)(KIVContainer* out, KIVInt32 capacity);
typedef KIVErr(KIV_CALL* ROVSharedBezierPathResetProc)(KIVContainer path);
typedef KIVErr(KIV_CALL* ROVSharedBezierPathGetStateProc)(KIVContainer path, KIVInt32* count,
                                                          const KIVInt32** ops, const float** points);

// "ROVDisplayListPortInterface": a display-list port over a port; each out
// pointer that is not null receives a new object.
typedef KIVErr(KIV_CALL* ROVDisplayListPortNewPortProcV7)(KIVContainer port, const void* parameters,
                                                          KIVContainer* newPort, KIVContainer* paint,
                                                          KIVContainer* colorSpace, KIVContainer* function);

// "ROVNewDictionaryInterface" and the host dictionary's two method tables.
// Set calls addRef once on the value; an overwritten value and every value
// left at the end get their release. Get calls the entry's addRef, so every
// reader releases what it gets; an absent key answers null without error.
typedef void(KIV_CALL* OXMValueAddRefProc)(void* value);
typedef void(KIV_CALL* OXMValueReleaseProc)(void* value);
typedef KIVErr(KIV_CALL* ROVNewDictionaryProc)(KIVContainer* out);
typedef KIVErr(KIV_CALL* OXMDictionaryCloneProc)(KIVContainer dictionary, KIVContainer* out);
typedef KIVErr(KIV_CALL* OXMDictionaryCopyEntriesProc)(KIVContainer dictionary, KIVContainer target);
typedef KIVErr(KIV_CALL* OXMDictionaryGetProc)(void** out, KIVContainer dictionary, KIVAtom key);
typedef KIVErr(KIV_CALL* OXMDictionarySetProc)(KIVContainer dictionary, KIVAtom key, void* value,
                                               OXMValueAddRefProc addRef, OXMValueReleaseProc release);

#ifdef __cplusplus
}
#endif
