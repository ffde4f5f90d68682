// Vantry's procedures as the plug-in calls them. Handles answered by a
// procedure carry one reference for the caller; depths are 32-bit, a matrix
// goes by pointer and a hit area by its corners in pixels.
#pragma once

#include "kiv/kiv_types.h"

namespace vividoc {

extern "C" {
using VantryNewPortProc = KIVContainer(KIV_CALL*)(KIVInt32 width, KIVUInt32 height, KIVInt32 kind,
                                                  KIVContainer frame, KIVContainer target, KIVContainer movie,
                                                  KIVInt32 flags);
using VantryGetCurrentDepthProc = KIVUInt32(KIV_CALL*)(KIVContainer port);
using VantrySetCurrentDepthProc = void(KIV_CALL*)(KIVContainer port, KIVUInt32 depth);

// A new part of the object given first (movie clip, button, frame, placed object).
using VantryNewPartProc = KIVContainer(KIV_CALL*)(KIVContainer owner);
using VantryAnimationGetFrameProc = KIVContainer(KIV_CALL*)(KIVContainer movie, KIVInt32 index);

using VantryButtonSetMovieProc = void(KIV_CALL*)(KIVContainer button, KIVContainer clip);
using VantryButtonSetHitAreaProc = void(KIV_CALL*)(KIVContainer button, KIVContainer movie, KIVInt32 x0,
                                                   KIVInt32 y0, KIVInt32 x1, KIVInt32 y1);

using VantryFrameAddABCProc = void(KIV_CALL*)(KIVContainer frame, KIVSharedBuff code);
using VantryFrameAddSymbolProc = void(KIV_CALL*)(KIVContainer frame, KIVContainer object, KIVAtom className);
using VantryFrameAddBinaryDataProc = void(KIV_CALL*)(KIVContainer frame, KIVSharedBuff data,
                                                     KIVAtom className);

using VantryNewAnimationProc = KIVContainer(KIV_CALL*)();
using VantrySetRealProc = void(KIV_CALL*)(KIVContainer movie, double value);
using VantrySetFloatProc = void(KIV_CALL*)(KIVContainer movie, float value);
using VantrySetIntProc = void(KIV_CALL*)(KIVContainer owner, KIVInt32 value);
using VantrySetSizeProc = void(KIV_CALL*)(KIVContainer movie, KIVInt32 width, KIVInt32 height);
using VantryActionProc = void(KIV_CALL*)(KIVContainer owner);
// Nonzero when the whole movie reached the stream.
using VantryAnimationExportProc = KIVUInt8(KIV_CALL*)(KIVContainer movie, KIVContainer stream,
                                                      KIVInt32 compress);
using VantryEndDefinitionProc = KIVUInt8(KIV_CALL*)(KIVContainer character);
using VantryFramePlaceProc = void(KIV_CALL*)(KIVContainer frame, KIVContainer object);

using VantryObjectSetDepthProc = void(KIV_CALL*)(KIVContainer object, KIVInt32 depth);
using VantryObjectSetNameProc = void(KIV_CALL*)(KIVContainer object, KIVAtom name);
// {a, b, c, d, tx, ty}; null leaves the matrix as it is.
using VantryObjectSetMatrixProc = void(KIV_CALL*)(KIVContainer object, const float* matrix);
}

}  // namespace vividoc
