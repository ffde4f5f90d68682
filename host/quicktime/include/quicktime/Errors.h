#pragma once

// QuickTime's error numbers, as the stand-in answers them.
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
// A data reference of a type no handler takes.
inline constexpr OSErr kCantFindHandler = -2003;
// A file of the movie format whose contents do not hold together.
inline constexpr OSErr kInvalidMovie = -2010;
// A movie call before EnterMovies, or after ExitMovies.
inline constexpr OSErr kMovieToolboxUninitialized = -2020;
// A file that is not a movie at all.
inline constexpr OSErr kNoMovieFound = -2048;
// A call made before InitializeQTML, or after TerminateQTML.
inline constexpr OSErr kNotInitializedErr = -2095;
// Gestalt asked about a selector it does not know.
inline constexpr OSErr kGestaltUndefSelectorErr = -5551;
// A call given something that is not a movie controller.
inline constexpr ComponentResult kBadComponentInstance = static_cast<ComponentResult>(0x80008001u);
// A movie controller asked for what it does not do (MCGetCurrentTime of a VR movie).
inline constexpr ComponentResult kBadComponentSelector = static_cast<ComponentResult>(0x80008002u);

}  // namespace quicktime
