// Where the SWF buttons' generator meets the export: it stacks on a page's
// port, turns the button and hyperlink groups drawn into that port into SWF
// buttons placed over the page, and learns the view that draws the page.
#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "vividoc_exporter/ButtonGeneratorData.h"

namespace vividoc {

// Stacks the generator on the page port's container, once per container, and
// rebinds the handle to the container so its procedures reach the generator.
// False for an empty port; false with a line to the host's error report when
// the host refuses the generator's procedures or the container already has
// one (nothing is registered then). Other errors the host answers are raised.
bool AttachButtonGenerator(VantryPortRef& port, const VantryAnimationRef& animation,
                           const VantryMovieClipRef& pageClip, const VantryFrameRef& pageFrame,
                           const TSRect& pageRect, VividocInteractivityManager* manager,
                           const VividocExportOptions& options, double scale, AssetManager* traceSink);

// Tells the generator on the port the view draws into which view that is, so
// a button's raster states take the view's resolution. Nothing happens for a
// view whose port has no generator.
void SetButtonGeneratorBackingPort(ITSUnknown* view);

}  // namespace vividoc
