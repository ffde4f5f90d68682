// A layout view's watch on its document's layers: what lies on a layer that
// is hidden or locked can no longer be worked on, so it leaves the view's
// selection; and when no layer is left to draw on, the session hears that
// drawing is blocked.
#include "ILayerSuite.h"
#include "ids.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ICommand.h"
#include "lintel/IDrawingBlocked.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/ISubject.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

#include <array>

namespace {

// One value for the whole process, whichever view found it: -1 until first
// found, so the first finding is always told.
std::int32_t drawingBlocked = -1;

InterfacePtr<IDocumentLayer> documentLayer(IDataBase* database, UID layer) {
    return InterfacePtr<IDocumentLayer>(
        database ? static_cast<IDocumentLayer*>(database->Instantiate(layer, kDocumentLayerIID)) : nullptr);
}

// Whether the command left its layer where nothing on it may stay selected.
bool letsGoOfItems(ClassID command, const IDocumentLayer& layer) {
    if (command == kShowLayerCmdBoss) return layer.IsVisible() == kFalse;
    if (command == kLockLayerCmdBoss) return layer.IsLocked() != kFalse;
    return false;
}

// The user layers, or the locked ones among them.
std::int32_t countLayers(const ILayerUtils& utils, IDataBase* database, bool lockedOnly) {
    using stratafold::LayerCriterion;
    std::array<std::int32_t, kLayerCriteria> criteria;
    criteria.fill(kLayerAnyValue);
    const auto ask = [&](LayerCriterion criterion) { criteria[static_cast<std::size_t>(criterion) - 1] = kTrue; };
    ask(LayerCriterion::UserLayer);
    if (lockedOnly) ask(LayerCriterion::Locked);
    return utils.CountLayers(database, criteria.data());
}

// Drawing is blocked when every user layer is locked. The host's preference
// that blocks it on a locked or hidden active layer too is not kept by this
// host, so counts as off.
void recomputeDrawingBlocked(ITSUnknown* view) {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    const InterfacePtr<ITSUnknown> front(layout ? layout->QueryFrontView() : nullptr);
    const InterfacePtr<ITSUnknown> root(layout ? layout->QueryFrontDocument() : nullptr);
    IDataBase* database = root ? GetDataBase(root.get()) : nullptr;
    const InterfacePtr<ILayerUtils> layers(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    const InterfacePtr<ITSUnknown> self(view, kBossIID);
    if (!front || front.get() != self.get() || !database || !layers) return;
    const std::int32_t blocked = countLayers(*layers.get(), database, false) == countLayers(*layers.get(), database, true);
    if (blocked == drawingBlocked) return;
    drawingBlocked = blocked;
    const InterfacePtr<IDrawingBlocked> session(GetExecutionContextSession(), IDrawingBlocked::kDefaultIID);
    if (session) session->Set(blocked ? kTrue : kFalse);
}

// Without the active-layer preference only locks and the set of user layers
// decide; the switches and looks of a layer do not, and counting every layer
// again after each eye click would make the click as slow as the document is big.
bool mayChangeDrawingBlocked(ICommand* command) {
    const InterfacePtr<IBoss> boss(command, kBossIID);
    if (!boss) return true;
    const ClassID made = boss->GetClass();
    return made != kShowLayerCmdBoss && made != kShowGuidesCmdBoss && made != kLockGuidesCmdBoss &&
           made != kPrintLayerCmdBoss && made != kSetLayerNameCmdBoss && made != kSetLayerColorCmdBoss &&
           made != kMoveLayerCmdBoss && made != kMoveItemsToLayerCmdBoss;
}

}  // namespace

class CLayoutLayerListObserver final : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;
    ~CLayoutLayerListObserver() { AutoDetach(); }

    // The view's own subject tells what its selection and its document's layers do.
    void AutoAttach() override {
        if (attached_) return;
        const InterfacePtr<ISubject> subject(Boss(), kSubjectIID);
        if (subject) subject->AttachObserver(this, kActiveSelectionIID);
        attached_ = static_cast<bool>(subject);
    }
    void AutoDetach() override {
        if (!attached_) return;
        const InterfacePtr<ISubject> subject(Boss(), kSubjectIID);
        if (subject) subject->DetachObserver(this, kActiveSelectionIID);
        attached_ = false;
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        if (protocol != kActiveSelectionIID || change != kSelectionAttributeChangedMessage || !changedBy) return;
        const auto& attribute = *static_cast<const SelectionAttributeChange*>(changedBy);
        auto* command = static_cast<ICommand*>(attribute.changedBy);
        if (attribute.suite != kLayerListIID) return;
        // Any change of the layer list may lock, unlock, add or take away the
        // last layer left to draw on.
        if (mayChangeDrawingBlocked(command)) recomputeDrawingBlocked(Boss());
        if (!command) return;
        const InterfacePtr<IBoss> boss(command, kBossIID);
        const InterfacePtr<ISelectionUtils> selection(
            static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
        IDataBase* database = command->GetTarget();
        // The host's commands may switch several layers at once: each one counts.
        for (std::int32_t i = 0; boss && selection && i < command->GetItemCount(); ++i) {
            const UID layer = command->GetItem(i);
            const auto record = documentLayer(database, layer);
            if (!record || !letsGoOfItems(boss->GetClass(), *record.get())) continue;
            const InterfacePtr<ILayerSuite> suite(static_cast<ILayerSuite*>(selection->QuerySuite(kLayerSuiteIID)));
            if (suite) suite->DeselectOnLayer(layer, Boss(), kFalse);
        }
    }

private:
    bool attached_ = false;
};

REGISTER_IMPLEMENTATION(CLayoutLayerListObserver, 0x4835, false);
