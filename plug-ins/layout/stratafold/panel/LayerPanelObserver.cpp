// The Layers list's observer: keeps the rows of the list it sits on in step
// with the front layout document's layers (one row per user layer, topmost
// first), the active layer's row selected, the count under the list, and
// makes the layer of a clicked row the active one. Only the list the panel
// shows attaches.
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "ids.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerCountText.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

#include <algorithm>
#include <vector>

namespace {

using namespace stratafold;

// Told on the list's subject when its rows were made again or changed.
constexpr MessageID kRowsChangedMessage{0x4801};

InterfacePtr<ISubject> selectionSubject() {
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(ISelectionUtils::kDefaultIID)));
    return InterfacePtr<ISubject>(selection ? selection->QuerySelectionSubject() : nullptr);
}

bool sameRow(const RowState& a, const RowState& b) {
    return a.layer.uid == b.layer.uid && a.name == b.name && a.visible == b.visible && a.locked == b.locked;
}

// The user layers, topmost first.
std::vector<RowState> rowsOf(const LayerDocument& document) {
    std::vector<RowState> rows;
    for (std::size_t i = document.facts.size(); i-- > 0;) {
        const LayerFacts& layer = document.facts[i];
        if (layer.userLayer)
            rows.push_back({{document.database, document.uids[i]}, TSString::FromUTF8(layer.name.c_str()),
                            layer.visible, layer.locked});
    }
    return rows;
}

// The front view's selection tells of everything the rows follow: another
// front document, undo and redo (as selection changes), and changes of the
// document's layers and active layer (as attribute changes). Unlike the
// document, the view outlives every document it shows.
class LayerPanelObserver final : public CObserver {
public:
    using CObserver::CObserver;
    // The list goes with its rows: only what is watched outside it is left.
    ~LayerPanelObserver() override { unwatch(); }

    void AutoAttach() override {
        const InterfacePtr<IControlView> list(Boss(), IControlView::kDefaultIID);
        if (attached_ || !list || !list->IsVisible()) return;
        if (const auto selection = selectionSubject()) selection->AttachObserver(this, kActiveSelectionIID);
        AttachToWidget(kInvalidWidgetID, kListProtocol);
        attached_ = true;
        refresh();
    }

    void AutoDetach() override {
        if (!attached_) return;
        unwatch();
        DetachFromWidget(kInvalidWidgetID, kListProtocol);
        refresh();
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        if (protocol == kListProtocol) return rowsClicked(change);
        if (protocol != kActiveSelectionIID) return;
        if (change == kSelectionChangedMessage) return database_ == frontLayoutDocument() ? update() : refresh();
        const auto* attribute = static_cast<const SelectionAttributeChange*>(changedBy);
        if (change == kSelectionAttributeChangedMessage && attribute &&
            (attribute->suite == kLayerListIID || attribute->suite == kActiveLayerIID))
            update();
    }

private:
    void unwatch() {
        if (!attached_) return;
        if (const auto selection = selectionSubject()) selection->DetachObserver(this, kActiveSelectionIID);
        attached_ = false;
    }

    LayerDocument document() {
        database_ = attached_ ? frontLayoutDocument() : nullptr;
        return readLayerDocument(database_);
    }

    // Every row made again for the front document's layers (none without one).
    void refresh() {
        const LayerDocument layers = document();
        const std::vector<RowState> rows = rowsOf(layers);
        std::int32_t made = 0;
        for (const RowState& row : rows)
            if (showRow(Boss(), made, row)) ++made;
        removeRowsFrom(Boss(), made);
        shown_.assign(rows.begin(), rows.begin() + made);
        setLayerCountText(Boss(), layers.database ? layers.userLayers() : -1);
        selectActive(layers.active, true);
        retestButtons();
    }

    // While the rows still stand for the same layers in the same order, only
    // rows whose layer changed are shown again; otherwise all are made again.
    void update() {
        const LayerDocument layers = document();
        const std::vector<RowState> rows = rowsOf(layers);
        const bool sameLayers = std::equal(rows.begin(), rows.end(), shown_.begin(), shown_.end(),
                                           [](const RowState& a, const RowState& b) { return a.layer.uid == b.layer.uid; });
        if (!sameLayers) return refresh();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (sameRow(rows[i], shown_[i])) continue;
            showRow(Boss(), static_cast<std::int32_t>(i), rows[i]);
            shown_[i] = rows[i];
        }
        selectActive(layers.active, false);
        retestButtons();
    }

    // The buttons under the list listen for this to enable themselves anew.
    void retestButtons() {
        if (const InterfacePtr<ISubject> subject(Boss(), ISubject::kDefaultIID); subject)
            subject->Change(kRowsChangedMessage, kListProtocol);
    }

    std::int32_t rowOf(UID layer) const {
        for (std::size_t i = 0; i < shown_.size(); ++i)
            if (shown_[i].layer.uid == layer) return static_cast<std::int32_t>(i);
        return -1;
    }

    // The active layer's row becomes the selected one, unless the user holds
    // several rows selected that include it.
    void selectActive(UID active, bool always) {
        const InterfacePtr<IListBoxController> selection(Boss(), IListBoxController::kDefaultIID);
        if (!selection) return;
        const std::int32_t row = rowOf(active);
        const bool kept = !always && row >= 0 && selection->IsSelected(row) && selection->GetSelected(nullptr, 0) > 1;
        if (!kept) {
            selection->DeselectAll(kTrue, kFalse);
            if (row >= 0) selection->Select(row, kTrue, kFalse);
        }
        // The pen moves: both rows draw again.
        if (active_ != active) {
            for (const UID layer : {active_, active}) {
                const InterfacePtr<IControlView> view(rowAt(Boss(), rowOf(layer)), IControlView::kDefaultIID);
                if (view) view->Invalidate();
            }
        }
        active_ = active;
    }

    // A click, extended click or double click on the rows: the first selected
    // row's layer becomes active, unless the active one is among them.
    void rowsClicked(MessageID change) {
        if (change != kListClickMessage && change != kListExtendedMessage && change != kListDoubleClickMessage) return;
        const InterfacePtr<IListBoxController> selection(Boss(), IListBoxController::kDefaultIID);
        if (!attached_ || !database_ || database_ != frontLayoutDocument() || !selection) return;
        const std::int32_t count = selection->GetSelected(nullptr, 0);
        std::vector<std::int32_t> rows(static_cast<std::size_t>(count));
        selection->GetSelected(rows.data(), count);
        for (const std::int32_t row : rows)
            if (row == rowOf(active_)) return;
        if (rows.empty() || rows.front() >= static_cast<std::int32_t>(shown_.size())) return;
        runLayerCommand(database_, stratafold::kSetActiveLayerCmdBoss, shown_[rows.front()].layer.uid, std::nullopt);
    }

    IDataBase* database_ = nullptr;  // the front document the rows show, only compared
    std::vector<RowState> shown_;    // what the rows show, top row first
    UID active_;
    bool attached_ = false;
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelObserver, 0x4806, false);
