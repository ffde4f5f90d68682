#pragma once

// QuickTime's error numbers: those the stand-in answers, and those callers
// tell apart when they map them to their own codes.
#include "quicktime/Types.h"

namespace quicktime {

inline constexpr OSErr kNoErr = 0;
inline constexpr OSErr kBadNameErr = -37;       // bdNamErr: an empty file name
inline constexpr OSErr kFileNotFoundErr = -43;  // fnfErr
inline constexpr OSErr kParamErr = -50;         // paramErr: a null or impossible argument
inline constexpr OSErr kMemFullErr = -108;      // memFullErr: a block or offscreen too large
inline constexpr OSErr kNilHandleErr = -109;    // nilHandleErr
inline constexpr OSErr kUserCanceledErr = -128;
// A URL that resolves to nothing.
inline constexpr OSErr kCouldNotResolveDataRef = -2000;
inline constexpr OSErr kBadImageDescription = -2001;
inline constexpr OSErr kBadPublicMovieAtom = -2002;
// A data reference of a type no handler takes.
inline constexpr OSErr kCantFindHandler = -2003;
inline constexpr OSErr kBadComponentType = -2005;
inline constexpr OSErr kNoDataHandler = -2007;
inline constexpr OSErr kInvalidTrack = -2009;
// A file of the movie format whose contents do not hold together.
inline constexpr OSErr kInvalidMovie = -2010;
inline constexpr OSErr kInvalidTime = -2015;
// A movie call before EnterMovies, or after ExitMovies.
inline constexpr OSErr kMovieToolboxUninitialized = -2020;
inline constexpr OSErr kInvalidRect = -2036;
inline constexpr OSErr kInvalidSampleDescription = -2041;
inline constexpr OSErr kDataNoDataRef = -2047;
// A file that is not a movie at all.
inline constexpr OSErr kNoMovieFound = -2048;
// Loading QuickTime's libraries and components on Windows.
inline constexpr OSErr kComponentDllLoadErr = -2091;
inline constexpr OSErr kComponentDllEntryNotFoundErr = -2092;
inline constexpr OSErr kQtmlDllLoadErr = -2093;
// A call made before InitializeQTML, or after TerminateQTML.
inline constexpr OSErr kNotInitializedErr = -2095;
// The URL data handler: HTTP's errors, then FTP's from its protocol error to its URL error.
inline constexpr OSErr kUrlDataHHTTPProtocolErr = -2129;
inline constexpr OSErr kUrlDataHHTTPNoNetDriverErr = -2130;
inline constexpr OSErr kUrlDataHHTTPURLErr = -2131;
inline constexpr OSErr kUrlDataHHTTPRedirectErr = -2132;
inline constexpr OSErr kUrlDataHFTPProtocolErr = -2133;
inline constexpr OSErr kUrlDataHFTPURLErr = -2148;
inline constexpr OSErr kNotEnoughDataErr = -2149;
inline constexpr OSErr kQtActionNotHandledErr = -2157;
// The network under the URL data handler dropped the connection.
inline constexpr OSErr kOTPortLostConnection = -3285;
// Gestalt asked about a selector it does not know.
inline constexpr OSErr kGestaltUndefSelectorErr = -5551;
// A call given something that is not a movie controller.
inline constexpr ComponentResult kBadComponentInstance = static_cast<ComponentResult>(0x80008001u);
// A movie controller asked for what it does not do (MCGetCurrentTime of a VR movie).
inline constexpr ComponentResult kBadComponentSelector = static_cast<ComponentResult>(0x80008002u);

}  // namespace quicktime
