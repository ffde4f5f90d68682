// The eye and pencil columns: a drag from a cell shows or hides, locks or
// unlocks every layer it passes whose state is still the one the source layer
// had when the drag started, as each cell is entered (so dragging back does not
// undo it). A click toggles the cell's own layer; with Alt it acts on the other
// layers instead (Alt with Ctrl is left to the host). A right press opens the
// column's context menu.
#include "DragDropRules.h"
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "PlaceCursorLayers.h"
#include "lintel/CommandData.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IControlData.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/WTriStateControlEventHandler.h"

namespace {

using namespace stratafold;

// What tells the eye column from the pencil column.
struct Column {
    DragDrop::Flavor flavor;
    WidgetID cell;
    std::uint32_t command;  // yes shows, or locks
    bool pencil;
    const char* contextMenu;
};
constexpr Column kEye{kTSLayerEyeFlavor, kEyeWidget, stratafold::kShowLayerCmdBoss, false, kEyeContextMenu};
constexpr Column kPencil{kTSLayerPencilFlavor, kPencilWidget, stratafold::kLockLayerCmdBoss, true,
                         kPencilContextMenu};

// Eye: visible; pencil: locked.
bool stateOf(const LayerFacts& facts, const Column& column) { return column.pencil ? facts.locked : facts.visible; }

template <const Column& kColumn>
class LayerSwitchDragDropSource final : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;

    CursorSpec GetDragCursor() const override { return hostCursor(kDragCursor); }
    TSRect DoMakeDragOutlineRegion() const override { return {}; }

    bool16 AddDragContent(IDragDropController* controller) override {
        if (!controller || !registerLayerDragHandlers()) return kFalse;
        const LayerDocument document = readLayerDocument(frontLayoutDocument(), false);
        const UID layer = rowLayer(Boss());
        const auto index = document.indexOf(layer);
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kColumn.flavor));
        const InterfacePtr<IUIDData> reference(handler.get(), kLayerReferenceIID);
        const InterfacePtr<IBoolData> state(handler.get(), kYesNoDataIID);
        if (!index || !reference || !state) return kFalse;
        reference->Set({document.database, layer});
        state->Set(stateOf(document.facts[*index], kColumn) ? kTrue : kFalse);
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        controller->AddDragItemFlavor(kColumn.flavor);
        return kTrue;
    }
};

template <const Column& kColumn>
class LayerSwitchDragDropTarget final : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        return flavors.HasFlavor(kColumn.flavor) ? kAcceptLayerDrag : DragDrop::kWontAcceptTargetResponse;
    }
    TSRect DoMakeDropHiliteRegion() const override { return {}; }

    // The run changes as the drag enters each cell; the drop at the release
    // finds nothing left to change.
    void DoDragEnter(IDragDropController* controller) override { ProcessDragDropCommand(controller, DragDrop::Command::kDrop); }

    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command) override {
        if (!controller || controller->InternalizeDragContent(kColumn.flavor, kColumn.flavor) != kSuccess)
            return kFailure;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
        const InterfacePtr<IUIDData> source(handler.get(), kLayerReferenceIID);
        const InterfacePtr<IBoolData> sourceState(handler.get(), kYesNoDataIID);
        const LayerDocument document = readLayerDocument(frontLayoutDocument(), false);
        if (!source || !sourceState || !document.database) return kFailure;
        const auto from = document.indexOf(source->Get().uid), to = document.indexOf(rowLayer(Boss()));
        if (!from || !to) return kFailure;
        const bool was = sourceState->Get() != kFalse;
        bool done = true;
        for (const std::size_t index : switchRun(document.facts, *from, *to, was, kColumn.pencil)) {
            const UID layer = document.uids[index];
            done = runLayerCommand(document.database, kColumn.command, layer, !was);
            showState(layer, !was);
        }
        return done ? kSuccess : kFailure;
    }

private:
    // The layer's cell shows its new state at once; its own observer stays quiet.
    static void showState(UID layer, bool on) {
        showSwitch(cellOfLayer(layer, kColumn.cell).get(), on);
    }
};

// The number of user layers whose eye (or pencil) is on.
std::int32_t usersWithStateOn(const LayerDocument& document, const Column& column) {
    std::int32_t count = 0;
    for (const LayerFacts& facts : document.facts) count += facts.userLayer && stateOf(facts, column) ? 1 : 0;
    return count;
}

template <const Column& kColumn>
class LayerSwitchDragDropSourceEH final : public WTriStateControlEventHandler {
public:
    using WTriStateControlEventHandler::WTriStateControlEventHandler;

    bool16 HandleEvent(const WidgetEvent& event) override {
        if (event.kind == WidgetEventKind::RightButtonDown) {
            openContextMenu(Boss(), kColumn.contextMenu, event);
            return kTrue;
        }
        if (event.kind != WidgetEventKind::ButtonDown && event.kind != WidgetEventKind::DoubleClick)
            return WTriStateControlEventHandler::HandleEvent(event);
        if (event.kind == WidgetEventKind::ButtonDown && startDragFrom(Boss(), event)) return kTrue;
        const auto list = shownLayersList();
        switch (cellClick(modifiersOf(event.modifiers), rowCount(list.get()))) {
        case CellClick::HostDefault:
            return WTriStateControlEventHandler::HandleEvent(event);
        case CellClick::OthersByKind:
            actOnOthers();
            return kTrue;
        case CellClick::ToggleOwn:
            Click();  // the column's observer changes the layer
            return kTrue;
        }
        return kFalse;
    }

private:
    void actOnOthers() {
        const LayerDocument document = readLayerDocument(frontLayoutDocument(), false);
        const UID layer = rowLayer(Boss());
        const auto index = document.indexOf(layer);
        if (!index) return;
        const std::int32_t on = usersWithStateOn(document, kColumn);
        if (!kColumn.pencil) {
            runShowHideLock(document, layer, eyeClickKind(on, document.facts[*index].visible));
            return;
        }
        const ShowHideLockKind kind = pencilClickKind(on, rowCount(shownLayersList().get()));
        if (!refuseLockingPlaceCursorLayers(document.database, layersToLock(document, layer, kind)))
            runShowHideLock(document, layer, kind);
    }
};

using LayerEyeDragDropSource = LayerSwitchDragDropSource<kEye>;
using LayerPencilDragDropSource = LayerSwitchDragDropSource<kPencil>;
using LayerEyeDragDropTarget = LayerSwitchDragDropTarget<kEye>;
using LayerPencilDragDropTarget = LayerSwitchDragDropTarget<kPencil>;
using LayerEyeDragDropSourceEH = LayerSwitchDragDropSourceEH<kEye>;
using LayerPencilDragDropSourceEH = LayerSwitchDragDropSourceEH<kPencil>;

}  // namespace

REGISTER_IMPLEMENTATION(LayerEyeDragDropSource, 0x4821, false);
REGISTER_IMPLEMENTATION(LayerEyeDragDropTarget, 0x4822, false);
REGISTER_IMPLEMENTATION(LayerEyeDragDropSourceEH, 0x4824, false);
REGISTER_IMPLEMENTATION(LayerPencilDragDropSource, 0x4825, false);
REGISTER_IMPLEMENTATION(LayerPencilDragDropTarget, 0x4826, false);
REGISTER_IMPLEMENTATION(LayerPencilDragDropSourceEH, 0x4828, false);
