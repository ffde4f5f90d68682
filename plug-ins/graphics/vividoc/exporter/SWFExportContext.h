// One page of a SWF export: a movie clip on its own frame of the main
// timeline, drawn into through a Vantry port.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "vividoc/VantryHandles.h"
#include "vividoc_exporter/ExportContextFactory.h"

#include <memory>
#include <vector>

namespace vividoc {

// The clips placed on the previous page's frame, which the next page removes.
using PlacedObjects = std::shared_ptr<std::vector<VantryObjectRef>>;

class SingleFileSWFExportContext final : public IVividocExporter::ExportContext {
public:
    SingleFileSWFExportContext(VantryAnimationRef movie, VantryFrameRef frame, VantryMovieClipRef clip,
                               VantryPortRef port, const TSMatrix& matrix, PlacedObjects placed,
                               KIV_NT_NMT::KIVStringAtom className);

    CROVPort GetPort() override;
    TSMatrix GetMatrix() override { return matrix_; }
    // Places the finished clip at depth 1 of the page's frame and binds it to
    // the page's class in the movie's first frame.
    std::int32_t EndContext() override;

private:
    VantryAnimationRef movie_;
    VantryFrameRef frame_;
    VantryMovieClipRef clip_;
    VantryPortRef port_;
    TSMatrix matrix_;
    PlacedObjects placed_;
    // Released with the context.
    KIV_NT_NMT::KIVStringAtom className_;
};

}  // namespace vividoc
