// The interfaces the SWF library registers with the host for other modules:
// its error strategists, observers and resolvers, the port over a movie's
// frame, and the movie, frame, movie clip, placed object and button. Each
// interface is one list of its procedures, one typedef per procedure named as
// its full procedure name. Containers a maker answers carry one reference for
// the caller; a maker answers 0 when it fails (reported to the host). The
// KIVUInt8 answers are nonzero on success.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The plain callbacks a client turns into error observers and resolvers. Each
// event callback has its own type, so handing the warning callback where the
// fatal-error callback belongs does not compile; on the stack each is one
// procedure address, as the host's callers pass it.
typedef void(KIV_CALL* VantryErrorReleaseProc)(KIVInt32 userData);
typedef KIVInt32(KIV_CALL* VantryErrorEventProc)(KIVInt32 userData, KIVContainer message, KIVContainer data);

typedef struct VantryWarningCallback {
    VantryErrorEventProc proc;
} VantryWarningCallback;
typedef struct VantryFatalErrorCallback {
    VantryErrorEventProc proc;
} VantryFatalErrorCallback;
typedef struct VantryResolveCallback {
    VantryErrorEventProc proc;
} VantryResolveCallback;

// "ROVVantryErrorStrategistInterface". A context that is a resolver classifies
// the conditions no list names. The condition getters answer the strategist's
// array without a new reference.
#define ROV_VANTRY_ERROR_STRATEGIST_PROCS(ROW)                                                               \
    ROW(NewROVVantryErrorStrategist, ROVVantryErrorStrategistNewProc, KIVContainer, (KIVContainer context))  \
    ROW(AddWarningConditions, ROVVantryErrorStrategistAddWarningConditions, KIVUInt8,                        \
        (KIVContainer strategist, KIVContainer conditions))                                                  \
    ROW(AddErrorConditions, ROVVantryErrorStrategistAddErrorConditions, KIVUInt8,                            \
        (KIVContainer strategist, KIVContainer conditions))                                                  \
    ROW(GetWarningConditions, ROVVantryErrorStrategistGetWarningConditions, KIVContainer,                    \
        (KIVContainer strategist))                                                                           \
    ROW(GetErrorConditions, ROVVantryErrorStrategistGetErrorConditions, KIVContainer,                        \
        (KIVContainer strategist))                                                                           \
    ROW(AttachObserver, ROVVantryErrorStrategistAttachObserver, KIVUInt8,                                    \
        (KIVContainer strategist, KIVContainer observer))                                                    \
    ROW(RemoveObserver, ROVVantryErrorStrategistRemoveObserver, KIVUInt8,                                    \
        (KIVContainer strategist, KIVContainer observer))                                                    \
    ROW(Error, ROVVantryErrorStrategistError, KIVUInt8,                                                      \
        (KIVContainer strategist, KIVContainer message, KIVInt32 mayContinue, KIVContainer context))
KIV_PROC_TYPEDEFS(ROV_VANTRY_ERROR_STRATEGIST_PROCS)

// "NewROVVantryErrorObserverInterface"
#define NEW_ROV_VANTRY_ERROR_OBSERVER_PROCS(ROW)                                                             \
    ROW(NewExternalROVVantryErrorObserver, NewExternalROVVantryErrorObserverProc, KIVContainer,              \
        (KIVInt32 userData, VantryErrorReleaseProc release, VantryWarningCallback warning,                   \
         VantryFatalErrorCallback fatalError))
KIV_PROC_TYPEDEFS(NEW_ROV_VANTRY_ERROR_OBSERVER_PROCS)

// "ROVVantryErrorObserverInterface", a method table.
#define ROV_VANTRY_ERROR_OBSERVER_PROCS(ROW)                                                                 \
    ROW(Warning, ROVVantryErrorObserverWarning, void,                                                        \
        (KIVContainer observer, KIVContainer message, KIVContainer data))                                    \
    ROW(FatalError, ROVVantryErrorObserverFatalError, void,                                                  \
        (KIVContainer observer, KIVContainer message, KIVContainer data))
KIV_PROC_TYPEDEFS(ROV_VANTRY_ERROR_OBSERVER_PROCS)

// "NewROVVantryErrorResolverInterface"
#define NEW_ROV_VANTRY_ERROR_RESOLVER_PROCS(ROW)                                                             \
    ROW(NewExternalROVVantryErrorResolver, NewExternalROVVantryErrorResolverProc, KIVContainer,              \
        (KIVInt32 userData, VantryErrorReleaseProc release, VantryResolveCallback resolve))
KIV_PROC_TYPEDEFS(NEW_ROV_VANTRY_ERROR_RESOLVER_PROCS)

// "ROVVantryErrorResolverInterface", a method table.
#define ROV_VANTRY_ERROR_RESOLVER_PROCS(ROW)                                                                 \
    ROW(ResolveUnknownErrorType, ROVVantryErrorResolverResolveUnknownErrorType, KIVInt32,                    \
        (KIVContainer resolver, KIVContainer message, KIVContainer data))
KIV_PROC_TYPEDEFS(ROV_VANTRY_ERROR_RESOLVER_PROCS)

// "ROVSWFNewPortInterface": a port drawing into a frame of a movie (the
// definition frame 0 means the frame itself), and the display depth it gives
// the next object it places.
#define ROV_SWF_NEW_PORT_PROCS(ROW)                                                                          \
    ROW(NewPort, ROVVantryNewPortProc, KIVContainer,                                                         \
        (KIVInt32 width, KIVUInt32 height, KIVInt32 swfVersion, KIVContainer frame,                          \
         KIVContainer definitionFrame, KIVContainer movie, KIVInt32 defineInMovie))                          \
    ROW(GetCurrentDepth, ROVVantryGetCurrentDepth, KIVUInt32, (KIVContainer port))                           \
    ROW(SetCurrentDepth, ROVVantrySetCurrentDepth, void, (KIVContainer port, KIVUInt32 depth))
KIV_PROC_TYPEDEFS(ROV_SWF_NEW_PORT_PROCS)

// "VantryAnimationInterface": a movie. Export and Export2 answer nonzero when
// the whole movie reached the stream.
#define VANTRY_ANIMATION_PROCS(ROW)                                                                          \
    ROW(NewSWFAnimation, VantryNewSWFAnimation, KIVContainer, (void))                                        \
    ROW(SetBackgroundColor, VantryAnimationSetBackgroundColor, void,                                         \
        (KIVContainer movie, float red, float green, float blue))                                            \
    ROW(SetCubicCurveTolerance, VantryAnimationSetCubicCurveTolerance, void,                                 \
        (KIVContainer movie, double tolerance))                                                              \
    ROW(SetExportFlags, VantryAnimationSetExportFlags, void, (KIVContainer movie, KIVInt32 flags))           \
    ROW(SetFrameRate, VantryAnimationSetFrameRate, void, (KIVContainer movie, float rate))                   \
    ROW(SetFrameDimensions, VantryAnimationSetFrameDimensions, void,                                         \
        (KIVContainer movie, KIVInt32 width, KIVInt32 height))                                               \
    ROW(SetNetworkAccess, VantryAnimationSetNetworkAccess, void, (KIVContainer movie, KIVInt32 access))      \
    ROW(GetSwfVersion, VantryAnimationGetSwfVersion, KIVInt32, (KIVContainer movie))                         \
    ROW(SetSwfVersion, VantryAnimationSetSwfVersion, void, (KIVContainer movie, KIVInt32 version))           \
    ROW(SetRasterCompression, VantryAnimationSetRasterCompression, void,                                     \
        (KIVContainer movie, KIVInt32 mode))                                                                 \
    ROW(SetJPEGQuality, VantryAnimationSetJPEGQuality, void, (KIVContainer movie, KIVInt32 quality))         \
    ROW(EnableAS3Support, VantryAnimationEnableAS3Support, void, (KIVContainer movie))                       \
    ROW(Export, VantryAnimationExport, KIVUInt8,                                                             \
        (KIVContainer movie, KIVContainer stream, KIVInt32 compress))                                        \
    ROW(Export2, VantryAnimationExport2, KIVUInt8,                                                           \
        (KIVContainer movie, KIVContainer stream, KIVInt32 compress))                                        \
    ROW(ExportToYRF, VantryAnimationExportToYRF, KIVUInt8, (KIVContainer movie, KIVAtom name, KIVAtom path)) \
    ROW(Import, VantryAnimationImport, void, (KIVContainer movie))                                           \
    ROW(NewFrame, VantryAnimationNewFrame, KIVContainer, (KIVContainer movie))                               \
    ROW(NewMovieClip, VantryAnimationNewMovieClip, KIVContainer, (KIVContainer movie))                       \
    ROW(NewVideoStream, VantryAnimationNewVideoStream, KIVContainer, (KIVContainer movie))                   \
    ROW(GetFrameCount, VantryAnimationGetFrameCount, KIVInt32, (KIVContainer movie))                         \
    ROW(GetFrame, VantryAnimationGetFrame, KIVContainer, (KIVContainer movie, KIVUInt32 index))              \
    ROW(NewEventSound, VantryAnimationNewEventSound, KIVContainer, (KIVContainer movie))                     \
    ROW(NewButton, VantryAnimationNewButton, KIVContainer, (KIVContainer movie))
KIV_PROC_TYPEDEFS(VANTRY_ANIMATION_PROCS)

// "VantryFrameInterface": one frame of a movie or a movie clip.
#define VANTRY_FRAME_PROCS(ROW)                                                                              \
    ROW(Show, VantryFrameShow, void, (KIVContainer frame, KIVContainer object))                              \
    ROW(Update, VantryFrameUpdate, void, (KIVContainer frame, KIVContainer object))                          \
    ROW(Remove, VantryFrameRemove, void, (KIVContainer frame, KIVContainer object))                          \
    ROW(NewButton, VantryFrameNewButton, KIVContainer, (KIVContainer frame))                                 \
    ROW(PlayMovie, VantryFramePlayMovie, void, (KIVContainer frame, KIVAtom videoInstance, KIVAtom address)) \
    ROW(StartSound, VantryFrameStartSound, void, (KIVContainer frame, KIVContainer sound))                   \
    ROW(StopSound, VantryFrameStopSound, void, (KIVContainer frame, KIVContainer sound))                     \
    ROW(AddABC, VantryFrameAddABC, void, (KIVContainer frame, KIVSharedBuff code))                           \
    ROW(AddSymbol, VantryFrameAddSymbol, void, (KIVContainer frame, KIVContainer object, KIVAtom className)) \
    ROW(AddBinaryData, VantryFrameAddBinaryData, void,                                                       \
        (KIVContainer frame, KIVSharedBuff data, KIVAtom className))
KIV_PROC_TYPEDEFS(VANTRY_FRAME_PROCS)

// "VantryMovieClipInterface". EndDefinition answers nonzero when the
// definition is closed afterwards; a clip never opened stays as it was.
#define VANTRY_MOVIE_CLIP_PROCS(ROW)                                                                         \
    ROW(NewFrame, VantryMovieClipNewFrame, KIVContainer, (KIVContainer clip))                                \
    ROW(NewObject, VantryMovieClipNewObject, KIVContainer, (KIVContainer clip))                              \
    ROW(BeginDefinition, VantryMovieClipBeginDefinition, void, (KIVContainer clip))                          \
    ROW(EndDefinition, VantryMovieClipEndDefinition, KIVUInt8, (KIVContainer clip))                          \
    ROW(GetID, VantryMovieClipGetID, KIVInt32, (KIVContainer clip))
KIV_PROC_TYPEDEFS(VANTRY_MOVIE_CLIP_PROCS)

// "VantryObjectInterface": an object placed in a frame. SetMatrix takes
// {a, b, c, d, tx, ty}; null leaves the matrix as it is.
#define VANTRY_OBJECT_PROCS(ROW)                                                                             \
    ROW(Rotate, VantryObjectRotate, void, (KIVContainer object, float angle))                                \
    ROW(Skew, VantryObjectSkew, void, (KIVContainer object, float x, float y))                               \
    ROW(Scale, VantryObjectScale, void, (KIVContainer object, float x, float y))                             \
    ROW(SetDepth, VantryObjectSetDepth, void, (KIVContainer object, KIVInt32 depth))                         \
    ROW(Translate, VantryObjectTranslate, void, (KIVContainer object, float dx, float dy))                   \
    ROW(SetMatrix, VantryObjectSetMatrix, void, (KIVContainer object, const float* matrix))                  \
    ROW(SetName, VantryObjectSetName, void, (KIVContainer object, KIVAtom name))
KIV_PROC_TYPEDEFS(VANTRY_OBJECT_PROCS)

// "VantryButtonInterface". The hit area is a rectangle of the movie between
// its corners, in pixels.
#define VANTRY_BUTTON_PROCS(ROW)                                                                             \
    ROW(NewObject, VantryButtonNewObject, KIVContainer, (KIVContainer button))                               \
    ROW(BeginDefinition, VantryButtonBeginDefinition, void, (KIVContainer button))                           \
    ROW(EndDefinition, VantryButtonEndDefinition, KIVUInt8, (KIVContainer button))                           \
    ROW(SetDownMovie, VantryButtonSetDownMovie, void, (KIVContainer button, KIVContainer clip))              \
    ROW(SetOverMovie, VantryButtonSetOverMovie, void, (KIVContainer button, KIVContainer clip))              \
    ROW(SetUpMovie, VantryButtonSetUpMovie, void, (KIVContainer button, KIVContainer clip))                  \
    ROW(SetHitArea, VantryButtonSetHitArea, void,                                                            \
        (KIVContainer button, KIVContainer movie, KIVInt32 x0, KIVInt32 y0, KIVInt32 x1, KIVInt32 y1))
KIV_PROC_TYPEDEFS(VANTRY_BUTTON_PROCS)

#ifdef __cplusplus
}
#endif
