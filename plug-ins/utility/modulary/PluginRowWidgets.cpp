/*
 * Makes plug-in rows and finds the way between a row, its data and its enable icon. The icon is a
 * child widget of the row, so one helper looks down through the children and the other up through
 * the parent. ShowRowState takes the id and name from the row's own data, so a row has to be
 * filled before its state can be shown.
 */
#include "PluginRowWidgets.h"

#include "lintel/ISubject.h"
#include "lintel/ViewResources.h"
#include "modulary/ConfigDialogIDs.h"
#include "modulary/ModularyIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

namespace modulary {

ITSUnknown* CreatePluginRow() {
    return CreateViewFromResource(kModularyPlugin, kPluginRowView, IControlView::kDefaultIID);
}

InterfacePtr<IPluginViewData> RowPluginData(ITSUnknown* row) {
    return InterfacePtr<IPluginViewData>(row, kPluginViewDataIID);
}

ITSUnknown* EnableIconOf(ITSUnknown* row) {
    const InterfacePtr<IPanelControlData> children(row, IPanelControlData::kDefaultIID);
    return children ? children->FindWidget(kEnableIconWidget, 1) : nullptr;
}

ITSUnknown* RowOfEnableIcon(ITSUnknown* icon) {
    const InterfacePtr<IWidgetParent> place(icon, IWidgetParent::kDefaultIID);
    return place ? place->GetParent() : nullptr;
}

void SetEnableIconQuietly(ITSUnknown* icon, bool on) {
    const InterfacePtr<ITriStateControlData> state(icon, ITriStateControlData::kDefaultIID);
    if (state)
        state->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected, kTrue,
                        kFalse);
}

void ShowRowState(ITSUnknown* row, IPluginConfig* set) {
    const auto data = RowPluginData(row);
    if (!data) return;
    const PluginID id = data->GetPluginID();
    // A null set or a row without a plug-in counts as disabled.
    const bool enabled = set && id != kInvalidPlugin && set->IsEnabled(id, data->GetName());
    data->SetFlag(IPluginViewData::kEnabled, enabled ? kTrue : kFalse);
    // The flag keeps the set's own answer while the icon is also on for a required plug-in, so the
    // two can differ. The required flag is the one stored when the row was last filled.
    SetEnableIconQuietly(EnableIconOf(row), enabled || data->GetFlag(IPluginViewData::kRequired));
}

void AttachRowObservers(ITSUnknown* row) {
    if (const InterfacePtr<IObserver> observer(EnableIconOf(row), IObserver::kDefaultIID); observer)
        observer->AutoAttach();
}

void DetachRowObservers(ITSUnknown* row) {
    if (const InterfacePtr<IObserver> observer(EnableIconOf(row), IObserver::kDefaultIID); observer)
        observer->AutoDetach();
}

}  // namespace modulary
