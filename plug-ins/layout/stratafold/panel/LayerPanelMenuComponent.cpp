// The Layers panel's menus: the state of each entry and what it does. The
// entries that work on a document's layers keep the host's state until the
// document model has layers; Paste Remembers Layers and Small Palette Rows
// answer whether a document is open or not.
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

    void UpdateActionStates(IActiveContext*, IActionStateList* list, const TSPoint&, IControlView*) override {
        const auto panel = shownLayersPanel();
        if (!panel || !list) return;
        MenuFacts facts;
        facts.smallRows = smallRowsShown(panel.get());
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            const auto action = static_cast<LayerAction>(list->GetNthAction(n));
            if (action != LayerAction::PasteRemembersLayers && action != LayerAction::SmallPaletteRows)
                continue;
            const ActionState state = actionState(action, facts);
            list->SetNthActionState(
                n, static_cast<std::int16_t>((state.enabled ? kActionEnabled : kActionDisabled) |
                                             (state.checked ? kActionChecked : 0)));
        }
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (static_cast<LayerAction>(action) != LayerAction::SmallPaletteRows) return;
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
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelMenuComponent, 0x4807, false);
