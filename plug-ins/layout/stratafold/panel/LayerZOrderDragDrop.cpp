// Dragging the list's selected rows: dropped between rows they move their
// layers there, keeping their order. The list also lets proxy, eye and pencil
// drags pass over it, without the insertion mark, so a drag between two cells
// does not end at the first gap.
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"

#include <algorithm>

namespace {

using namespace stratafold;

class LayerZOrderDragDropSource final : public WListBoxDragDropSource {
public:
    using WListBoxDragDropSource::WListBoxDragDropSource;

    CursorSpec GetDragCursor() const override { return hostCursor(kMoveRowsCursor); }

    bool16 AddDragContent(IDragDropController* controller) override {
        if (!controller || !registerLayerDragHandlers()) return kFalse;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kTSLayerZOrderFlavor));
        if (!handler) return kFalse;
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        controller->AddDragItemFlavor(kTSLayerZOrderFlavor);
        return kTrue;
    }
};

class LayerZOrderDragDropTarget final : public CListBoxDragDropTarget {
public:
    using CListBoxDragDropTarget::CListBoxDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        accepted_ = 0;
        for (const DragDrop::Flavor flavor :
             {kTSLayerZOrderFlavor, kTSLayerProxyFlavor, kTSLayerEyeFlavor, kTSLayerPencilFlavor}) {
            if (flavors.HasFlavor(flavor)) {
                accepted_ = flavor;
                return kAcceptLayerDrag;
            }
        }
        return DragDrop::kWontAcceptTargetResponse;
    }

    // The insertion mark shows only for rows.
    TSRect DoMakeDropHiliteRegion() const override {
        return accepted_ == kTSLayerZOrderFlavor ? CListBoxDragDropTarget::DoMakeDropHiliteRegion() : TSRect{};
    }

    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command) override {
        const LayerDocument document = readLayerDocument(frontLayoutDocument(), false);
        if (!document.database || accepted_ != kTSLayerZOrderFlavor || !controller) return kFailure;
        const std::int32_t rows = rowCount(Boss());
        std::int32_t drop = GetDropBeforeItemNumber(controller);
        if (drop == -2) drop = rows;
        if (drop < 0 || drop > rows) return kFailure;
        const std::vector<UID> dragged = targetLayers(document.active);
        if (dragged.empty()) return kSuccess;
        return runReorderLayers(document, dragged, anchorAbove(dragged, drop)) ? kSuccess : kFailure;
    }

private:
    // The layer of the nearest row above the drop that is not dragged itself:
    // the dragged layers go directly under it. None: to the top.
    UID anchorAbove(const std::vector<UID>& dragged, std::int32_t drop) const {
        for (std::int32_t row = drop - 1; row >= 0; --row) {
            const UID layer = rowLayer(rowAt(Boss(), row));
            if (layer != kInvalidUID && std::find(dragged.begin(), dragged.end(), layer) == dragged.end())
                return layer;
        }
        return kInvalidUID;
    }

    mutable DragDrop::Flavor accepted_ = 0;  // by the last accept test
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerZOrderDragDropSource, 0x481D, false);
REGISTER_IMPLEMENTATION(LayerZOrderDragDropTarget, 0x481E, false);
