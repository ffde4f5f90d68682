// A layout view's watch on its document's layers: what lies on a layer that
// is hidden or locked can no longer be worked on, so it leaves the view's
// selection; the view draws again what a change shows differently; a deleted
// active layer hands drawing to the layer that takes its place; and when no
// layer is left to draw on, the session hears that drawing is blocked.
#include "ILayerSuite.h"
#include "LayerCommandRunner.h"
#include "LayoutViewDrawing.h"
#include "ids.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/GuideSelection.h"
#include "lintel/ICommand.h"
#include "lintel/ICommandState.h"
#include "lintel/IDrawingBlocked.h"
#include "lintel/ILayers.h"
#include "lintel/ILayoutPreferences.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// One value for the whole process, whichever view found it: -1 until first
// found, so the first finding is always told.
std::int32_t drawingBlocked = -1;

InterfacePtr<IDocumentLayer> documentLayer(IDataBase* database, UID layer) {
    return InterfacePtr<IDocumentLayer>(
        database ? static_cast<IDocumentLayer*>(database->Instantiate(layer, kDocumentLayerIID)) : nullptr);
}

InterfacePtr<ILayerUtils> layerUtils() {
    return InterfacePtr<ILayerUtils>(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
}

IDataBase* frontDocument() {
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    const InterfacePtr<ITSUnknown> root(layout ? layout->QueryFrontDocument() : nullptr);
    return root ? GetDataBase(root.get()) : nullptr;
}

UID activeLayerOf(IDataBase* database) {
    const auto layers = layerUtils();
    return layers && database ? layers->GetActiveLayer(database) : kInvalidUID;
}

// The document's layers, bottom first.
std::vector<UID> layerOrderOf(IDataBase* database) {
    const InterfacePtr<ILayerList> list(
        database ? static_cast<ILayerList*>(database->Instantiate(kRootUID, kLayerListIID)) : nullptr);
    std::vector<UID> order;
    for (std::int32_t i = 0; list && i < list->GetCount(); ++i) order.push_back(list->GetLayer(i));
    return order;
}

// The user layers, or the locked ones among them.
std::int32_t countLayers(const ILayerUtils& utils, IDataBase* database, bool lockedOnly) {
    std::array<std::int32_t, kLayerCriteria> criteria;
    criteria.fill(kLayerAnyValue);
    using stratafold::LayerCriterion;
    const auto ask = [&](LayerCriterion criterion) {
        criteria[static_cast<std::size_t>(criterion) - 1] = kTrue;
    };
    ask(LayerCriterion::UserLayer);
    if (lockedOnly) ask(LayerCriterion::Locked);
    return utils.CountLayers(database, criteria.data());
}

// The session's choice to stop drawing on a hidden or locked active layer.
bool blocksDrawingOnUnusableLayer() {
    const InterfacePtr<IPreferenceUtils> utils(
        static_cast<IPreferenceUtils*>(UtilsBoss::QueryUtils(IPreferenceUtils::kDefaultIID)));
    const InterfacePtr<ILayoutPreferences> layout(
        utils ? static_cast<ILayoutPreferences*>(utils->QueryPreferences(ILayoutPreferences::kDefaultIID))
              : nullptr);
    return layout && layout->GetBlockDrawingOnUnusableLayer() != kFalse;
}

bool unusable(IDataBase* database, UID layer) {
    const auto record = documentLayer(database, layer);
    return !record || record->IsLocked() != kFalse || record->IsVisible() == kFalse;
}

// Drawing is blocked when every user layer is locked, or, by the session's
// choice, while the active layer cannot take drawing.
void recomputeDrawingBlocked(ITSUnknown* view) {
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    const InterfacePtr<ITSUnknown> front(layout ? layout->QueryFrontView() : nullptr);
    IDataBase* database = frontDocument();
    const auto layers = layerUtils();
    const InterfacePtr<ITSUnknown> self(view, kBossIID);
    if (!front || front.get() != self.get() || !database || !layers) return;
    const bool blocked =
        countLayers(*layers.get(), database, false) == countLayers(*layers.get(), database, true) ||
        (blocksDrawingOnUnusableLayer() && unusable(database, layers->GetActiveLayer(database)));
    if (static_cast<std::int32_t>(blocked) == drawingBlocked) return;
    drawingBlocked = blocked;
    const InterfacePtr<IDrawingBlocked> session(GetExecutionContextSession(), IDrawingBlocked::kDefaultIID);
    if (session) session->Set(blocked ? kTrue : kFalse);
}

// Besides locks, only the set of user layers decides; the switches and looks
// of a layer do not, and counting every layer again after each eye click
// would make the click as slow as the document is big. (Hiding the active
// layer matters only by the session's choice, checked where it is heard.)
bool mayChangeDrawingBlocked(ClassID made) {
    return made != kShowLayerCmdBoss && made != kShowGuidesCmdBoss && made != kLockGuidesCmdBoss &&
           made != kPrintLayerCmdBoss && made != kSetLayerNameCmdBoss && made != kSetLayerColorCmdBoss &&
           made != kMoveLayerCmdBoss && made != kMoveItemsToLayerCmdBoss;
}

// Only these change which layers there are or where they stand.
bool mayChangeLayerOrder(ClassID command) {
    return command == kNewLayerCmdBoss || command == kDuplicateLayerCmdBoss ||
           command == kDeleteLayerCmdBoss || command == kMoveLayerCmdBoss || command == kMergeLayersCmdBoss;
}

// Whether the command left its layer where nothing on it may stay selected.
bool letsGoOfItems(ClassID command, const IDocumentLayer& layer) {
    if (command == kShowLayerCmdBoss) return layer.IsVisible() == kFalse;
    if (command == kLockLayerCmdBoss) return layer.IsLocked() != kFalse;
    if (command == kShowGuidesCmdBoss) return layer.IsGuideVisible() == kFalse;
    if (command == kLockGuidesCmdBoss) return layer.IsGuideLocked() != kFalse;
    return false;
}

bool aboutGuides(ClassID command) { return command == kShowGuidesCmdBoss || command == kLockGuidesCmdBoss; }

// A delete told before it is done has taken nothing away yet.
bool pending(ICommand& command) {
    const InterfacePtr<ICommandState> state(&command, kCommandStateIID);
    return state && state->IsPending() != kFalse;
}

// After a delete the layer that took the deleted one's place in the list
// becomes active; past the top, or with two layers or fewer, the bottom one.
// The host's own layers take no drawing, so they are never chosen.
UID layerAfterDelete(IDataBase* database, std::int32_t formerIndex) {
    const std::vector<UID> order = layerOrderOf(database);
    const auto userLayer = [&](UID uid) {
        const auto record = documentLayer(database, uid);
        return record && record->IsUserLayer() ? uid : kInvalidUID;
    };
    UID chosen = kInvalidUID;
    if (order.size() > 2) {
        const bool inside = formerIndex >= 0 && static_cast<std::size_t>(formerIndex) < order.size();
        chosen = userLayer(order[inside ? static_cast<std::size_t>(formerIndex) : 0]);
    }
    if (chosen == kInvalidUID && !order.empty()) chosen = userLayer(order.front());
    return chosen;
}

bool namesLayoutPreferences(ICommand* command) {
    const InterfacePtr<IPreferenceCmdData> data(command, IPreferenceCmdData::kDefaultIID);
    return data && data->GetPreference() == ILayoutPreferences::kDefaultIID;
}

}  // namespace

class CLayoutLayerListObserver final : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;
    ~CLayoutLayerListObserver() { AutoDetach(); }

    // The view's own subject tells what its selection and its document's
    // layers do; the workspace's, what the session's preferences do.
    void AutoAttach() override {
        if (attached_) return;
        const InterfacePtr<ISubject> subject(Boss(), kSubjectIID);
        if (subject) subject->AttachObserver(this, kActiveSelectionIID);
        workspace_.reset(static_cast<ISubject*>(QuerySessionPreferences(kSubjectIID)));
        if (workspace_) workspace_->AttachObserver(this, kWorkspacePreferencesProtocol);
        const InterfacePtr<ISessionContext> context(GetExecutionContextSession(), kSessionContextIID);
        context_.reset(context ? context->QueryContextSubject() : nullptr);
        if (context_) context_->AttachObserver(this, kSessionContextIID);
        attached_ = static_cast<bool>(subject);
    }
    void AutoDetach() override {
        if (workspace_) workspace_->DetachObserver(this, kWorkspacePreferencesProtocol);
        workspace_.reset();
        if (context_) context_->DetachObserver(this, kSessionContextIID);
        context_.reset();
        if (!attached_) return;
        const InterfacePtr<ISubject> subject(Boss(), kSubjectIID);
        if (subject) subject->DetachObserver(this, kActiveSelectionIID);
        attached_ = false;
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        // Layers may have been locked while another view was in front: only
        // the front view tells the session, so this one tells when it is back.
        if (protocol == kSessionContextIID) {
            if (change == kFrontViewChangedMessage) recomputeDrawingBlocked(Boss());
            return;
        }
        if (protocol == kWorkspacePreferencesProtocol) {
            if (change == MessageID(kSetPreferenceCmdBoss.Get()) &&
                namesLayoutPreferences(static_cast<ICommand*>(changedBy)))
                recomputeDrawingBlocked(Boss());
            return;
        }
        if (protocol != kActiveSelectionIID) return;
        IDataBase* front = frontDocument();
        // What a delete needs to know is gone by the time it is heard: where
        // the layers stood and which was active are kept from before.
        // A restore (undo, redo) is told as a change of the selection.
        if (front != database_ || change == kSelectionChangedMessage) remember(front);
        if (change != kSelectionAttributeChangedMessage || !changedBy) return;
        const auto& attribute = *static_cast<const SelectionAttributeChange*>(changedBy);
        auto* command = static_cast<ICommand*>(attribute.changedBy);
        if (attribute.suite == kActiveLayerIID) {
            active_ = activeLayerOf(database_);
            if (blocksDrawingOnUnusableLayer()) recomputeDrawingBlocked(Boss());
        }
        if (attribute.suite != kLayerListIID) return;
        const InterfacePtr<IBoss> boss(command, kBossIID);
        // Any change the view cannot read may lock, unlock, add or take away
        // the last layer left to draw on.
        if (!boss || mayChangeDrawingBlocked(boss->GetClass())) recomputeDrawingBlocked(Boss());
        if (!boss || command->GetTarget() != database_) return;
        react(boss->GetClass(), *command);
        if (mayChangeLayerOrder(boss->GetClass())) remember(database_);
    }

private:
    void react(ClassID made, ICommand& command) {
        // The host's commands may switch several layers at once: each one counts.
        for (std::int32_t i = 0; i < command.GetItemCount(); ++i) {
            const UID layer = command.GetItem(i);
            const auto record = documentLayer(database_, layer);
            if (!record) continue;
            if (letsGoOfItems(made, *record.get())) deselectOnLayer(layer, aboutGuides(made));
            if (made == kShowLayerCmdBoss || made == kShowGuidesCmdBoss || made == kSetLayerColorCmdBoss)
                stratafold::redrawLayer(Boss(), database_, layer, made == kShowGuidesCmdBoss);
            if (made == kShowLayerCmdBoss && layer == active_ && blocksDrawingOnUnusableLayer())
                recomputeDrawingBlocked(Boss());
        }
        if (made == kShowLayerCmdBoss || made == kShowGuidesCmdBoss) stratafold::refreshView(Boss());
        if (made == kMoveLayerCmdBoss || made == kMergeLayersCmdBoss) stratafold::invalidateView(Boss());
        if (made == kDeleteLayerCmdBoss && command.GetItemCount() > 0 && !pending(command)) {
            chooseActiveLayer(command.GetItem(0));
            stratafold::invalidateView(Boss());
            stratafold::refreshView(Boss());
        }
    }

    void deselectOnLayer(UID layer, bool guides) {
        const InterfacePtr<ISelectionUtils> selection(
            static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
        const InterfacePtr<ILayerSuite> suite(
            selection ? static_cast<ILayerSuite*>(selection->QuerySuite(kLayerSuiteIID)) : nullptr);
        if (!suite) return;
        // A selection of guides lets go of the layer's guides whatever changed.
        const InterfacePtr<IBoolData> onGuides(suite.get(), kGuideSelectionIID);
        const bool flag = guides || (onGuides && onGuides->Get() != kFalse);
        suite->DeselectOnLayer(layer, Boss(), flag ? kTrue : kFalse);
    }

    void remember(IDataBase* database) {
        database_ = database;
        order_ = layerOrderOf(database);
        active_ = activeLayerOf(database);
    }

    // Only when the deleted layer was the one drawn on, or none is left active.
    void chooseActiveLayer(UID deleted) {
        const UID now = activeLayerOf(database_);
        if (deleted != active_ && now != kInvalidUID) return;
        const auto at = std::find(order_.begin(), order_.end(), deleted);
        const auto formerIndex = at == order_.end() ? -1 : static_cast<std::int32_t>(at - order_.begin());
        const UID chosen = layerAfterDelete(database_, formerIndex);
        if (chosen != kInvalidUID && chosen != now)
            stratafold::runLayerCommand(database_, ::kSetActiveLayerCmdBoss.Get(), chosen, std::nullopt);
        active_ = activeLayerOf(database_);
    }

    bool attached_ = false;
    InterfacePtr<ISubject> workspace_;
    InterfacePtr<ISubject> context_;
    IDataBase* database_ = nullptr;
    std::vector<UID> order_;  // bottom first
    UID active_ = kInvalidUID;
};

REGISTER_IMPLEMENTATION(CLayoutLayerListObserver, 0x4835, false);
