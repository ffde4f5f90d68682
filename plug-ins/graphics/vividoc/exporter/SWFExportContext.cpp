/*
 * Keeps one page's clip open while the page is drawn into it, then closes and places it. GetPort
 * and GetMatrix serve the drawing; EndContext comes once, after it, and the exporter leaves it out
 * for a page that failed or was cancelled.
 */
#include "SWFExportContext.h"

#include "vividoc_interactivity/VividocInteractivityManager.h"

namespace vividoc {

SingleFileSWFExportContext::SingleFileSWFExportContext(VantryAnimationRef movie, VantryFrameRef frame,
                                                       VantryMovieClipRef clip, VantryPortRef port,
                                                       const TSMatrix& matrix, PlacedObjects placed,
                                                       KIV_NT_NMT::KIVStringAtom className)
    : movie_(std::move(movie)),
      frame_(std::move(frame)),
      clip_(std::move(clip)),
      port_(std::move(port)),
      matrix_(matrix),
      placed_(std::move(placed)),
      className_(std::move(className)) {}

CROVPort SingleFileSWFExportContext::GetPort() { return CROVPort(port_.get()); }

std::int32_t SingleFileSWFExportContext::EndContext() {
    clip_.EndDefinition();
    // A failure here leaves the frame and the shared list as they were, so the next page has
    // nothing extra to remove.
    const VantryObjectRef object = clip_.NewObject();
    if (!object) return kVividocExportError;
    object.SetDepth(1);
    frame_.Show(object);
    placed_->push_back(object);
    movie_.GetFrame(0).AddSymbol(object, className_);
    return 0;
}

}  // namespace vividoc
