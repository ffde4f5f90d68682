#pragma once

// QuickTime's client library as Cinegate's glue reaches it: the module it
// loads by name, the types and error numbers of the calls it makes, and the
// shape of each call, resolved at run time by its exported name.
#include <cstdint>

namespace quicktime {

// The client library's module name; the glue loads nothing else for QuickTime.
inline constexpr wchar_t kClientModule[] = L"QuickTimeClient.dll";

using OSErr = std::int16_t;
using OSType = std::uint32_t;

inline constexpr OSErr kNoErr = 0;
// A call made before InitializeQTML, or after TerminateQTML.
inline constexpr OSErr kNotInitializedErr = -2095;
// Gestalt asked about a selector it does not know.
inline constexpr OSErr kGestaltUndefSelectorErr = -5551;

constexpr OSType fourCharCode(const char (&code)[5]) {
    return static_cast<OSType>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<OSType>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<OSType>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<OSType>(static_cast<unsigned char>(code[3]));
}

// Gestalt's selector for QuickTime's version: the major version in the high byte.
inline constexpr OSType kGestaltQuickTime = fourCharCode("qtim");

// The calls, by exported name (C calling convention).
using InitializeQTMLProc = OSErr (*)(long flags);
using TerminateQTMLProc = void (*)();
using EnterMoviesProc = OSErr (*)();
using ExitMoviesProc = void (*)();
using GestaltProc = OSErr (*)(OSType selector, long* response);

}  // namespace quicktime
