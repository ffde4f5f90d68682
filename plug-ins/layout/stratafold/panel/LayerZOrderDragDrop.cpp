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
#include "DragDropRules.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"

#include <optional>
#include <vector>

namespace {

using namespace stratafold;

// The drag carries only the row flavor, not the layers. The target works out the layers from the
// list's selection at the drop, so the selection must still stand then.
class LayerZOrderDragDropSource final : public WListBoxDragDropSource {
public:
    using WListBoxDragDropSource::WListBoxDragDropSource;

    CursorSpec GetDragCursor() const override { return hostCursor(kMoveRowsCursor); }

    bool16 AddDragContent(IDragDropController* controller) override {
        // The drag handlers are registered before the controller is asked for the one of this
        // flavor. If either step fails, nothing has been added to the drag yet.
        if (!controller || !registerLayerDragHandlers()) return kFalse;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kTSLayerZOrderFlavor));
        if (!handler) return kFalse;
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        controller->AddDragItemFlavor(kTSLayerZOrderFlavor);
        return kTrue;
    }
};

// CouldAcceptTypes notes the accepted flavor, and the insertion mark and the drop both go by that
// note, so the accept test has to run before either of them.
class LayerZOrderDragDropTarget final : public CListBoxDragDropTarget {
public:
    using CListBoxDragDropTarget::CListBoxDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        // Cleared first, so that a drag turned down here does not leave the flavor of an earlier
        // one for the mark and the drop to act on.
        accepted_ = 0;
        // The first match wins: a drag that offers several of these flavors counts as a row drag
        // if the row flavor is among them.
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
        // Proxy, eye and pencil drags pass the accept test but must not move rows, so a drop of
        // theirs ends here as a failure.
        if (!document.database || accepted_ != kTSLayerZOrderFlavor || !controller) return kFailure;
        const std::int32_t rows = rowCount(Boss());
        std::int32_t drop = GetDropBeforeItemNumber(controller);
        // A drop number of -2 is taken as below the last row: with 5 rows it becomes 5. Other
        // negative numbers fail the range check that follows.
        if (drop == -2) drop = rows;
        if (drop < 0 || drop > rows) return kFailure;
        // No widget is passed, so these are the selected rows' layers, or the active layer when no
        // selected row gives one. With neither there is nothing to move, which counts as success.
        const std::vector<UID> dragged = targetLayers(document.active);
        if (dragged.empty()) return kSuccess;
        return runReorderLayers(document, dragged, anchorAbove(document, dragged, drop, rows)) ? kSuccess
                                                                                               : kFailure;
    }

private:
    // The layer the dragged layers go directly under; none: to the top.
    UID anchorAbove(const LayerDocument& document, const std::vector<UID>& dragged, std::int32_t drop,
                    std::int32_t rows) const {
        // A row whose layer the document does not list still gets an entry, an empty one, so that
        // positions here stay equal to row numbers, which is what the drop is counted in.
        std::vector<std::optional<std::size_t>> rowIndexes;
        for (std::int32_t row = 0; row < rows; ++row)
            rowIndexes.push_back(document.indexOf(rowLayer(rowAt(Boss(), row))));
        std::vector<std::size_t> draggedIndexes;
        for (const UID layer : dragged)
            if (const auto index = document.indexOf(layer)) draggedIndexes.push_back(*index);
        const auto anchor = reorderAnchor(rowIndexes, draggedIndexes, static_cast<std::size_t>(drop));
        return anchor ? document.uids[*anchor] : kInvalidUID;
    }

    // Mutable because the accept test that writes it is const.
    mutable DragDrop::Flavor accepted_ = 0;  // by the last accept test
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerZOrderDragDropSource, 0x481D, false);
REGISTER_IMPLEMENTATION(LayerZOrderDragDropTarget, 0x481E, false);
