#include "AddActionOfKind.h"

#include "FormFieldUIUtils.h"
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/IWidgetParent.h"

namespace knobwell {
namespace {

constexpr TSIID kWidgetNumberIID{0x1002};
constexpr TSIID kWidgetTargetIID{0x1004};
constexpr WidgetID kActionsTreeWidget = 0x15905;
constexpr WidgetID kDataPanelHolderWidget = 0x1591B;

InterfacePtr<IUIDData> targetOf(ITSUnknown* widget) {
    return InterfacePtr<IUIDData>(widget, kWidgetTargetIID);
}

// The panel's data panel that shows actions of the kind; none when the panel
// holds none for it.
InterfacePtr<IUIDData> FindActionDataPanel(IPanelControlData* panel, ClassID kind) {
    const InterfacePtr<IPanelControlData> holder(panel->FindWidget(kDataPanelHolderWidget),
                                                 IPanelControlData::kDefaultIID);
    if (!holder) return {};
    for (std::int32_t index = 0; index < holder->Length(); ++index) {
        ITSUnknown* child = holder->GetWidget(index);
        const InterfacePtr<IIntData> number(child, kWidgetNumberIID);
        if (number && static_cast<std::uint32_t>(number->Get()) == kind.Get()) return targetOf(child);
    }
    return {};
}

void showAction(IUIDData* target, UID action) {
    if (target) target->Set(UIDRef{nullptr, action});
}

}  // namespace

InterfacePtr<ITSUnknown> FindActionService(ClassID kind) {
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    if (!registry) return {};
    for (std::int32_t index = 0; index < registry->GetServiceProviderCount(kBehaviorKindService); ++index) {
        InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kBehaviorKindService, index));
        const InterfacePtr<IBehaviorData> data(provider, kBehaviorDataIID);
        if (data && data->GetKind() == kind) return provider;
    }
    return {};
}

// Everything that can fail is looked up before the action is made, so a
// failure leaves neither an action of no kind nor a kind the panel does not show.
void AddActionOfKind(ITSUnknown* fromWidget, ClassID kind) {
    if (!ActionsMayBeEdited() || !fromWidget) return;
    const InterfacePtr<IWidgetParent> parent(fromWidget, IWidgetParent::kDefaultIID);
    const InterfacePtr<ITSUnknown> panel(parent ? parent->QueryParentFor(IPanelDetailController::kDefaultIID)
                                                : nullptr);
    const InterfacePtr<IPanelControlData> panelData(panel, IPanelControlData::kDefaultIID);
    if (!panelData) return;
    const std::int32_t event = GetSelectedEventNumber(fromWidget);
    if (event < 0) return;
    const auto tree = targetOf(panelData->FindWidget(kActionsTreeWidget));
    const auto dataPanel = FindActionDataPanel(panelData.get(), kind);
    const auto service = FindActionService(kind);
    const auto behaviors = QueryBehaviorSuite();
    if (!service || !behaviors) return;
    // The list rebuilds as the action is added and then selects the action its
    // target names, else its last row: the new action, whatever it showed before.
    if (dataPanel) dataPanel->Set(UIDRef{});
    if (tree) tree->Set(UIDRef{});
    UID action = kInvalidUID;
    if (behaviors->AddBehaviorOfKind(event, service.get(), &action) != kSuccess || action == kInvalidUID)
        return;
    const InterfacePtr<IIntData> chosenKind(panel, kWidgetNumberIID);
    if (chosenKind) chosenKind->Set(static_cast<std::int32_t>(kind.Get()));
    showAction(dataPanel.get(), action);
    showAction(tree.get(), action);
}

}  // namespace knobwell
