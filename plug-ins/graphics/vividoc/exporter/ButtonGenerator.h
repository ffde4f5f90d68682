// Where the SWF buttons' generator meets the export: it stacks on a page's
// port, turns the button and hyperlink groups drawn into that port into SWF
// buttons placed over the page, and learns the view that draws the page.
#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "vividoc/ButtonGeneratorData.h"

namespace vividoc {

// Stacks the generator on the page port's container, once per container.
// False for an empty port, or when the container already has one (nothing is
// registered then); errors the host answers are raised.
bool AttachButtonGenerator(const VantryPortRef& port, const VantryAnimationRef& animation,
                           const VantryMovieClipRef& pageClip, const VantryFrameRef& pageFrame,
                           const TSRect& pageRect, VividocInteractivityManager* manager,
                           const VividocExportOptions& options, double scale, AssetManager* traceSink);

// Tells the generator on the port the view draws into which view that is, so
// a button's raster states take the view's resolution. Nothing happens for a
// view whose port has no generator.
void SetButtonGeneratorBackingPort(ITSUnknown* view);

}  // namespace vividoc
