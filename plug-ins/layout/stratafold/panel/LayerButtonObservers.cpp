// The New Layer and Delete Layer buttons under the list. A click on New Layer
// makes a layer at the top at once, without a dialog; Delete Layer deletes
// the target layers, asking first unless Alt is held. Each button is enabled
// while it can act, re-tested when the list tells that its rows or their
// selection changed and when a drop begins or ends its delivery.
#include "DeleteLayers.h"
#include "LayerCommandRunner.h"
#include "LayerDocument.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

namespace {

using namespace stratafold;

class LayerButtonObserver : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override {
        AttachToWidget(kInvalidWidgetID, kButtonProtocol);
        for (const auto& list : lists())
            if (list) list->AttachObserver(this, kListProtocol);
        ObserveDragDropManagerBusy(this, true);
        retest();
    }
    void AutoDetach() override {
        DetachFromWidget(kInvalidWidgetID, kButtonProtocol);
        for (const auto& list : lists())
            if (list) list->DetachObserver(this, kListProtocol);
        ObserveDragDropManagerBusy(this, false);
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol == kListProtocol || protocol == IDragDropManagerState::kDefaultIID) return retest();
        if (protocol != kButtonProtocol || change != kTurnedOnMessage) return;
        const LayerDocument document = readLayerDocument(frontLayoutDocument());
        if (document.database) pressed(document);
        retest();
    }

protected:
    virtual bool enabled(const LayerDocument& document) const = 0;
    virtual void pressed(const LayerDocument& document) = 0;

private:
    // Both lists: the one shown tells, whichever row size the panel has.
    std::vector<InterfacePtr<ISubject>> lists() const {
        const InterfacePtr<IWidgetUtils> widgets(
            static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
        std::vector<InterfacePtr<ISubject>> subjects;
        for (const WidgetID list : {kListWidget, kSmallRowsListWidget})
            subjects.emplace_back(widgets ? static_cast<ISubject*>(
                                                widgets->QueryRelatedWidget(Boss(), list, ISubject::kDefaultIID))
                                          : nullptr);
        return subjects;
    }

    void retest() {
        const InterfacePtr<IControlView> button(Boss(), IControlView::kDefaultIID);
        if (!button) return;
        if (enabled(readLayerDocument(frontLayoutDocument(), false)))
            button->Enable(kTrue);
        else
            button->Disable();
    }
};

class NewLayerButtonObserver final : public LayerButtonObserver {
public:
    using LayerButtonObserver::LayerButtonObserver;

private:
    bool enabled(const LayerDocument& document) const override { return document.database != nullptr; }
    void pressed(const LayerDocument& document) override { runNewLayer(document, 0, kInvalidUID); }
};

class DeleteLayerButtonObserver final : public LayerButtonObserver {
public:
    using LayerButtonObserver::LayerButtonObserver;

private:
    bool enabled(const LayerDocument& document) const override {
        return canDeleteTargetLayers(document, targetLayers(document.active));
    }
    void pressed(const LayerDocument& document) override {
        const auto targets = targetLayers(document.active);
        if (canDeleteLayers(document, targets)) deleteLayers(document, targets, !IsOptionAltKeyPressed());
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(NewLayerButtonObserver, 0x4811, false);
REGISTER_IMPLEMENTATION(DeleteLayerButtonObserver, 0x4812, false);
