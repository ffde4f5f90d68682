#pragma once

// The animation player's contract with the canvas that hosts its movies: the
// names the canvas binds, the record of a movie's call to its container, and
// the shapes of the two procedures the canvas calls.

#include <windows.h>
// After windows.h, which it needs.
#include <oleauto.h>

#include <cstdint>

namespace tolvotamsel {

// Sent to the player window when its movie calls a function of its container;
// the second parameter points to an AppFunctionRecord.
inline constexpr wchar_t kAppFunctionMessage[] = L"TolvoTamselAppFunction";
// The window property under which the canvas keeps its handler of a player window.
inline constexpr wchar_t kPlayerCanvasProperty[] = L"com.tolvo.tamselcanvas.player-canvas";
// The same name as the canvas's message handlers take it.
inline constexpr char kPlayerCanvasPropertyName[] = "com.tolvo.tamselcanvas.player-canvas";
// The window class of a player window.
inline constexpr wchar_t kPlayerWindowClass[] = L"TolvoTamselPlayer";

inline constexpr char kChangeAttributesName[] = "TAMSELSparvelPlayerChangeAttributes";
inline constexpr char kCallMovieFunctionName[] = "TAMSELSparvelPlayerCallMovieFunction";

struct AppFunctionRecord {
    std::uint32_t unused;
    const wchar_t* request;  // null-terminated ExternalInterface XML
    BSTR answer;             // set by the container with SysAllocString; the movie frees it
};
static_assert(sizeof(AppFunctionRecord) == 12, "three 32-bit fields");

// Returns 0 on success, else an error code.
using ChangeAttributesProc = int(__cdecl*)(HWND player, int attributes, int flags);
// Returns 0 on success with *answer set to the movie's answer, else an error
// code. The answer belongs to the player: it stays valid until the next call on
// that window or the window's end. A success with a null answer reads as empty.
using CallMovieFunctionProc = int(__cdecl*)(HWND player, const wchar_t* request, const wchar_t** answer);

}  // namespace tolvotamsel
