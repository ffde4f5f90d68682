// A row's selection square (the proxy, shown while the layer holds selected
// items): dragged onto another row it moves the selected items there, or
// copies them with Alt held at the drop. A hidden or locked row takes them only
// with Ctrl held as the drag enters it. Alt-clicking the cell while it shows no
// square selects the layer's items (Shift adds them); a double click opens the
// Layer Options, a right press the row's context menu.
#include "DragDropRules.h"
#include "LayerDocument.h"
#include "panel/SelectItemsOnLayer.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayerOptionsDialog.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "selection/ILayerSuite.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

namespace {

using namespace stratafold;

// The mode the moved or copied items are selected in.
constexpr std::int32_t kProxyDropSelectionMode = 1;

class ProxyViewDragDropSource final : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;

    CursorSpec GetDragCursor() const override {
        return hostCursor(heldModifiers().alt ? kCopyDragCursor : kDragCursor);
    }
    TSRect DoMakeDragOutlineRegion() const override { return {}; }

    bool16 AddDragContent(IDragDropController* controller) override {
        if (!controller || !registerLayerDragHandlers()) return kFalse;
        IDataBase* database = frontLayoutDocument();
        const UID layer = rowLayer(Boss());
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kTSLayerProxyFlavor));
        const InterfacePtr<IUIDData> reference(handler.get(), kLayerReferenceIID);
        if (!database || layer == kInvalidUID || !reference) return kFalse;
        reference->Set({database, layer});
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        controller->AddDragItemFlavor(kTSLayerProxyFlavor);
        return kTrue;
    }
};

// The facts of a layer of the front document; none for a layer it lacks.
std::optional<LayerFacts> factsOf(UID layer) {
    const LayerDocument document = readLayerDocument(frontLayoutDocument(), false);
    const auto index = document.indexOf(layer);
    if (!index) return std::nullopt;
    return document.facts[*index];
}

class ProxyViewDragDropTarget final : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        return flavors.HasFlavor(kTSLayerProxyFlavor) ? kAcceptLayerDrag : DragDrop::kWontAcceptTargetResponse;
    }
    TSRect DoMakeDropHiliteRegion() const override { return {}; }

    // Ctrl counts as the drag enters the row, not at the drop.
    void DoDragEnter(IDragDropController*) override {
        const auto target = factsOf(rowLayer(Boss()));
        allowed_ = target && proxyDropAllowed(*target, heldModifiers());
        show(allowed_ ? ProxyDropLook::kAllowed : ProxyDropLook::kRefused);
    }
    void DoDragLeave(IDragDropController*) override {
        allowed_ = false;
        show(ProxyDropLook::kNone);
    }

    ProxyDropLook look() const { return look_; }

    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command) override {
        const bool allowed = allowed_;
        allowed_ = false;
        show(ProxyDropLook::kNone);
        if (!controller || controller->InternalizeDragContent(kTSLayerProxyFlavor, kTSLayerProxyFlavor) != kSuccess)
            return kFailure;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
        const InterfacePtr<IUIDData> source(handler.get(), kLayerReferenceIID);
        const UID target = rowLayer(Boss());
        const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
        const InterfacePtr<ITSUnknown> view(layout ? layout->QueryFrontView() : nullptr);
        if (!source || target == kInvalidUID || !view || !allowed || source->Get().uid == target) return kFailure;
        const InterfacePtr<ISelectionUtils> selection(
            static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
        const InterfacePtr<ILayerSuite> suite(
            selection ? static_cast<ILayerSuite*>(selection->QuerySuite(kLayerSuiteIID)) : nullptr);
        if (!suite) return kFailure;
        return suite->MoveOrCopy(source->Get().uid, target, view.get(), kProxyDropSelectionMode,
                                 heldModifiers().alt ? kTrue : kFalse);
    }

private:
    // The target is the row's; the look is drawn by the row's proxy cell.
    void show(ProxyDropLook look) {
        if (look == look_) return;
        look_ = look;
        const InterfacePtr<IPanelControlData> cells(Boss(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> cell(cells ? cells->FindWidget(kProxyWidget) : nullptr,
                                              IControlView::kDefaultIID);
        if (cell) cell->Invalidate();
    }

    bool allowed_ = false;  // from drag enter to the drop
    ProxyDropLook look_ = ProxyDropLook::kNone;
};

class LayerProxyDragDropSourceEH final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 HandleEvent(const WidgetEvent& event) override {
        if (event.kind == WidgetEventKind::RightButtonDown) {
            openContextMenu(Boss(), kRowContextMenu, event);
            return kTrue;
        }
        IDataBase* database = frontLayoutDocument();
        const UID layer = rowLayer(Boss());
        if (!database || layer == kInvalidUID) return kFalse;
        if (event.kind == WidgetEventKind::DoubleClick) {
            openLayerOptionsDialog(LayerDialogMode::Options, 0);
            return kTrue;
        }
        if (event.kind != WidgetEventKind::ButtonDown) return kFalse;
        const bool shown = yesNo(Boss());
        if (shown && startDragFrom(Boss(), event)) return kTrue;
        const Modifiers modifiers = modifiersOf(event.modifiers);
        if (!modifiers.alt || modifiers.ctrl || shown) return kFalse;
        selectItemsOnLayer(layer, modifiers.shift);
        return kTrue;
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

}  // namespace

namespace stratafold {

ProxyDropLook proxyDropLook(ITSUnknown* cell) {
    // The drop target belongs to the row the cell lies in.
    const InterfacePtr<IWidgetParent> parent(cell, IWidgetParent::kDefaultIID);
    const InterfacePtr<IDragDropTarget> target(
        parent ? static_cast<IDragDropTarget*>(parent->QueryParentFor(IDragDropTarget::kDefaultIID)) : nullptr);
    const auto* own = dynamic_cast<const ProxyViewDragDropTarget*>(target.get());
    return own ? own->look() : ProxyDropLook::kNone;
}

}  // namespace stratafold

REGISTER_IMPLEMENTATION(ProxyViewDragDropSource, 0x4819, false);
REGISTER_IMPLEMENTATION(ProxyViewDragDropTarget, 0x481B, false);
REGISTER_IMPLEMENTATION(LayerProxyDragDropSourceEH, 0x481A, false);
