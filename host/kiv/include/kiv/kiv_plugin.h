// Services only the export plug-in binds: progress objects, EPS clients and
// their container rows, segments of the colour pipeline, graphics-state and
// flattening ports, colour profiles and the colour engine. Each interface is
// kept as one list of its procedures; one typedef per procedure, named as its
// full procedure name.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "KIVProgressInterface". A progress is a container counted through its own
// AddRef and Release. Update answers 1 to go on and 0 to stop; a null
// progress always goes on. A client progress calls its update callback with
// the object first; the container deletes the object when it goes. The two
// callback types are the client's to supply, not rows.
typedef KIVInt32(KIV_CALL* KIVProgressUpdateCallbackProc)(void* object, float fraction, KIVInt32 first,
                                                          KIVInt32 second);
// The container calls this when it goes, which is not the same moment as the client's own last
// Release: any other holder that called AddRef keeps the container, and with it the object, in
// use. The client must therefore leave the object valid until this callback runs and free it here,
// not beside its Release call. After this call no container is left to pass the object to the
// update callback, so it may drop everything the object owns. It returns nothing, so a failure
// during clean-up has no way back to the caller.
typedef void(KIV_CALL* KIVProgressDeleteCallbackProc)(void* object);
// A row holds four fields: short name, typedef name, return type and a parenthesised parameter
// list. The parentheses keep the commas of a list such as Update's four parameters inside one
// macro argument. Update's answer reads the other way round from a KIVErr: 0 stops the work here,
// while 0 means no error there. For example, a client callback that answers 0 at fraction 0 makes
// Update answer 0, and ShowPageB further down turns that into error 2. Both constructors answer
// the container itself, so they have no error code to give.
#define KIV_PROGRESS_PROCS(ROW)                                                                              \
    ROW(NewNullProgress, KIVProgressNewNullProgressProc, KIVContainer, (void))                               \
    ROW(NewClientProgress, KIVProgressNewClientProgressProc, KIVContainer,                                   \
        (void* object, KIVProgressUpdateCallbackProc update, KIVProgressDeleteCallbackProc destroy))         \
    ROW(AddRef, KIVProgressAddRefProc, KIVContainer, (KIVContainer progress))                                \
    ROW(Release, KIVProgressReleaseProc, void, (KIVContainer progress))                                      \
    ROW(Update, KIVProgressUpdateProc, KIVInt32,                                                             \
        (KIVContainer progress, float fraction, KIVInt32 first, KIVInt32 second))
// The list is passed by name without parentheses, so the preprocessor leaves it alone until it is
// applied to a row macro. The rows' types are thus looked up here and not at the #define, which is
// why both callback typedefs must stand above this line. The Update row, for instance, yields
// KIVProgressUpdateProc, taking a container, a float and two KIVInt32 and answering a KIVInt32.
// The list macro is not undefined afterwards, so code that includes this header can expand the
// same rows again for another purpose and stay in step with the typedefs.
KIV_PROC_TYPEDEFS(KIV_PROGRESS_PROCS)

// "ROVNewEPSClientInterface": an EPS client container [new] over the client's
// object and callbacks (object first, each answering 0 or an error with one
// reference for the host). Its EPS-container rows call them back with the
// container's own arguments; the container deletes the object when it goes.
// The callback types are the client's to supply, not rows.
typedef KIVErr(KIV_CALL* ROVEPSClientValueProc)(void* object, KIVInt32* value);
// Serves two parameters of NewEPSClient: playArtwork, the third, and playEPS, the ninth. Because
// both have this one type, the compiler accepts them swapped, and PlayArtwork and PlayEPS would
// then each run the other's drawing code; check the positions by hand. The port is the one given
// to the container's row, passed on as it came. It is an input and not an answer, so the rule of
// one reference for the host does not apply to it, and the KIVErr is the only result the callback
// has.
typedef KIVErr(KIV_CALL* ROVEPSClientPortProc)(void* object, KIVContainer port);
// Ownership changes between the two layers. The callback must write a container carrying a
// reference for the host, while the matching rows GetEPSResourceServer and GetOPI answer a
// borrowed one that their caller must not release. A client that keeps its own server with a count
// of 1 therefore raises it to 2 before writing it to out; when the host gives its reference back,
// the count returns to 1. Without the extra reference it would fall to 0 while the client's object
// still points at the server. Both getResourceServer and getOPI have this type, so a swap
// compiles.
typedef KIVErr(KIV_CALL* ROVEPSClientObjectProc)(void* object, KIVContainer* out);
// Differs from the object callback by one input: the font comes in with each call, so the answer
// can depend on it, and a client that keeps streams ready has to look them up by font.
// GetFontPSStream(client, font, out) on the container becomes this call with the client's object
// in place of the container and the other two arguments in the same places. The font is only lent
// for the question; the stream written to out is what must carry the host's reference, even if the
// client also keeps that stream for itself.
typedef KIVErr(KIV_CALL* ROVEPSClientFontStreamProc)(void* object, KIVContainer font, KIVContainer* out);
// Here the stream is an input, where the font callback above has to produce one, so the client is
// handed no reference to pass on and writes no container back. InjectEPSContent supplies both the
// stream and the number from its own arguments, in the same order, and this header gives the
// number no range, so an implementation should decide what it does with a value it does not know
// and report that through the KIVErr. An answer of 0 tells the host that the call succeeded, so it
// must not stand for content that was refused.
typedef KIVErr(KIV_CALL* ROVEPSClientInjectProc)(void* object, KIVContainer stream, KIVInt32 value);
// The last call the client's object receives, and so the place to give back whatever the object
// itself still holds, such as its own reference to a resource server; references already handed to
// the host are separate and are not to be released again here. The signature is the same as that
// of KIVProgressDeleteCallbackProc, and a typedef makes only another name for a type, so one
// function can serve both interfaces, and the compiler will not object if the callback meant for
// the other kind of object is passed.
typedef void(KIV_CALL* ROVEPSClientDeleteProc)(void* object);
// The nine callbacks are matched by position alone, and three pairs share a type: getType with
// getInjectionType, playArtwork with playEPS, and getResourceServer with getOPI. An exchange
// inside a pair compiles without a warning and shows up only as wrong answers at run time. The
// object comes first and its delete callback last, with the callbacks between them in the order of
// the method table's rows below. Unlike NewPort and NewFlatPort, which answer a KIVErr and write
// to out, this row answers the container directly, so its caller gets no error code with it.
#define KIV_NEW_EPS_CLIENT_PROCS(ROW)                                                                        \
    ROW(NewEPSClient, ROVNewEPSClientProcV4, KIVContainer,                                                   \
        (void* object, ROVEPSClientValueProc getType, ROVEPSClientPortProc playArtwork,                      \
         ROVEPSClientValueProc getInjectionType, ROVEPSClientObjectProc getResourceServer,                   \
         ROVEPSClientObjectProc getOPI, ROVEPSClientFontStreamProc getFontPSStream,                          \
         ROVEPSClientInjectProc inject, ROVEPSClientPortProc playEPS, ROVEPSClientDeleteProc destroy))
// Makes the single typedef ROVNewEPSClientProcV4, a function of ten parameters answering a
// container. The row spells that name out because it cannot be built from the short name
// NewEPSClient: the prefix and the ending differ from list to list, and the method table below has
// names with no Proc in them at all. Changing a parameter in the row changes the typedef with it,
// so an implementation or caller that still has the former signature is caught when it is assigned
// to the new type. The callback typedefs above have to come before this line, since their names
// are resolved here.
KIV_PROC_TYPEDEFS(KIV_NEW_EPS_CLIENT_PROCS)

// "ROVEPSContainerInterface", the EPS container's method table; every
// container answered is borrowed.
#define KIV_EPS_CONTAINER_PROCS(ROW)                                                                         \
    ROW(GetType, ROVEPSContainerGetType, KIVErr, (KIVContainer client, KIVInt32 * type))                     \
    ROW(PlayArtwork, ROVEPSContainerPlayArtworkV2, KIVErr, (KIVContainer client, KIVContainer port))         \
    ROW(GetInjectionType, ROVEPSContainerGetInjectionType, KIVErr, (KIVContainer client, KIVInt32 * type))   \
    ROW(GetEPSResourceServer, ROVEPSContainerGetEPSResourceServer, KIVErr,                                   \
        (KIVContainer client, KIVContainer * out))                                                           \
    ROW(GetOPI, ROVEPSContainerGetOPI, KIVErr, (KIVContainer client, KIVContainer * opi))                    \
    ROW(GetFontPSStream, ROVEPSContainerGetFontPSStream, KIVErr,                                             \
        (KIVContainer client, KIVContainer font, KIVContainer * out))                                        \
    ROW(InjectEPSContent, ROVEPSContainerInjectEPSContent, KIVErr,                                           \
        (KIVContainer client, KIVContainer stream, KIVInt32 value))                                          \
    ROW(PlayEPS, ROVEPSContainerPlayEPSV2, KIVErr, (KIVContainer client, KIVContainer gstatePort))
KIV_PROC_TYPEDEFS(KIV_EPS_CONTAINER_PROCS)

// The paint type of "ROVNewPaintInterface" NewEPSServer's paints (kiv_rov.h).
enum { kROVPaintEPSClient = 9 };

// "GPLineUtilsInterface": bare pipeline segments [new] answering the segment
// rows of "GPLineSegmentInterface": Clone [new], SetNextSegment (the segment
// holds its next one) and GetNextSegmentForMethod [borrowed].
#define KIV_GPLINE_UTILS_PROCS(ROW)                                                                          \
    ROW(GetPipelineMgr, GPLineUtilsGetPipelineMgrProc, KIVUndescribedErr, (void))                            \
    ROW(ResampleImage, GPLineUtilsResampleImageProc, KIVUndescribedErr, (void))                              \
    ROW(CreateProfileSwapPipe, GPLineUtilsCreateProfileSwapPipeProc, KIVUndescribedErr, (void))              \
    ROW(CreateGrayToKSegment, GPLineUtilsCreateGrayToKSegmentProc, KIVUndescribedErr, (void))                \
    ROW(CreateProcessConvSegment, GPLineUtilsCreateProcessConvSegmentProc, KIVUndescribedErr, (void))        \
    ROW(CreateTagUntagSegment, GPLineUtilsCreateTagUntagSegmentProc, KIVUndescribedErr, (void))              \
    ROW(CreateDPOESegment, GPLineUtilsCreateDPOESegmentProc, KIVUndescribedErr, (void))                      \
    ROW(CreateSimOPSegment, GPLineUtilsCreateSimOPSegmentProc, KIVUndescribedErr, (void))                    \
    ROW(CreateAlphaStripSegment, GPLineUtilsCreateAlphaStripSegmentProc, KIVUndescribedErr, (void))          \
    ROW(CreateStripOverprintSegment, GPLineUtilsCreateStripOverprintSegmentProc, KIVErr,                     \
        (KIVContainer * out))                                                                                \
    ROW(CreateColorConvCacheMUXSegment, GPLineUtilsCreateColorConvCacheMUXSegmentProc, KIVUndescribedErr,    \
        (void))                                                                                              \
    ROW(CreateMUXTerminatorSegment, GPLineUtilsCreateMUXTerminatorSegmentProc, KIVUndescribedErr, (void))    \
    ROW(CreateEPSOnlyProcessingSegment, GPLineUtilsCreateEPSOnlyProcessingSegmentProc, KIVUndescribedErr,    \
        (void))                                                                                              \
    ROW(CreateSpotNormalizeSegment, GPLineUtilsCreateSpotNormalizeSegmentProc, KIVUndescribedErr, (void))    \
    ROW(CreateEPSDecoderSegment, GPLineUtilsCreateEPSDecoderSegmentProc, KIVErr,                             \
        (KIVContainer * out, KIVUInt8 first, KIVUInt8 second, KIVUInt8 third))                               \
    ROW(CreatePatternDecoderSegment, GPLineUtilsCreatePatternDecoderSegmentProc, KIVUndescribedErr, (void))  \
    ROW(CreatePatternDecoderSegment2, GPLineUtilsCreatePatternDecoderSegmentProc2, KIVUndescribedErr,        \
        (void))                                                                                              \
    ROW(CreatePatternCollectorSegment, GPLineUtilsCreatePatternCollectorSegmentProc, KIVUndescribedErr,      \
        (void))                                                                                              \
    ROW(CreateMTSegment, GPLineUtilsCreateMTSegmentProc, KIVUndescribedErr, (void))                          \
    ROW(CreateInkManageSegment, GPLineUtilsCreateInkManageSegmentProc, KIVUndescribedErr, (void))            \
    ROW(CreateImageDownsampleSegment, GPLineUtilsCreateImageDownsampleSegmentProc, KIVUndescribedErr,        \
        (void))                                                                                              \
    ROW(CreateDecodeNormalizeSegment, GPLineUtilsCreateDecodeNormalizeSegmentProc, KIVUndescribedErr,        \
        (void))                                                                                              \
    ROW(CreateForceOPMToZeroForCalCMYKSegment, GPLineUtilsCreateForceOPMToZeroForCalCMYKSegmentProc,         \
        KIVUndescribedErr, (void))                                                                           \
    ROW(CreateType3FontUnrollSegment, GPLineUtilsCreateType3FontUnrollSegmentProc, KIVUndescribedErr, (void))
// Only CreateStripOverprintSegment and CreateEPSDecoderSegment get typedefs with real arguments;
// the rest answer KIVUndescribedErr and take none, so using one with arguments means editing its
// row first. Both write a new segment to out, which the caller owes a release, unlike one got from
// GetNextSegmentForMethod. The two pattern decoder rows differ only by a 2 after Proc in the
// typedef name. These names share one scope with those of the other lists, which is why they are
// long: Initialize is a row of both the segment list and the colour engine's, yet
// GPLineSegmentInitialize and WUR_InitializeProc2 do not clash.
KIV_PROC_TYPEDEFS(KIV_GPLINE_UTILS_PROCS)

#define KIV_GPLINE_SEGMENT_PROCS(ROW)                                                                        \
    ROW(Clone, GPLineSegmentClone, KIVErr, (KIVContainer segment, KIVContainer * out))                       \
    ROW(SetNextSegment, GPLineSegmentSetNextSegment, KIVErr, (KIVContainer segment, KIVContainer next))      \
    ROW(OverridesMethod, GPLineSegmentOverridesMethod, KIVUndescribedErr, (void))                            \
    ROW(GetNextSegmentForMethod, GPLineSegmentGetNextSegmentForMethod, KIVErr,                               \
        (KIVContainer segment, KIVInt32 method, KIVContainer * next))                                        \
    ROW(Initialize, GPLineSegmentInitialize, KIVUndescribedErr, (void))                                      \
    ROW(GetOverPrint, GPLineSegmentGetOverPrint, KIVUndescribedErr, (void))                                  \
    ROW(GetColorServer, GPLineSegmentGetColorServer, KIVUndescribedErr, (void))                              \
    ROW(GetAlphaServer, GPLineSegmentGetAlphaServer, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_GPLINE_SEGMENT_PROCS)

// "ROVNewGStatePortInterface": a graphics-state port [new] that draws nothing.
#define KIV_NEW_GSTATE_PORT_PROCS(ROW) ROW(NewPort, ROVNewGStatePortProc, KIVErr, (KIVContainer * out))
KIV_PROC_TYPEDEFS(KIV_NEW_GSTATE_PORT_PROCS)

// "ROVFlatteningPortInterface". A flattening port is a graphics-state port
// [new] that draws nothing itself: it keeps every drawing and state call that
// reaches it, below any interface stacked on it. ShowPageB makes those calls
// again on the target port, through the target's own newest interfaces, and
// answers the error the target then holds, if any (the replay stops there);
// a progress object (may be null) is asked at 0 before and at 1 after, and
// when it says stop the answer is the core error "cancelled" (2).
#define KIV_FLATTENING_PORT_PROCS(ROW)                                                                       \
    ROW(NewFlatPort, ROVFlatteningPortNewPortProc, KIVErr, (KIVContainer * out))                             \
    ROW(GetCompositeColorSpace, ROVFlatteningPortGetCompositeColorSpaceProc, KIVUndescribedErr, (void))      \
    ROW(IsFlatteningPort, ROVFlatteningPortIsFlatteningPortProc, KIVInt32, (KIVContainer port))              \
    ROW(ShowPageB, ROVFlatteningPortShowPageBProcV2, KIVErr,                                                 \
        (KIVContainer flatPort, KIVContainer target, KIVContainer progress))                                 \
    ROW(DefineSpotColorPlate, ROVFlatteningPortDefineSpotColorPlateProc, KIVUndescribedErr, (void))          \
    ROW(GetSettings, ROVFlatteningPortGetSettingsProc, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_FLATTENING_PORT_PROCS)

// "ROVNewColorProfileInterface" and "ROVColorProfileInterface". A profile
// made from ICC bytes takes its family and components from the header's data
// colour space ('RGB ', 'GRAY', 'CMYK', 'Lab '); the RGB profile is sRGB.
// GetICCProfileData answers borrowed bytes, none for the host's own sRGB
// profile.
#define KIV_NEW_COLOR_PROFILE_PROCS(ROW)                                                                     \
    ROW(NewRGBProfile, ROVNewColorProfileRGBProcV7, KIVErr, (KIVContainer * out))                            \
    ROW(NewGrayProfile, ROVNewColorProfileGrayProcV7, KIVUndescribedErr, (void))                             \
    ROW(NewCMYKProfile, ROVNewColorProfileCMYKProcV7, KIVUndescribedErr, (void))                             \
    ROW(NewLabProfile, ROVNewColorProfileLabProcV7, KIVUndescribedErr, (void))                               \
    ROW(NewICCProfileFromData, ROVNewColorProfileICCProfileFromDataProcV7, KIVUndescribedErr, (void))        \
    ROW(NewICCProfileV2, ROVNewColorProfileICCProfileProcV7, KIVErr,                                         \
        (KIVContainer * out, const void* data, KIVUInt32 size, KIVUInt8 third, KIVInt32 fourth))             \
    ROW(NewProfileSequence, ROVNewColorProfileProfileSequenceProcV2, KIVUndescribedErr, (void))              \
    ROW(NewProfileSequenceTransform, ROVNewColorProfileProfileSequenceTransformProc, KIVUndescribedErr,      \
        (void))
KIV_PROC_TYPEDEFS(KIV_NEW_COLOR_PROFILE_PROCS)

#define KIV_COLOR_PROFILE_PROCS(ROW)                                                                         \
    ROW(GetColorSpaceFamily, ROVColorProfileGetFamilyProc, KIVErr,                                           \
        (KIVContainer profile, KIVInt32 * family))                                                           \
    ROW(GetNumComponents, ROVColorProfileGetNumComponentsProc, KIVErr,                                       \
        (KIVContainer profile, KIVInt32 * count))                                                            \
    ROW(GetIntent, ROVColorProfileGetIntentProcV2, KIVUndescribedErr, (void))                                \
    ROW(GetCalData, ROVColorProfileGetCalDataProc, KIVUndescribedErr, (void))                                \
    ROW(GetICCProfileData, ROVColorProfileGetICCProfileDataProc, KIVErr,                                     \
        (KIVContainer profile, const void** data, KIVUInt32* size))                                          \
    ROW(GetWURRange, ROVColorProfileGetWURRangeProc, KIVUndescribedErr, (void))                              \
    ROW(GetBPC, ROVColorProfileGetBPCProc, KIVUndescribedErr, (void))                                        \
    ROW(GetSequenceLength, ROVColorProfileGetSequenceLengthProc, KIVUndescribedErr, (void))                  \
    ROW(GetNextProfile, ROVColorProfileGetNextProfileProc, KIVUndescribedErr, (void))                        \
    ROW(GetLastProfile, ROVColorProfileGetLastProfileProc, KIVUndescribedErr, (void))                        \
    ROW(GetFirstProfileFamily, ROVColorProfileGetFirstProfileFamilyProc, KIVUndescribedErr, (void))          \
    ROW(GetFirstProfileNumComps, ROVColorProfileGetFirstProfileNumCompsProc, KIVUndescribedErr, (void))      \
    ROW(GetICCProfile, ROVColorProfileGetICCProfileProcV2, KIVUndescribedErr, (void))                        \
    ROW(GetUniqueID, ROVColorProfileGetUniqueID, KIVUndescribedErr, (void))                                  \
    ROW(AppendTransformBundle, ROVColorProfileAppendTransformBundle, KIVUndescribedErr, (void))              \
    ROW(GetNumTransformBundles, ROVColorProfileGetNumTransformBundles, KIVUndescribedErr, (void))            \
    ROW(GetTransformBundle, ROVColorProfileGetTransformBundle, KIVUndescribedErr, (void))
KIV_PROC_TYPEDEFS(KIV_COLOR_PROFILE_PROCS)

// "WURInterface2": a colour engine that manages no colour. Every row answers
// a value, 0 unless given here; no transform is ever made. The one profile it
// knows is sRGB ("sRGB IEC61966-2.1"), also the monitor's. ProfileColorSpace
// answers the ICC signature of the profile's space ('RGB '), 0 for no
// profile. ProfileDescription copies the description (always terminated) and
// answers its full length. ProfileFromCode answers 0 and the profile for the
// code 'sRGB' (0x73524742), else 1 and null. ProfileSize answers the count of
// the profile's ICC bytes, ProfileData copies them (0 when they all fitted,
// else 1). The engine's profiles live as long as the process: referencing one
// changes nothing.
#define KIV_WUR_PROCS(ROW)                                                                                   \
    ROW(DefaultCallbacks, WUR_DefaultCallbacksProc2, KIVUndescribedValue, (void))                            \
    ROW(Initialize, WUR_InitializeProc2, KIVUndescribedValue, (void))                                        \
    ROW(Terminate, WUR_TerminateProc2, KIVUndescribedValue, (void))                                          \
    ROW(GetOption, WUR_GetOptionProc2, KIVUndescribedValue, (void))                                          \
    ROW(SetOption, WUR_SetOptionProc2, KIVUndescribedValue, (void))                                          \
    ROW(PurgeCaches, WUR_PurgeCachesProc2, KIVUndescribedValue, (void))                                      \
    ROW(BuildDatabase, WUR_BuildDatabaseProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakeProfileList, WUR_MakeProfileListProc2, KIVUndescribedValue, (void))                              \
    ROW(ReferenceProfileList, WUR_ReferenceProfileListProc2, KIVUndescribedValue, (void))                    \
    ROW(UnReferenceProfileList, WUR_UnReferenceProfileListProc2, KIVUndescribedValue, (void))                \
    ROW(ProfileListCount, WUR_ProfileListCountProc2, KIVUndescribedValue, (void))                            \
    ROW(ProfileListItemDescription, WUR_ProfileListItemDescriptionProc2, KIVUndescribedValue, (void))        \
    ROW(ProfileListItemCode, WUR_ProfileListItemCodeProc2, KIVUndescribedValue, (void))                      \
    ROW(ProfileFromDescription, WUR_ProfileFromDescriptionProc2, const void*, (const char* description))     \
    ROW(ProfileFromCode, WUR_ProfileFromCodeProc2, KIVInt32, (KIVUInt32 code, const void** profile))         \
    ROW(OutputToInputCode, WUR_OutputToInputCodeProc2, KIVUndescribedValue, (void))                          \
    ROW(EngineCount, WUR_EngineCountProc2, KIVInt32, (void))                                                 \
    ROW(EngineInfo, WUR_EngineInfoProc2, KIVUndescribedValue, (void))                                        \
    ROW(SetEngine, WUR_SetEngineProc2, KIVUndescribedValue, (void))                                          \
    ROW(ProfilesMatch, WUR_ProfilesMatchProc2, KIVUndescribedValue, (void))                                  \
    ROW(QueryProfile, WUR_QueryProfileProc2, KIVUndescribedValue, (void))                                    \
    ROW(MonitorProfile, WUR_MonitorProfileProc2, const void*, (void))                                        \
    ROW(MainMonitorProfile, WUR_MainMonitorProfileProc2, const void*, (void))                                \
    ROW(MakeBufferProfile, WUR_MakeBufferProfileProc2, KIVUndescribedValue, (void))                          \
    ROW(MakeRAMProfile, WUR_MakeRAMProfileProc2, KIVUndescribedValue, (void))                                \
    ROW(MakeROMProfile, WUR_MakeROMProfileProc2, KIVUndescribedValue, (void))                                \
    ROW(ReferenceProfile, WUR_ReferenceProfileProc2, void, (const void* profile))                            \
    ROW(UnReferenceProfile, WUR_UnReferenceProfileProc2, void, (const void* profile))                        \
    ROW(ProfileSize, WUR_ProfileSizeProc2, KIVUInt32, (const void* profile))                                 \
    ROW(ProfileData, WUR_ProfileDataProc2, KIVInt32, (const void* profile, void* data, KIVUInt32 size))      \
    ROW(ProfileInputCapable, WUR_ProfileInputCapableProc2, KIVUndescribedValue, (void))                      \
    ROW(ProfileOutputCapable, WUR_ProfileOutputCapableProc2, KIVUndescribedValue, (void))                    \
    ROW(ProfileColorSpace, WUR_ProfileColorSpaceProc2, KIVInt32, (const void* profile))                      \
    ROW(ProfileIntent, WUR_ProfileIntentProc2, KIVUndescribedValue, (void))                                  \
    ROW(SetProfileIntent, WUR_SetProfileIntentProc2, KIVUndescribedValue, (void))                            \
    ROW(ProfileDescription, WUR_ProfileDescriptionProc2, KIVInt32,                                           \
        (const void* profile, char* out, KIVInt32 capacity))                                                 \
    ROW(ProfilesEqual, WUR_ProfilesEqualProc2, KIVUndescribedValue, (void))                                  \
    ROW(ProfileFileName, WUR_ProfileFileNameProc2, KIVUndescribedValue, (void))                              \
    ROW(ProfileCopyright, WUR_ProfileCopyrightProc2, KIVUndescribedValue, (void))                            \
    ROW(ProfileHeader, WUR_ProfileHeaderProc2, KIVUndescribedValue, (void))                                  \
    ROW(ProfileTagInfo, WUR_ProfileTagInfoProc2, KIVUndescribedValue, (void))                                \
    ROW(ProfileCopyData, WUR_ProfileCopyDataProc2, KIVUndescribedValue, (void))                              \
    ROW(SetProfileTag, WUR_SetProfileTagProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakeString, WUR_MakeStringProc2, KIVUndescribedValue, (void))                                        \
    ROW(ReferenceString, WUR_ReferenceStringProc2, KIVUndescribedValue, (void))                              \
    ROW(UnReferenceString, WUR_UnReferenceStringProc2, KIVUndescribedValue, (void))                          \
    ROW(StringASCII, WUR_StringASCIIProc2, KIVUndescribedValue, (void))                                      \
    ROW(StringUnicode, WUR_StringUnicodeProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakeColorTransform, WUR_MakeColorTransformProc2, KIVUndescribedValue, (void))                        \
    ROW(MakeGamutTest, WUR_MakeGamutTestProc2, KIVUndescribedValue, (void))                                  \
    ROW(ReferenceTransform, WUR_ReferenceTransformProc2, KIVUndescribedValue, (void))                        \
    ROW(UnReferenceTransform, WUR_UnReferenceTransformProc2, KIVUndescribedValue, (void))                    \
    ROW(LoadTransform, WUR_LoadTransformProc2, KIVUndescribedValue, (void))                                  \
    ROW(UnloadTransform, WUR_UnloadTransformProc2, KIVUndescribedValue, (void))                              \
    ROW(TransformColorSpaces, WUR_TransformColorSpacesProc2, KIVUndescribedValue, (void))                    \
    ROW(TransformComponents, WUR_TransformComponentsProc2, KIVUndescribedValue, (void))                      \
    ROW(ApplyTransform, WUR_ApplyTransformProc2, KIVUndescribedValue, (void))                                \
    ROW(ApplyGeneral, WUR_ApplyGeneralProc2, KIVUndescribedValue, (void))                                    \
    ROW(ConcatTransforms, WUR_ConcatTransformsProc2, KIVUndescribedValue, (void))                            \
    ROW(MergeTransforms, WUR_MergeTransformsProc2, KIVUndescribedValue, (void))                              \
    ROW(OptimizeTransform, WUR_OptimizeTransformProc2, KIVUndescribedValue, (void))                          \
    ROW(MakeCompressXYZ, WUR_MakeCompressXYZProc2, KIVUndescribedValue, (void))                              \
    ROW(MakeExtractChannel, WUR_MakeExtractChannelProc2, KIVUndescribedValue, (void))                        \
    ROW(MakeSubsetChannels, WUR_MakeSubsetChannelsProc2, KIVUndescribedValue, (void))                        \
    ROW(MakeSpotMixerXYZ, WUR_MakeSpotMixerXYZProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeAlphaMixerXYZ, WUR_MakeAlphaMixerXYZProc2, KIVUndescribedValue, (void))                          \
    ROW(MakeCheckerMixerXYZ, WUR_MakeCheckerMixerXYZProc2, KIVUndescribedValue, (void))                      \
    ROW(MakeNOPTransform, WUR_MakeNOPTransformProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeTableTransform, WUR_MakeTableTransformProc2, KIVUndescribedValue, (void))                        \
    ROW(MakeHDRTransform, WUR_MakeHDRTransformProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeCalRGB, WUR_MakeCalRGBProc2, KIVUndescribedValue, (void))                                        \
    ROW(ExtractCalRGB, WUR_ExtractCalRGBProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakeSimpleRGB, WUR_MakeSimpleRGBProc2, KIVUndescribedValue, (void))                                  \
    ROW(ExtractSimpleRGB, WUR_ExtractSimpleRGBProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeCalGray, WUR_MakeCalGrayProc2, KIVUndescribedValue, (void))                                      \
    ROW(ExtractCalGray, WUR_ExtractCalGrayProc2, KIVUndescribedValue, (void))                                \
    ROW(MakeCalBlack, WUR_MakeCalBlackProc2, KIVUndescribedValue, (void))                                    \
    ROW(ExtractCalBlack, WUR_ExtractCalBlackProc2, KIVUndescribedValue, (void))                              \
    ROW(MakeCalLab, WUR_MakeCalLabProc2, KIVUndescribedValue, (void))                                        \
    ROW(ExtractCalLab, WUR_ExtractCalLabProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakeCalCMYK, WUR_MakeCalCMYKProc2, KIVUndescribedValue, (void))                                      \
    ROW(MakeCallbackCMYK, WUR_MakeCallbackCMYKProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeCalCSA, WUR_MakeCalCSAProc2, KIVUndescribedValue, (void))                                        \
    ROW(ExtractCSA, WUR_ExtractCSAProc2, KIVUndescribedValue, (void))                                        \
    ROW(ExtractCRD, WUR_ExtractCRDProc2, KIVUndescribedValue, (void))                                        \
    ROW(MakeSettings, WUR_MakeSettingsProc2, KIVUndescribedValue, (void))                                    \
    ROW(ReferenceSettings, WUR_ReferenceSettingsProc2, KIVUndescribedValue, (void))                          \
    ROW(UnReferenceSettings, WUR_UnReferenceSettingsProc2, KIVUndescribedValue, (void))                      \
    ROW(GetSettingsProfile, WUR_GetSettingsProfileProc2, KIVUndescribedValue, (void))                        \
    ROW(SetSettingsProfile, WUR_SetSettingsProfileProc2, KIVUndescribedValue, (void))                        \
    ROW(GetSettingsString, WUR_GetSettingsStringProc2, KIVUndescribedValue, (void))                          \
    ROW(SetSettingsString, WUR_SetSettingsStringProc2, KIVUndescribedValue, (void))                          \
    ROW(GetSettingsUnsigned32, WUR_GetSettingsUnsigned32Proc2, KIVUndescribedValue, (void))                  \
    ROW(SetSettingsUnsigned32, WUR_SetSettingsUnsigned32Proc2, KIVUndescribedValue, (void))                  \
    ROW(LoadSettings, WUR_LoadSettingsProc2, KIVUndescribedValue, (void))                                    \
    ROW(SaveSettings, WUR_SaveSettingsProc2, KIVUndescribedValue, (void))                                    \
    ROW(MakePresetList, WUR_MakePresetListProc2, KIVUndescribedValue, (void))                                \
    ROW(ReferencePresetList, WUR_ReferencePresetListProc2, KIVUndescribedValue, (void))                      \
    ROW(UnReferencePresetList, WUR_UnReferencePresetListProc2, KIVUndescribedValue, (void))                  \
    ROW(PresetListCount, WUR_PresetListCountProc2, KIVUndescribedValue, (void))                              \
    ROW(PresetListItemFile, WUR_PresetListItemFileProc2, KIVUndescribedValue, (void))                        \
    ROW(PresetFileToName, WUR_PresetFileToNameProc2, KIVUndescribedValue, (void))                            \
    ROW(PresetDirectory, WUR_PresetDirectoryProc2, KIVUndescribedValue, (void))                              \
    ROW(GetWURGlobals, WUR_GetWURGlobalsProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakeNullWhiteXYZ, WUR_MakeNullWhiteXYZProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeTintMixerXYZ, WUR_MakeTintMixerXYZProc2, KIVUndescribedValue, (void))                            \
    ROW(ProfilesEquivalent, WUR_ProfilesEquivalentProc2, KIVUndescribedValue, (void))                        \
    ROW(SetProfileHeader, WUR_SetProfileHeaderProc2, KIVUndescribedValue, (void))                            \
    ROW(StringLocalized, WUR_StringLocalizedProc2, KIVUndescribedValue, (void))                              \
    ROW(FindDirectory, WUR_FindDirectoryProc2, KIVUndescribedValue, (void))                                  \
    ROW(QueryTransform, WUR_QueryTransformProc2, KIVUndescribedValue, (void))                                \
    ROW(ProfileID, WUR_ProfileIDProc2, KIVUndescribedValue, (void))                                          \
    ROW(ProfileFromID, WUR_ProfileFromIDProc2, KIVUndescribedValue, (void))                                  \
    ROW(RestrictJPEG2000, WUR_RestrictJPEG2000Proc2, KIVUndescribedValue, (void))                            \
    ROW(RestrictV2Profile, WUR_RestrictV2ProfileProc2, KIVUndescribedValue, (void))                          \
    ROW(ProfileFromJPXLabParams, WUR_ProfileFromJPXLabParamsProc2, KIVUndescribedValue, (void))              \
    ROW(MakeDPX, WUR_MakeDPXProc2, KIVUndescribedValue, (void))                                              \
    ROW(ProfileColorants, WUR_ProfileColorantsProc2, KIVUndescribedValue, (void))                            \
    ROW(RegisterApplication, WUR_RegisterApplicationProc, KIVUndescribedValue, (void))                       \
    ROW(UnRegisterApplication, WUR_UnRegisterApplicationProc, KIVUndescribedValue, (void))                   \
    ROW(GetCentralConfigState, WUR_GetCentralConfigStateProc, KIVUndescribedValue, (void))                   \
    ROW(SetColorWorkflow, WUR_SetColorWorkflowProc, KIVUndescribedValue, (void))                             \
    ROW(GetColorWorkflow, WUR_GetColorWorkflowProc, KIVUndescribedValue, (void))                             \
    ROW(ApplicationCount, WUR_ApplicationCountProc, KIVUndescribedValue, (void))                             \
    ROW(GetApplications, WUR_GetApplicationsProc, KIVUndescribedValue, (void))                               \
    ROW(MakeCDMP, WUR_MakeCDMPProc2, KIVUndescribedValue, (void))                                            \
    ROW(ProfileOverRange, WUR_ProfileOverRangeProc2, KIVUndescribedValue, (void))                            \
    ROW(MakeLinearRGB, WUR_MakeLinearRGBProc2, KIVUndescribedValue, (void))                                  \
    ROW(MakePrinterProfileList, WUR_MakePrinterProfileListProc, KIVUndescribedValue, (void))                 \
    ROW(ExtractGamma, WUR_ExtractGammaProc2, KIVUndescribedValue, (void))
KIV_PROC_TYPEDEFS(KIV_WUR_PROCS)

#ifdef __cplusplus
}
#endif
