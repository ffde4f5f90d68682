// The rows' selection squares: a row shows one while an item of its layer is
// selected. Follows the front view's selection, moves of items between
// layers, and the rows being made again.
#include "lintel/CreateObject.h"
#include "lintel/CommandData.h"
#include "lintel/ICommand.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "selection/ILayerSuite.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"

#include <algorithm>
#include <vector>

namespace {

using namespace stratafold;

// On a row's proxy cell: whether its square shows.
constexpr TSIID kSquareShownIID{0x1003};
// What the rows' observer tells on a list's subject once its rows were made
// again or changed.
constexpr MessageID kRowsChangedMessage{0x4801};

InterfacePtr<ISelectionUtils> selectionUtils() {
    return InterfacePtr<ISelectionUtils>(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
}

// The layers holding selected items; none without a selection.
std::vector<UID> selectedLayers() {
    const auto utils = selectionUtils();
    const InterfacePtr<ILayerSuite> suite(utils ? static_cast<ILayerSuite*>(utils->QuerySuite(kLayerSuiteIID)) : nullptr);
    LayerUIDList layers;
    if (suite) suite->CollectLayers(layers);
    return {layers.begin(), layers.end()};
}

// Whether a change of the document's layers can change which layers hold
// the selection: items moved between layers (the layer suite says so), or
// layers going.
bool movesSelection(const SelectionAttributeChange& change) {
    if (change.Changed(kLayerSuiteIID)) return true;
    if (change.suite != kLayerListIID || !change.changedBy) return false;
    const InterfacePtr<IBoss> command(static_cast<ICommand*>(change.changedBy), kBossIID);
    const ClassID kind = command ? command->GetClass() : kInvalidClass;
    return kind == kDeleteLayerCmdBoss || kind == kMergeLayersCmdBoss;
}

}  // namespace

class LayerPanelSelectionObserver final : public CObserver {
public:
    using CObserver::CObserver;
    ~LayerPanelSelectionObserver() override { AutoDetach(); }

    void AutoAttach() override {
        if (attached_) return;
        const auto utils = selectionUtils();
        selection_.reset(utils ? utils->QuerySelectionSubject() : nullptr);
        if (selection_) selection_->AttachObserver(this, kActiveSelectionIID);
        for (const WidgetID list : {kListWidget, kSmallRowsListWidget}) AttachToWidget(list, kListProtocol);
        attached_ = true;
        refresh();
    }
    void AutoDetach() override {
        if (!attached_) return;
        if (selection_) selection_->DetachObserver(this, kActiveSelectionIID);
        selection_.reset();
        for (const WidgetID list : {kListWidget, kSmallRowsListWidget}) DetachFromWidget(list, kListProtocol);
        attached_ = false;
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        if (protocol == kListProtocol) {
            if (change == kRowsChangedMessage) refresh();
            return;
        }
        if (protocol != kActiveSelectionIID) return;
        if (change == kSelectionChangedMessage) return refresh();
        if (change == kSelectionAttributeChangedMessage && changedBy &&
            movesSelection(*static_cast<const SelectionAttributeChange*>(changedBy)))
            refresh();
    }

private:
    // Each row's square shows whether its layer holds a selected item; only
    // squares whose value changed draw again.
    void refresh() {
        const std::vector<UID> layers = selectedLayers();
        const InterfacePtr<IControlView> list = shownLayersList();
        for (std::int32_t i = 0; list && i < rowCount(list.get()); ++i) {
            ITSUnknown* row = rowAt(list.get(), i);
            const InterfacePtr<IPanelControlData> cells(row, IPanelControlData::kDefaultIID);
            ITSUnknown* proxy = cells ? cells->FindWidget(kProxyWidget) : nullptr;
            const InterfacePtr<IBoolData> shown(proxy, kSquareShownIID);
            if (!shown) continue;
            const bool16 now = std::find(layers.begin(), layers.end(), rowLayer(row)) != layers.end() ? kTrue : kFalse;
            if (shown->Get() == now) continue;
            shown->Set(now);
            if (const InterfacePtr<IControlView> view(proxy, IControlView::kDefaultIID); view) view->Invalidate();
        }
    }

    InterfacePtr<ISubject> selection_;
    bool attached_ = false;
};

REGISTER_IMPLEMENTATION(LayerPanelSelectionObserver, 0x480E, false);
