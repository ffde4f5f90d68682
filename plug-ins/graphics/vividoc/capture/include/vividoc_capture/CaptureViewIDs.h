#pragma once

#include "lintel/IVividocContext.h"
#include "lintel/ids.h"

// The capture view: the object of the plug-in's class through whose graphics
// port each page is drawn for export, and the plug-in's own interfaces on it.
namespace vividoc {

inline constexpr ClassID kCaptureViewBoss{0x20501};
// The document context is the host's interface, served by the plug-in.
inline constexpr TSIID kVividocContextIID = IVividocContext::kDefaultIID;
inline constexpr TSIID kROVPortStackIID{0x20503};
inline constexpr TSIID kVividocStoryListIID{0x20513};

}  // namespace vividoc
