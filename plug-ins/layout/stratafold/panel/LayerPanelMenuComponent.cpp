// The Layers panel's menus: the state of each entry and what it does. The
// entries that work on a document's layers keep the host's state until the
// panel lists the layers; Paste Remembers Layers and Small Palette Rows
// answer whether a document is open or not. Show All, Unlock All and Delete
// Unused Layers already change the context document's layers.
#include "LayerCommandRunner.h"
#include "LayerDeletion.h"
#include "LayerMenuState.h"
#include "ids.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IActionComponent.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetUtilities.h"

namespace {

using namespace stratafold;

InterfacePtr<IPanelControlData> shownLayersPanel() {
    const InterfacePtr<IPanelUtils> panels(
        static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
    if (!panels) return {};
    return InterfacePtr<IPanelControlData>(static_cast<IPanelControlData*>(
        panels->QueryPanelByWidgetID(kPanelWidget, IPanelControlData::kDefaultIID)));
}

InterfacePtr<IControlView> listOf(IPanelControlData* panel, WidgetID id) {
    return InterfacePtr<IControlView>(panel->FindWidget(id), IControlView::kDefaultIID);
}

bool smallRowsShown(IPanelControlData* panel) {
    const auto small = listOf(panel, kSmallRowsListWidget);
    return small && small->IsVisible();
}

class LayerPanelMenuComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void UpdateActionStates(IActiveContext* context, IActionStateList* list, const TSPoint&, IControlView*) override {
        const auto panel = shownLayersPanel();
        if (!panel || !list) return;
        MenuFacts facts;
        facts.smallRows = smallRowsShown(panel.get());
        const LayerDocument document = readLayerDocument(context ? context->GetContextDocument() : nullptr);
        if ((facts.hasDocument = document.database != nullptr)) {
            facts.targets = 1;
            facts.userLayers = document.userLayers();
            facts.hidden = document.hidden;
            facts.locked = document.locked;
        }
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            const auto action = static_cast<LayerAction>(list->GetNthAction(n));
            if (!decidedHere(action, facts.hasDocument)) continue;
            const ActionState state = actionState(action, facts);
            if (!state.touched) continue;
            list->SetNthActionState(
                n, static_cast<std::int16_t>((state.enabled ? kActionEnabled : kActionDisabled) |
                                             (state.checked ? kActionChecked : 0)));
            if (!state.textKey.empty()) list->SetNthActionName(n, TSString::FromUTF8(state.textKey.c_str()));
        }
    }

    void PerformAction(IActiveContext* context, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (static_cast<LayerAction>(action) != LayerAction::SmallPaletteRows)
            return changeLayers(context, static_cast<LayerAction>(action));
        const auto panel = shownLayersPanel();
        if (!panel) return;
        // One list of each row size; the other one hides.
        const bool small = !smallRowsShown(panel.get());
        const auto shown = listOf(panel.get(), small ? kSmallRowsListWidget : kListWidget);
        const auto hidden = listOf(panel.get(), small ? kListWidget : kSmallRowsListWidget);
        if (!shown || !hidden) return;
        hidden->Hide();
        shown->Show();
    }

private:
    static bool decidedHere(LayerAction action, bool hasDocument) {
        switch (action) {
        case LayerAction::PasteRemembersLayers:
        case LayerAction::SmallPaletteRows:
            return true;
        case LayerAction::ShowAllLayers:
        case LayerAction::UnlockAllLayers:
        case LayerAction::DeleteUnusedLayers:
            return hasDocument;
        default:
            return false;
        }
    }

    // The entries that work on the context document's layers, for the active
    // layer as the one target until the panel lists rows to select.
    static void changeLayers(IActiveContext* context, LayerAction action) {
        const LayerDocument document = readLayerDocument(context ? context->GetContextDocument() : nullptr);
        if (!document.database) return;
        const int users = document.userLayers(), targets = 1;
        switch (action) {
        case LayerAction::ShowAllLayers:
            runShowHideLock(document, document.active, showKind(document.hidden, users, targets));
            break;
        case LayerAction::UnlockAllLayers:
            runShowHideLock(document, document.active, lockKind(document.locked, users, targets));
            break;
        case LayerAction::DeleteUnusedLayers:
            runDeleteLayers(document, planDeleteUnused(document.facts, document.deletableUserLayers()),
                            "Delete Unused Layers");
            break;
        default:
            break;
        }
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelMenuComponent, 0x4807, false);
