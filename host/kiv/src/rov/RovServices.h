#pragma once

#include "kiv/kiv_rov.h"
#include "kiv/kiv_types.h"

#include <cstdint>

namespace kivhost {

void registerColorSpaceInterfaces();
void registerFunctionInterface();
void registerImageInterfaces();
void registerVirtualImageInterfaces();
void registerPaintInterfaces();
void registerPathInterfaces();
void registerSharedBezierPathInterface();
void registerDictionaryInterfaces();

// A new host dictionary [new] whose one entry, under key, holds its own
// reference to value through the given callbacks.
KIVContainer newDictionaryHolding(const char* key, void* value, OXMValueAddRefProc addRef,
                                  OXMValueReleaseProc release);
// The records the drawing manager hands an exporting client with a button's,
// a placed graphic's or a raster image's group: a new dictionary holding the
// record under "Info" (see KIVHost_NewItemRecordDictionary).
KIVContainer newItemRecordDictionary(void* database, std::uint32_t uid);
KIVContainer newRasterImageRecordDictionary(void* database, std::uint32_t uid, KIVContainer colorSpace);

// A function object [new], for the host-private API.
KIVContainer newFunction(KIVInt32 type, KIVInt32 inputs, KIVInt32 outputs);

// Paints the painter makes through the host-private API [new]: a pattern with
// its step pair, matrix and cell image (null for none; null when the cell is
// no image), a composite of paints (null when one is not a paint), and a bare
// object of any type.
KIVContainer newPatternPaint(const float step[2], const double matrix[6], KIVContainer cell = nullptr);
KIVContainer newCompositePaint(const KIVContainer* components, KIVInt32 count, bool convertible);
KIVContainer newTypedPaint(KIVInt32 type);
// An axial or radial shading [new] (see KIVHost_NewShadingPaint); null for another type.
KIVContainer newShadingPaint(KIVInt32 type, const float geometry[6], const float ends[8]);
// A soft mask [new] whose image's gray, through the matrix, is the alpha it paints.
KIVContainer newSoftMaskPaint(KIVContainer image, const KIVMatrix* matrix);

}  // namespace kivhost
