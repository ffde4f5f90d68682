// The active layer follows the selection: selecting items that lie on other
// layers than the active one makes the first of their layers active. Started
// and stopped with the host by LayerStartupShutdown.
#include "ILayerSuite.h"
#include "LayerCommandRunner.h"
#include "LayerSelection.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ICommand.h"
#include "lintel/ILayers.h"
#include "lintel/ISelection.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <vector>

using namespace stratafold;

namespace {

InterfacePtr<ISelectionUtils> selectionUtils() {
    return InterfacePtr<ISelectionUtils>(static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
}

}  // namespace

class LayerSelectionObserver final : public CTSUnknown<IObserver> {
public:
    using CTSUnknown::CTSUnknown;
    ~LayerSelectionObserver() { AutoDetach(); }

    void AutoAttach() override {
        if (subject_) return;
        const auto utils = selectionUtils();
        subject_.reset(utils ? utils->QuerySelectionSubject() : nullptr);
        if (subject_) subject_->AttachObserver(this, kActiveSelectionIID);
        selected_ = selectedItemsOf(frontDocument());
    }
    void AutoDetach() override {
        if (subject_) subject_->DetachObserver(this, kActiveSelectionIID);
        subject_.reset();
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        if (protocol != kActiveSelectionIID || busy_) return;
        IDataBase* database = frontDocument();
        std::vector<UID> selected = selectedItemsOf(database);
        // Undo and redo tell a changed selection too; what they take away or
        // bring back is no choice of the user's, so only newly chosen items count.
        bool chosen = false;
        if (change == kSelectionChangedMessage) {
            chosen = std::any_of(selected.begin(), selected.end(), [&](UID item) {
                return std::find(selected_.begin(), selected_.end(), item) == selected_.end();
            });
        } else if (change == kSelectionAttributeChangedMessage && changedBy) {
            chosen = static_cast<const SelectionAttributeChange*>(changedBy)->Changed(kLayerSuiteIID);
        }
        selected_ = std::move(selected);
        if (chosen) followSelection(database);
    }

private:
    void followSelection(IDataBase* database) {
        const auto utils = selectionUtils();
        const InterfacePtr<ILayerSuite> suite(
            utils ? static_cast<ILayerSuite*>(utils->QuerySuite(kLayerSuiteIID)) : nullptr);
        const InterfacePtr<ILayerUtils> layers(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
        if (!suite || !layers || !database) return;
        LayerUIDList collected;
        suite->CollectLayers(collected);
        const UID active = layers->GetActiveLayer(database);
        if (collected.empty() || std::find(collected.begin(), collected.end(), active) != collected.end()) return;
        busy_ = true;
        runLayerCommand(database, ::kSetActiveLayerCmdBoss.Get(), collected.front(), std::nullopt);
        busy_ = false;
    }

    InterfacePtr<ISubject> subject_;
    std::vector<UID> selected_;
    bool busy_ = false;
};

REGISTER_IMPLEMENTATION(LayerSelectionObserver, 0x4837, false);

// Starts the session's layer selection observer with the host and stops it at exit.
class LayerStartupShutdown final : public CTSUnknown<IStartupShutdownService> {
public:
    using CTSUnknown::CTSUnknown;
    void Startup() override {
        if (const auto observer = sessionObserver(); observer) observer->AutoAttach();
    }
    void Shutdown() override {
        if (const auto observer = sessionObserver(); observer) observer->AutoDetach();
    }

private:
    static InterfacePtr<IObserver> sessionObserver() {
        return InterfacePtr<IObserver>(GetExecutionContextSession(), kLayerSelectionObserverIID);
    }
};

REGISTER_IMPLEMENTATION(LayerStartupShutdown, 0x4836, false);
