// Where the SWF buttons' generator meets the export: a page port it draws
// buttons through, and the capture view that backs its raster states. Neither
// makes buttons yet; the export calls both where they belong.
#pragma once

#include "vividoc/AssetManager.h"
#include "vividoc/VantryHandles.h"
#include "vividoc_interactivity/VividocInteractivityManager.h"

class ITSUnknown;

namespace vividoc {

inline void AttachButtonGenerator(const VantryPortRef&, VividocInteractivityManager*, double, AssetManager*) {
}
inline void SetButtonGeneratorBackingPort(ITSUnknown*) {}

}  // namespace vividoc
