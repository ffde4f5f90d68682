#pragma once

// The shape of every client call, resolved at run time by its exported name
// (C calling convention). The VR calls come from the VR module, the rest from
// the client module.
#include "quicktime/Types.h"

namespace quicktime {

// Starting and stopping.
using InitializeQTMLProc = OSErr (*)(long flags);
using TerminateQTMLProc = void (*)();
using EnterMoviesProc = OSErr (*)();
using ExitMoviesProc = void (*)();
using GestaltProc = OSErr (*)(OSType selector, long* response);

// Memory and strings.
using NewHandleProc = Handle (*)(long size);
using HLockProc = void (*)(Handle handle);
using DisposeHandleProc = void (*)(Handle handle);
using BlockMoveDataProc = void (*)(const void* source, void* destination, long size);
using c2pstrcpyProc = void (*)(unsigned char* destination, const char* source);

// Movie files and movies. GetMoviesError answers the last movie call's error.
using FSMakeFSSpecProc = OSErr (*)(std::int16_t vRefNum, long dirID, ConstStringPtr fileName, FSSpec* spec);
using OpenMovieFileProc = OSErr (*)(const FSSpec* file, std::int16_t* resRefNum, std::int8_t permission);
using CloseMovieFileProc = OSErr (*)(std::int16_t resRefNum);
using NewMovieFromFileProc = OSErr (*)(Movie* movie, std::int16_t resRefNum, std::int16_t* resId,
                                       StringPtr resName, std::int16_t newMovieFlags,
                                       Boolean* dataRefWasChanged);
using NewMovieFromDataRefProc = OSErr (*)(Movie* movie, std::int16_t flags, std::int16_t* id, Handle dataRef,
                                          OSType dataRefType);
using DisposeMovieProc = void (*)(Movie movie);
using GetMoviesErrorProc = OSErr (*)();
using GetMovieNaturalBoundsRectProc = void (*)(Movie movie, Rect* bounds);
using GetMovieBoxProc = void (*)(Movie movie, Rect* box);
using SetMovieBoxProc = void (*)(Movie movie, const Rect* box);
using GetPosterBoxProc = void (*)(Movie movie, Rect* box);
using SetMovieVolumeProc = void (*)(Movie movie, std::int16_t volume);
using SetMovieGWorldProc = void (*)(Movie movie, CGrafPtr port, GDHandle device);
using UpdateMovieProc = OSErr (*)(Movie movie);
using MoviesTaskProc = void (*)(Movie movie, long maxMilliSecToUse);  // a null movie serves every movie
using StartMovieProc = void (*)(Movie movie);
using StopMovieProc = void (*)(Movie movie);
using GetMoviePosterPictProc = PicHandle (*)(Movie movie);
using GetMoviePictProc = PicHandle (*)(Movie movie, TimeValue time);

// Offscreen worlds, ports and drawing.
using NewGWorldProc = QDErr (*)(GWorldPtr* world, std::int16_t pixelDepth, const Rect* bounds,
                                CTabHandle table, GDHandle device, GWorldFlags flags);
using DisposeGWorldProc = void (*)(GWorldPtr world);
using GetGWorldProc = void (*)(CGrafPtr* port, GDHandle* device);
using SetGWorldProc = void (*)(CGrafPtr port, GDHandle device);
using GetGWorldPixMapProc = PixMapHandle (*)(GWorldPtr world);
using LockPixelsProc = Boolean (*)(PixMapHandle pixels);
using UnlockPixelsProc = void (*)(PixMapHandle pixels);
using GetPixelsStateProc = GWorldFlags (*)(PixMapHandle pixels);
using GetPixBaseAddrProc = Ptr (*)(PixMapHandle pixels);
using NewRgnProc = RgnHandle (*)();
using DisposeRgnProc = void (*)(RgnHandle region);
using GetClipProc = void (*)(RgnHandle region);
using SetClipProc = void (*)(RgnHandle region);
using ClipRectProc = void (*)(const Rect* rect);
using EraseRectProc = void (*)(const Rect* rect);
using DrawPictureProc = void (*)(PicHandle picture, const Rect* destination);
using KillPictureProc = void (*)(PicHandle picture);

// Native windows.
using CreatePortAssociationProc = GrafPtr (*)(void* window, Ptr storage, long flags);
using DestroyPortAssociationProc = void (*)(CGrafPtr port);
using GetNativeWindowPortProc = GrafPtr (*)(const void* window);
// winMsg is a MSG*; answers nonzero when the message made an event other than the null event.
using WinEventToMacEventProc = long (*)(void* winMsg, EventRecord* event);

// Movie controllers.
using NewMovieControllerProc = MovieController (*)(Movie movie, const Rect* bounds, long flags);
using DisposeMovieControllerProc = void (*)(MovieController controller);
using MCEnableEditingProc = ComponentResult (*)(MovieController controller, Boolean enabled);
using MCDoActionProc = ComponentResult (*)(MovieController controller, std::int16_t action, void* params);
using MCActivateProc = ComponentResult (*)(MovieController controller, WindowPtr window, Boolean activate);
using MCDrawProc = ComponentResult (*)(MovieController controller, WindowPtr window);
// Answers 1 when the controller consumed the event.
using MCIsPlayerEventProc = ComponentResult (*)(MovieController controller, const EventRecord* event);
using MCGetCurrentTimeProc = TimeValue (*)(MovieController controller, TimeScale* scale);

// QuickTime VR.
using QTVRGetQTVRTrackProc = Track (*)(Movie movie, long index);
using QTVRGetQTVRInstanceProc = OSErr (*)(QTVRInstance* instance, Track qtvrTrack,
                                          MovieController controller);
using QTVRGetViewCurrentTimeProc = TimeValue (*)(QTVRInstance instance);

}  // namespace quicktime
