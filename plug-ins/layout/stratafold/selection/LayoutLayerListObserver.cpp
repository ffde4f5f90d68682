// A layout view's watch on its document's layers: what lies on a layer that
// is hidden or locked can no longer be worked on, so it leaves the view's
// selection.
#include "ILayerSuite.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ICommand.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

namespace {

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
        if (attribute.suite != kLayerListIID || !command) return;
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
