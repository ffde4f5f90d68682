#pragma once

// What tests use to drive the stand-in player; a real player has none of this.

#include "tolvotamsel/TolvoTamsel.h"

extern "C" {

// The two procedures the canvas binds by name (shapes in TolvoTamsel.h).
int __cdecl TAMSELSparvelPlayerChangeAttributes(HWND player, int attributes, int flags);
int __cdecl TAMSELSparvelPlayerCallMovieFunction(HWND player, const wchar_t* request, const wchar_t** answer);

// A player window, child of `parent` (a host panel window), with a scripted movie.
HWND __cdecl TolvoTamselCreatePlayer(HWND parent);

// The result the change-attributes procedure answers from now on (0 at first),
// and how often it was called with what, for the window.
void __cdecl TolvoTamselSetChangeAttributesResult(int result);
unsigned __cdecl TolvoTamselAttributeChanges(HWND player, int* lastAttributes, int* lastFlags);

// Answers the movie gives its next calls, in order; when none is queued it
// answers "<undefined/>". A queued error code is returned instead of an answer.
void __cdecl TolvoTamselQueueMovieAnswer(HWND player, const wchar_t* answer);
void __cdecl TolvoTamselQueueMovieError(HWND player, int code);

// The request texts the movie received, and those its container passed on to
// the player window's own procedure; index from 0, null beyond the last.
// The caller frees each with SysFreeString.
unsigned __cdecl TolvoTamselMovieRequestCount(HWND player);
BSTR __cdecl TolvoTamselMovieRequest(HWND player, unsigned index);
unsigned __cdecl TolvoTamselPassedOnCount(HWND player);
BSTR __cdecl TolvoTamselPassedOnRequest(HWND player, unsigned index);

// The movie calls its container: sends the app-function message and answers
// what the container stored (a copy the caller frees; null for none), after
// freeing the container's string. `result` receives the message's result.
BSTR __cdecl TolvoTamselMovieCallContainer(HWND player, const wchar_t* request, LRESULT* result);
}
