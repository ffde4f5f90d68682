#include "FormFieldUIUtils.h"

#include "EventListData.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

namespace knobwell {

namespace {
// Panels run on the host's user-interface thread only: a plain counter.
int updateDepth = 0;

constexpr WidgetID kEventListWidget = 0x1465F;

template <class I>
InterfacePtr<I> relatedWidget(IWidgetUtils* widgets, ITSUnknown* from, WidgetID widget) {
    return InterfacePtr<I>(static_cast<I*>(widgets->QueryRelatedWidget(from, widget, I::kDefaultIID)));
}
}  // namespace

void PanelUpdateGuard::Enter() { ++updateDepth; }
void PanelUpdateGuard::Leave() { --updateDepth; }
bool PanelUpdateGuard::Busy() { return updateDepth > 0; }

void EnableWidgetByID(IPanelControlData* panel, bool16 enable, WidgetID widget) {
    if (!panel) return;
    const InterfacePtr<IControlView> view(panel->FindWidget(widget, IPanelControlData::kAllLevels),
                                          IControlView::kDefaultIID);
    if (!view) return;
    if (enable)
        view->Enable(kTrue);
    else
        view->Disable();
}

std::int32_t GetSelectedEventNumber(ITSUnknown* fromWidget) {
    if (!fromWidget) return -1;
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    if (!widgets) return -1;
    const auto controller =
        relatedWidget<IDropDownListController>(widgets.get(), fromWidget, kEventListWidget);
    const InterfacePtr<IListControlDataOf<EventListRow>> rows(static_cast<IListControlDataOf<EventListRow>*>(
        widgets->QueryRelatedWidget(fromWidget, kEventListWidget, IListControlData::kDefaultIID)));
    if (!controller || !rows) return -1;
    const std::int32_t chosen = controller->GetSelected();
    if (chosen < 0 || chosen >= rows->Length()) return -1;
    return static_cast<std::int32_t>(rows->Get(chosen).second);
}

}  // namespace knobwell
