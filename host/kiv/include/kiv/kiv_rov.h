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

// "ROVColorSpaceInterface"; NumComponents counts alpha.
typedef KIVErr(KIV_CALL* ROVColorSpaceGetFamilyProc)(KIVContainer cs, KIVInt32* family);
typedef KIVErr(KIV_CALL* ROVColorSpaceNumComponentsProc)(KIVContainer cs, KIVInt32* count);
typedef KIVErr(KIV_CALL* ROVColorSpaceHasAlphaProc)(KIVContainer cs, KIVInt32* hasAlpha);
// The table of an indexed space: A, R, G, B per entry when the base has alpha, else R, G, B.
typedef KIVErr(KIV_CALL* ROVColorSpaceGetIndexedTableProc)(KIVContainer cs, const KIVUInt8** table,
                                                           KIVInt32* size);
typedef KIVErr(KIV_CALL* ROVColorSpaceGetIndexedNumEntriesProcV2)(KIVContainer cs, KIVInt32* entries);

// Path operators, one per point; a curve takes three points (two controls, the end).
enum { kROVPathMove = 0, kROVPathLine = 1, kROVPathCurve = 2, kROVPathClose = 3 };
enum { kROVPathEvenOdd = 1 };
// Path types: made from points (read with GetPathPoints), computed (GetPathData).
enum { kROVPathFromPoints = 0, kROVPathComputed = 1 };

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

// "ROVSharedBezierPathInterface"
typedef KIVErr(KIV_CALL* ROVNewSharedBezierPathProc)(KIVContainer* out, KIVInt32 capacity);
typedef KIVErr(KIV_CALL* ROVSharedBezierPathResetProc)(KIVContainer path);
typedef KIVErr(KIV_CALL* ROVSharedBezierPathGetStateProc)(KIVContainer path, KIVInt32* count,
                                                          const KIVInt32** ops, const float** points);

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
