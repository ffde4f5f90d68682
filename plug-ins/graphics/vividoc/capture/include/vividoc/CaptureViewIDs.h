#pragma once

#include "lintel/ids.h"

// The capture view: the object of the plug-in's class through whose graphics
// port each page is drawn for export, and the plug-in's own interfaces on it.
namespace vividoc {

inline constexpr ClassID kCaptureViewBoss{0x20501};
inline constexpr TSIID kVividocContextIID{0x20502};
inline constexpr TSIID kROVPortStackIID{0x20503};
inline constexpr TSIID kVividocStoryListIID{0x20513};

}  // namespace vividoc
