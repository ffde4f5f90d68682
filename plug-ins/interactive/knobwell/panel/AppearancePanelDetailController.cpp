// The Buttons panel's detail levels: one state list each, with no thumbnails
// or with small, medium or large ones.
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IPanelLayoutUtils.h"
#include "trellis/SetsPanelDetailController.h"

#include <cstddef>

namespace {

class AppearancePanelDetailController final : public SetsPanelDetailController {
public:
    using SetsPanelDetailController::SetsPanelDetailController;

    void ShowDetailLevel(std::int32_t requested) override {
        // Only the low byte names a level.
        const std::int32_t level = requested & 0xFF;
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        if (children && level < static_cast<std::int32_t>(knobwell::kStateListWidgets.size())) {
            // The other lists go first, so two are never shown together.
            for (std::size_t i = 0; i < knobwell::kStateListWidgets.size(); ++i)
                if (static_cast<std::int32_t>(i) != level)
                    if (const auto list = viewOf(children.get(), knobwell::kStateListWidgets[i]))
                        list->Hide();
            if (const auto list = viewOf(children.get(), knobwell::kStateListWidgets[level])) list->Show();
        }
        // The panel's size follows the list it now shows.
        const InterfacePtr<IPanelLayoutUtils> layout(
            static_cast<IPanelLayoutUtils*>(UtilsBoss::QueryUtils(IPanelLayoutUtils::kDefaultIID)));
        if (layout) layout->FitPanelToView(Boss());
        const InterfacePtr<IControlView> panel(Boss(), IControlView::kDefaultIID);
        if (panel) panel->Invalidate();
        SetDetailLevel(level);
    }

private:
    static InterfacePtr<IControlView> viewOf(IPanelControlData* children, WidgetID widget) {
        return InterfacePtr<IControlView>(children->FindWidget(widget), IControlView::kDefaultIID);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePanelDetailController, 0x14653, true);
