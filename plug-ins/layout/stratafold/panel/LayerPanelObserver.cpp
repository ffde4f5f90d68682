// The Layers list's observer: keeps the rows of the list it sits on in step
// with the front layout document's layers (one row per user layer, topmost
// first), the active layer's row selected, the count under the list, and
// makes the layer of a clicked row the active one. Only the list the panel
// shows attaches.
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "ids.h"
#include "lintel/CreateObject.h"
#include "lintel/ICommand.h"
#include "lintel/ILayers.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerCountText.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "panel/ShownRows.h"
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

InterfacePtr<ISessionContext> sessionContext() {
    return InterfacePtr<ISessionContext>(GetExecutionContextSession(), kSessionContextIID);
}

InterfacePtr<ISubject> contextSubject() {
    const auto context = sessionContext();
    return InterfacePtr<ISubject>(context ? context->QueryContextSubject() : nullptr);
}

// The subject of the view in front, when it is a layout view.
InterfacePtr<ISubject> frontViewSubject() {
    const auto context = sessionContext();
    const InterfacePtr<ITSUnknown> view(context ? context->QueryContextView() : nullptr);
    const InterfacePtr<ILayoutControlData> layout(view.get(), ILayoutControlData::kDefaultIID);
    return InterfacePtr<ISubject>(layout.get(), ISubject::kDefaultIID);
}

bool sameRow(const RowState& a, const RowState& b) {
    return a.layer.uid == b.layer.uid && a.name == b.name && a.visible == b.visible && a.locked == b.locked;
}

InterfacePtr<ILayerList> layerList(IDataBase* database) {
    return InterfacePtr<ILayerList>(
        database ? static_cast<ILayerList*>(database->Instantiate(kRootUID, kLayerListIID)) : nullptr);
}

// Every layer of the document, bottom first: whether rows stand where they did.
std::vector<UID> layerOrder(IDataBase* database) {
    std::vector<UID> order;
    const auto list = layerList(database);
    for (std::int32_t i = 0; list && i < list->GetCount(); ++i) order.push_back(list->GetLayer(i));
    return order;
}

// What a row shows of a layer; no layer for one that is gone or not listed.
RowState rowState(IDataBase* database, UID uid) {
    const InterfacePtr<IDocumentLayer> layer(static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID)));
    if (!layer || !layer->IsUserLayer()) return {};
    return {{database, uid}, layer->GetName(), layer->IsVisible() != kFalse, layer->IsLocked() != kFalse};
}

// The user layers, topmost first.
std::vector<RowState> rowsOf(IDataBase* database) {
    std::vector<RowState> rows;
    const auto list = layerList(database);
    for (std::int32_t i = list ? list->GetCount() - 1 : -1; i >= 0; --i)
        if (RowState row = rowState(database, list->GetLayer(i)); row.layer.database) rows.push_back(std::move(row));
    return rows;
}

UID activeLayer(IDataBase* database) {
    const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    return database && utils ? utils->GetActiveLayer(database) : kInvalidUID;
}

// The front view's selection tells of everything the rows follow: another
// front document, undo and redo (as selection changes), and changes of the
// document's layers and active layer (as attribute changes). Unlike the
// document, the view outlives every document it shows. The session's context
// tells when another view or document comes to the front: the rows are made
// again for it, and follow the new view.
class LayerPanelObserver final : public CObserver {
public:
    using CObserver::CObserver;
    // The list goes with its rows: only what is watched outside it is left.
    ~LayerPanelObserver() override { unwatch(); }

    void AutoAttach() override {
        const InterfacePtr<IControlView> list(Boss(), IControlView::kDefaultIID);
        if (attached_ || !list || !list->IsVisible()) return;
        context_ = contextSubject();
        if (context_) context_->AttachObserver(this, kSessionContextIID);
        watchFrontView();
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
        if (protocol == kSessionContextIID) return contextChanged(change);
        if (protocol != kActiveSelectionIID) return;
        if (change == kSelectionChangedMessage) return database_ == frontLayoutDocument() ? update(nullptr) : refresh();
        const auto* attribute = static_cast<const SelectionAttributeChange*>(changedBy);
        // The host's layer commands tell their changes with themselves, their
        // item list the layers they changed.
        if (change == kSelectionAttributeChangedMessage && attribute &&
            (attribute->suite == kLayerListIID || attribute->suite == kActiveLayerIID))
            update(static_cast<ICommand*>(attribute->changedBy));
    }

private:
    void unwatch() {
        if (!attached_) return;
        if (context_) context_->DetachObserver(this, kSessionContextIID);
        context_.reset();
        unwatchFrontView();
        attached_ = false;
    }

    // None while the view in front is not a layout view.
    void watchFrontView() {
        view_ = frontViewSubject();
        if (view_) view_->AttachObserver(this, kActiveSelectionIID);
    }
    void unwatchFrontView() {
        if (view_) view_->DetachObserver(this, kActiveSelectionIID);
        view_.reset();
    }

    void contextChanged(MessageID change) {
        if (change == kFrontViewChangedMessage) {
            unwatchFrontView();
            watchFrontView();
        } else if (change != kFrontDocumentChangedMessage) {
            return;
        }
        refresh();
    }

    IDataBase* document() {
        database_ = attached_ ? frontLayoutDocument() : nullptr;
        return database_;
    }

    // Every row made again for the front document's layers (none without one).
    void refresh() {
        IDataBase* database = document();
        const std::vector<RowState> rows = rowsOf(database);
        std::int32_t made = 0;
        for (const RowState& row : rows)
            if (showRow(Boss(), made, row)) ++made;
        removeRowsFrom(Boss(), made);
        shown_.assign(std::vector<RowState>(rows.begin(), rows.begin() + made));
        order_ = layerOrder(database);
        rowsDatabase_ = database;
        setLayerCountText(Boss(), database ? static_cast<std::int32_t>(rows.size()) : -1);
        selectActive(activeLayer(database), true);
        retestButtons();
    }

    // A command that splits its change is followed layer by layer; without
    // one, while the document has the same layers in the same order, only
    // rows whose layer changed are shown again (those the command names, when
    // one told the change; otherwise every row is compared); else all are
    // made again.
    void update(ICommand* command) {
        IDataBase* database = document();
        const InterfacePtr<ILayerListChanges> changes(command, kLayerListChangesIID);
        if (changes && database == rowsDatabase_) return follow(database, *changes.get());
        if (layerOrder(database) != order_) return refresh();
        if (command) {
            for (std::int32_t i = 0; i < command->GetItemCount(); ++i) {
                const std::int32_t row = rowOf(command->GetItem(i));
                if (row >= 0) showChanged(static_cast<std::size_t>(row), rowState(database, shown_[row].layer.uid));
            }
        } else {
            // A document opened where a closed one was may have the same layer
            // UIDs: every row is compared, and another number of rows makes
            // them again.
            const std::vector<RowState> rows = rowsOf(database);
            if (rows.size() != shown_.size()) return refresh();
            for (std::size_t i = 0; i < rows.size(); ++i) showChanged(i, rows[i]);
        }
        followActive(database);
    }

    // Names and switches do not change what the buttons can do; the active
    // layer, which may be their target, does.
    void followActive(IDataBase* database) {
        const UID active = activeLayer(database);
        if (active == active_) return;
        selectActive(active, false);
        retestButtons();
    }

    // Only the layers the change names are read, so a click costs the same
    // in a document of five layers or five hundred: a new layer gets a row
    // where it stands, a changed one is shown again. Rows cannot be told
    // which of them went, so a deletion makes them all again.
    void follow(IDataBase* database, const ILayerListChanges& changes) {
        if (changes.GetCount(kLayersDeleted) > 0) return refresh();
        const auto list = layerList(database);
        if (!list) return refresh();
        std::vector<std::pair<std::int32_t, UID>> added;  // by their place in the list, lowest first
        for (std::int32_t i = 0; i < changes.GetCount(kLayersAdded); ++i) {
            const UID layer = changes.GetLayer(kLayersAdded, i);
            added.push_back({list->GetLayerIndex(layer), layer});
        }
        std::sort(added.begin(), added.end());
        for (const auto& [index, layer] : added) {
            if (index < 0 || static_cast<std::size_t>(index) > order_.size() || !insertRow(database, *list.get(), index, layer))
                return refresh();
        }
        if (order_.size() != static_cast<std::size_t>(list->GetCount())) return refresh();
        for (std::int32_t i = 0; i < changes.GetCount(kLayersModified); ++i) {
            const UID layer = changes.GetLayer(kLayersModified, i);
            if (const std::int32_t row = rowOf(layer); row >= 0)
                showChanged(static_cast<std::size_t>(row), rowState(database, layer));
        }
        if (added.empty()) return followActive(database);
        setLayerCountText(Boss(), static_cast<std::int32_t>(shown_.size()));
        selectActive(activeLayer(database), true);
        retestButtons();
    }

    // The layer now at the index of the list joins the rows below the user
    // layers above it; the rows from there down show the layers they had
    // above them, one more row at the end.
    bool insertRow(IDataBase* database, const ILayerList& list, std::int32_t index, UID layer) {
        order_.insert(order_.begin() + index, layer);
        RowState row = rowState(database, layer);
        if (!row.layer.database) return true;  // not listed
        std::size_t above = 0;
        for (std::int32_t i = index + 1; i < list.GetCount(); ++i) above += rowOf(list.GetLayer(i)) >= 0 ? 1 : 0;
        shown_.insert(above, std::move(row));
        for (std::size_t i = above; i < shown_.size(); ++i)
            if (!showRow(Boss(), static_cast<std::int32_t>(i), shown_[i])) return false;
        return true;
    }

    void showChanged(std::size_t row, const RowState& now) {
        if (sameRow(now, shown_[row])) return;
        showRow(Boss(), static_cast<std::int32_t>(row), now);
        shown_.replace(row, now);
    }

    // The buttons under the list listen for this to enable themselves anew.
    void retestButtons() {
        if (const InterfacePtr<ISubject> subject(Boss(), ISubject::kDefaultIID); subject)
            subject->Change(kRowsChangedMessage, kListProtocol);
    }

    std::int32_t rowOf(UID layer) const { return shown_.rowOf(layer); }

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
    ShownRows shown_;                // what the rows show, top row first
    std::vector<UID> order_;         // every layer of the document, kept with the rows
    IDataBase* rowsDatabase_ = nullptr;  // the document the rows were made for, only compared
    UID active_;
    bool attached_ = false;
    InterfacePtr<ISubject> context_;  // the session context's, while attached
    InterfacePtr<ISubject> view_;     // the front layout view's, while attached and one is in front
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelObserver, 0x4806, false);
