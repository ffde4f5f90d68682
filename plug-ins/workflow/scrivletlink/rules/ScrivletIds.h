#pragma once

// The plug-in's own identifiers (prefix 0x18F) and the status values it reads
// from the workflow, in one place for the plug-in, its rules and its tests.
#include "lintel/LockStates.h"

#include <cstdint>

namespace scrivletlink {

constexpr std::uint32_t kPlugInID = 0x18F01;

// Classes.
constexpr std::uint32_t kLockAdornmentClass = 0x18F03;
constexpr std::uint32_t kAdornmentResponderClass = 0x18F05;
constexpr std::uint32_t kLayoutActionClass = 0x18F10;
constexpr std::uint32_t kLayoutSignalClass = 0x18F12;
constexpr std::uint32_t kIdleTaskClass = 0x18F14;
constexpr std::uint32_t kStartupServiceClass = 0x18F15;

// Interfaces the plug-in adds: the adornment utilities on the utilities class,
// and the layout observer on the layout's class.
constexpr std::uint32_t kAdornmentUtilsIID = 0x18F05;
constexpr std::uint32_t kLayoutObserverIID = 0x18F06;

// The plug-in's two signals (service IDs of the signal manager).
constexpr std::uint32_t kLayoutSignal = 0x18F01;
constexpr std::uint32_t kStoryLockSignal = 0x18F02;

// The adornment draws only in a pass with this flag, and none of the others.
constexpr std::uint32_t kDrawAdornmentsFlag = 0x800;
constexpr std::uint32_t kDrawSkipFlags = 0x3200;
constexpr std::uint32_t kInvalidateSkipFlag = 0x200;
constexpr std::uint32_t kLockAdornmentDrawOrder = 0x100;
constexpr double kLockAdornmentPriority = -1100.0;

}  // namespace scrivletlink
