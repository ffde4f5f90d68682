// What the SWF button generator keeps on a page port's container while the
// page is drawn: the movie and page it places buttons into, the interactivity
// manager that names them, and the hyperlinks whose groups are still open.
// The button state capture reads it to draw a button's states.
#pragma once

#include "lintel/ITSUnknown.h"
#include "vividoc/VantryHandles.h"
#include "vividoc_capture/HyperlinkInfo.h"
#include "vividoc_capture/PortInstances.h"
#include "vividoc_helpers/PageGeometry.h"
#include "vividoc_interactivity/VividocInteractivityManager.h"
#include "vividoc_settings/VividocExportOptions.h"
#include "vividoc_yrf/AssetManager.h"

#include <vector>

namespace vividoc {

inline constexpr const char* kButtonGeneratorPortName = "ID_Vividoc_ButtonGenerator_ROVPort";

struct ButtonGenerator {
    KIVContainer port = nullptr;  // not counted: the generator lives as long as it
    ParentProcs parents{kButtonGeneratorPortName};
    bool suppressDrawing = false;
    VantryAnimationRef animation;
    VantryMovieClipRef pageClip;
    VantryFrameRef pageFrame;
    IntegerBounds pageBounds{};
    GraphicsSmartPtr<VividocInteractivityManager> manager;
    VividocExportOptions options;
    double scale = 1.0;  // movie pixels per document unit
    // Where traced ports and rasters go when the options ask for them; may be null.
    GraphicsSmartPtr<AssetManager> traceSink;
    std::vector<GraphicsSmartPtr<HyperlinkInfo>> hyperlinks;
    // The view the page is drawn through, once the export loop named it; not counted.
    ITSUnknown* backingView = nullptr;
};

// Stores the error on the page port, where it ends the page; the caller keeps
// its own reference. A null error stores nothing.
void ReportButtonError(ButtonGenerator& generator, KIVErr error);

}  // namespace vividoc
