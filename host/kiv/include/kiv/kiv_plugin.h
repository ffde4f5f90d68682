// Services only the export plug-in binds: progress objects, EPS clients and
// their container rows, segments of the colour pipeline, flattening ports,
// colour profiles and the colour engine. One typedef per procedure a caller
// uses, named as its full procedure name.
#pragma once

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "KIVProgressInterface". A progress is a container counted through its own
// AddRef and Release. Update answers 1 to go on and 0 to stop; a null
// progress always goes on. A client progress calls its update callback with
// the object first; the container deletes the object when it goes.
typedef KIVInt32(KIV_CALL* KIVProgressUpdateCallbackProc)(void* object, float fraction, KIVInt32 first,
                                                          KIVInt32 second);
typedef void(KIV_CALL* KIVProgressDeleteCallbackProc)(void* object);
typedef KIVContainer(KIV_CALL* KIVProgressNewNullProgressProc)(void);
typedef KIVContainer(KIV_CALL* KIVProgressNewClientProgressProc)(void* object,
                                                                 KIVProgressUpdateCallbackProc update,
                                                                 KIVProgressDeleteCallbackProc destroy);
typedef KIVContainer(KIV_CALL* KIVProgressAddRefProc)(KIVContainer progress);
typedef void(KIV_CALL* KIVProgressReleaseProc)(KIVContainer progress);
typedef KIVInt32(KIV_CALL* KIVProgressUpdateProc)(KIVContainer progress, float fraction, KIVInt32 first,
                                                  KIVInt32 second);

// "ROVNewEPSClientInterface": an EPS client container [new] over the client's
// object and callbacks (object first, each answering 0 or an error with one
// reference for the host). Its EPS-container rows call them back with the
// container's own arguments; the container deletes the object when it goes.
typedef KIVErr(KIV_CALL* ROVEPSClientValueProc)(void* object, KIVInt32* value);
typedef KIVErr(KIV_CALL* ROVEPSClientPortProc)(void* object, KIVContainer port);
typedef KIVErr(KIV_CALL* ROVEPSClientObjectProc)(void* object, KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVEPSClientFontStreamProc)(void* object, KIVContainer font, KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVEPSClientInjectProc)(void* object, KIVContainer stream, KIVInt32 value);
typedef void(KIV_CALL* ROVEPSClientDeleteProc)(void* object);
typedef KIVContainer(KIV_CALL* ROVNewEPSClientProcV4)(
    void* object, ROVEPSClientValueProc getType, ROVEPSClientPortProc playArtwork,
    ROVEPSClientValueProc getInjectionType, ROVEPSClientObjectProc getResourceServer,
    ROVEPSClientObjectProc getOPI, ROVEPSClientFontStreamProc getFontPSStream, ROVEPSClientInjectProc inject,
    ROVEPSClientPortProc playEPS, ROVEPSClientDeleteProc destroy);

// EPS-container method table; every container answered is borrowed.
typedef KIVErr(KIV_CALL* ROVEPSContainerGetType)(KIVContainer client, KIVInt32* type);
typedef KIVErr(KIV_CALL* ROVEPSContainerPlayArtworkV2)(KIVContainer client, KIVContainer port);
typedef KIVErr(KIV_CALL* ROVEPSContainerGetInjectionType)(KIVContainer client, KIVInt32* type);
typedef KIVErr(KIV_CALL* ROVEPSContainerGetOPI)(KIVContainer client, KIVContainer* opi);
typedef KIVErr(KIV_CALL* ROVEPSContainerPlayEPSV2)(KIVContainer client, KIVContainer gstatePort);

// The paint type of "ROVNewPaintInterface" NewEPSServer's paints (kiv_rov.h).
enum { kROVPaintEPSClient = 9 };

// "GPLineUtilsInterface": bare pipeline segments [new] answering the segment
// rows Clone [new], SetNextSegment (the segment holds its next one) and
// GetNextSegmentForMethod [borrowed].
typedef KIVErr(KIV_CALL* GPLineUtilsCreateStripOverprintSegmentProc)(KIVContainer* out);
typedef KIVErr(KIV_CALL* GPLineUtilsCreateEPSDecoderSegmentProc)(KIVContainer* out, KIVUInt8 first,
                                                                 KIVUInt8 second, KIVUInt8 third);
typedef KIVErr(KIV_CALL* GPLineSegmentClone)(KIVContainer segment, KIVContainer* out);
typedef KIVErr(KIV_CALL* GPLineSegmentSetNextSegment)(KIVContainer segment, KIVContainer next);
typedef KIVErr(KIV_CALL* GPLineSegmentGetNextSegmentForMethod)(KIVContainer segment, KIVInt32 method,
                                                               KIVContainer* next);

// "ROVFlatteningPortInterface". A flattening port is a graphics-state port
// [new] that draws nothing itself: it keeps every drawing and state call that
// reaches it, below any interface stacked on it. ShowPageB makes those calls
// again on the target port, through the target's own newest interfaces, and
// answers the error the target then holds, if any (the replay stops there);
// a progress object (may be null) is asked at 0 before and at 1 after, and
// when it says stop the answer is the core error "cancelled" (2).
typedef KIVErr(KIV_CALL* ROVFlatteningPortNewPortProc)(KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVFlatteningPortShowPageBProcV2)(KIVContainer flatPort, KIVContainer target,
                                                           KIVContainer progress);

// "ROVNewColorProfileInterface" and "ROVColorProfileInterface". A profile
// made from ICC bytes takes its family and components from the header's data
// colour space ('RGB ', 'GRAY', 'CMYK', 'Lab '); the RGB profile is sRGB.
typedef KIVErr(KIV_CALL* ROVNewColorProfileRGBProcV7)(KIVContainer* out);
typedef KIVErr(KIV_CALL* ROVNewColorProfileICCProfileProcV7)(KIVContainer* out, const void* data,
                                                             KIVUInt32 size, KIVUInt8 third, KIVInt32 fourth);
typedef KIVErr(KIV_CALL* ROVColorProfileGetFamilyProc)(KIVContainer profile, KIVInt32* family);
typedef KIVErr(KIV_CALL* ROVColorProfileGetNumComponentsProc)(KIVContainer profile, KIVInt32* count);
// Borrowed bytes; none for the host's own sRGB profile.
typedef KIVErr(KIV_CALL* ROVColorProfileGetICCProfileDataProc)(KIVContainer profile, const void** data,
                                                               KIVUInt32* size);

// "WURInterface2": a colour engine that manages no colour. Every row answers
// a value, 0 unless given here; no transform is ever made. The one profile it
// knows is sRGB ("sRGB IEC61966-2.1"), also the monitor's.
typedef KIVInt32(KIV_CALL* WUR_EngineCountProc2)(void);
typedef const void*(KIV_CALL* WUR_MainMonitorProfileProc2)(void);
typedef const void*(KIV_CALL* WUR_ProfileFromDescriptionProc2)(const char* description);
// The ICC signature of the profile's space ('RGB '), 0 for no profile.
typedef KIVInt32(KIV_CALL* WUR_ProfileColorSpaceProc2)(const void* profile);
// Copies the description (always terminated); answers its full length.
typedef KIVInt32(KIV_CALL* WUR_ProfileDescriptionProc2)(const void* profile, char* out, KIVInt32 capacity);
// 0 and the profile for the code 'sRGB' (0x73524742), else 1 and null.
typedef KIVInt32(KIV_CALL* WUR_ProfileFromCodeProc2)(KIVUInt32 code, const void** profile);
// The profile's ICC bytes: their count, and a copy (0 when they all fitted, else 1).
typedef KIVUInt32(KIV_CALL* WUR_ProfileSizeProc2)(const void* profile);
typedef KIVInt32(KIV_CALL* WUR_ProfileDataProc2)(const void* profile, void* data, KIVUInt32 size);

#ifdef __cplusplus
}
#endif
