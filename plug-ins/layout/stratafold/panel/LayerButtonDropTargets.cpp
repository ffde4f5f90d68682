// The bar's buttons take dragged rows: New Layer duplicates their layers,
// Delete Layer deletes them (asking first unless Alt is held at the drop), when
// they may be deleted at all.
#include "DeleteLayers.h"
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"

namespace {

using namespace stratafold;

// Turns a drop of layer rows on a button into one operation on the panel's target layers. While
// the drag is over the button, CouldAcceptTypes checks the flavour and asks takes(); at the drop,
// ProcessDragDropCommand hands the document and targets to drop(). The layers come from
// targetLayers, not from the dragged data.
class LayerRowsDropTarget : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        if (!flavors.HasFlavor(kTSLayerZOrderFlavor) || !takes(readLayerDocument(frontLayoutDocument(), false)))
            return DragDrop::kWontAcceptTargetResponse;
        return kAcceptLayerDrag;
    }

    ErrorCode ProcessDragDropCommand(IDragDropController*, DragDrop::Command) override {
        // The document is read afresh for the drop. The default takes() accepts even when there is
        // no database, so that case has to end here with kFailure.
        const LayerDocument document = readLayerDocument(frontLayoutDocument());
        if (!document.database) return kFailure;
        return drop(document, targetLayers(document.active)) ? kSuccess : kFailure;
    }

protected:
    virtual bool takes(const LayerDocument&) const { return true; }
    virtual bool drop(const LayerDocument& document, const std::vector<UID>& targets) = 0;
};

class LayerDuplicateDragDropTarget final : public LayerRowsDropTarget {
public:
    using LayerRowsDropTarget::LayerRowsDropTarget;

private:
    bool drop(const LayerDocument& document, const std::vector<UID>& targets) override {
        return runDuplicateLayers(document, plainCopies(document.database, targets));
    }
};

class LayerDeleteDragDropTarget final : public LayerRowsDropTarget {
public:
    using LayerRowsDropTarget::LayerRowsDropTarget;

private:
    // Overrides the default so that Delete Layer refuses the drag itself when the targets can't be
    // deleted.
    bool takes(const LayerDocument& document) const override {
        return canDeleteTargetLayers(document, targetLayers(document.active));
    }
    bool drop(const LayerDocument& document, const std::vector<UID>& targets) override {
        // The test is repeated on the targets of the drop, and && keeps deleteLayers from running
        // when it fails. Alt held now makes the last argument false, which skips the question.
        return canDeleteLayers(document, targets) && deleteLayers(document, targets, !heldModifiers().alt);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerDuplicateDragDropTarget, 0x4818, false);
REGISTER_IMPLEMENTATION(LayerDeleteDragDropTarget, 0x4820, false);
