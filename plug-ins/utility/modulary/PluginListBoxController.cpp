// The plug-in list's controller: the host's list box selection over rows of
// the row view's height, and the name of each row for the list's
// type-to-find search.
#include "PluginListBoxController.h"

#include "PluginRowWidgets.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IListControlData.h"
#include "trellis/IPanelControlData.h"

#include <cmath>

namespace modulary {

double PluginListBoxController::GetRowHeight() const { return kPluginRowHeight; }

std::int32_t PluginListBoxController::RowAt(double y) const {
    const InterfacePtr<IListControlData> list(Boss(), IListControlData::kDefaultIID);
    if (!list || !(y >= 0)) return -1;
    const double row = std::floor(y / kPluginRowHeight) + GetScrollRow();
    return row < list->Length() ? static_cast<std::int32_t>(row) : -1;
}

TSString PluginListBoxController::GetRowName(std::int32_t row) const {
    const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
    const auto data =
        RowPluginData(rows && row >= 0 && row < rows->Length() ? rows->GetWidget(row) : nullptr);
    return data ? data->GetName() : TSString();
}

}  // namespace modulary

using modulary::PluginListBoxController;
REGISTER_IMPLEMENTATION(PluginListBoxController, 0xB118, false);
