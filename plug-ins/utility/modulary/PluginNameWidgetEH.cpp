// Clicks on a row of the plug-in list: a click selects the row, a double
// click also opens the row's information dialog and leaves it open beside
// the list.
#include "PluginInfoDialog.h"
#include "PluginRowWidgets.h"
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

namespace modulary {
namespace {

class PluginNameWidgetEH final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 HandleEvent(const WidgetEvent& event) override {
        switch (event.kind) {
        case WidgetEventKind::ButtonDown:
            selectRow();
            return kTrue;
        case WidgetEventKind::DoubleClick:
            selectRow();
            if (const auto data = RowPluginData(Boss()); data) OpenPluginInfo(data.get());
            return kTrue;
        case WidgetEventKind::ButtonUp:
            return kTrue;
        default:
            return kFalse;  // keys go to the list box
        }
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}

private:
    void selectRow() {
        const InterfacePtr<IWidgetParent> place(Boss(), IWidgetParent::kDefaultIID);
        ITSUnknown* listBox = place ? place->GetParent() : nullptr;
        const InterfacePtr<IListBoxController> selection(listBox, IListBoxController::kDefaultIID);
        const InterfacePtr<IPanelControlData> rows(listBox, IPanelControlData::kDefaultIID);
        const std::int32_t row = rows ? rows->GetIndex(Boss()) : -1;
        if (selection && row >= 0 && !selection->IsSelected(row)) selection->Select(row);
    }
};

}  // namespace
}  // namespace modulary

using modulary::PluginNameWidgetEH;
REGISTER_IMPLEMENTATION(PluginNameWidgetEH, 0xB112, false);
