/*
 * Answers what a widget needs to know while it draws in a state row, by climbing parent links:
 * first up to the row, then from the row to the list box controller above it. A lookup that finds
 * nothing ends in null, false, -1 or 0, so a cell outside a row or list still gets a usable
 * answer. The front view and document tests ask the layout utilities anew at each call and keep
 * nothing.
 */
#include "StateRowParts.h"

#include "FormFieldUIUtils.h"
#include "StateRowIDs.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFields.h"
#include "lintel/InterfaceColors.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

namespace knobwell {

namespace {
ITSUnknown* parentOf(ITSUnknown* widget) {
    const InterfacePtr<IWidgetParent> parent(widget, IWidgetParent::kDefaultIID);
    return parent ? parent->GetParent() : nullptr;
}
}  // namespace

ITSUnknown* StateRowOf(ITSUnknown* widget) {
    // The climb starts at the widget itself, so a row passed in is its own answer.
    for (ITSUnknown* at = widget; at; at = parentOf(at))
        if (const InterfacePtr<IControlView> view(at, IControlView::kDefaultIID);
            view && view->GetWidgetID() == kStateRowWidget)
            return at;
    return nullptr;
}

bool StateRowHighlighted(ITSUnknown* row) {
    // The row's place among its parent's children is its row of the list,
    // whether the list holds the rows itself or in a panel of its own.
    ITSUnknown* holder = parentOf(row);
    const InterfacePtr<IPanelControlData> rows(holder, IPanelControlData::kDefaultIID);
    if (!rows) return false;
    for (ITSUnknown* at = holder; at; at = parentOf(at))
        if (const InterfacePtr<IListBoxController> list(at, IListBoxController::kDefaultIID); list) {
            const std::int32_t index = rows->GetIndex(row);
            // An index below 0 means the holder does not list the row; it counts as not selected
            // and is not passed on to the list.
            return index >= 0 && list->IsSelected(index);
        }
    return false;
}

std::int32_t StateOfRow(ITSUnknown* widget) {
    const InterfacePtr<IStateData> data(StateRowOf(widget), IStateData::kDefaultIID);
    // -1 cannot be mistaken for a state, since QueryRowPreview takes 0 and up as states.
    return data ? data->GetState() : -1;
}

double RowCellWidth(ITSUnknown* row, std::int32_t cell) {
    const InterfacePtr<IPanelControlData> cells(row, IPanelControlData::kDefaultIID);
    const InterfacePtr<IControlView> view(cells ? cells->FindWidget(cell) : nullptr, IControlView::kDefaultIID);
    return view ? WidthOf(view->GetFrame()) : 0;
}

void SetInterfaceColour(IGraphicsPort* port, int number, double factor) {
    const InterfaceColor colour = InterfaceColorNumbered(number);
    // Components run from 0 to 255 and the port takes 0 to 1: 204 with factor 0.9 becomes 0.8 *
    // 0.9 = 0.72.
    port->setrgbcolor(colour.red / 255.0 * factor, colour.green / 255.0 * factor, colour.blue / 255.0 * factor);
}

bool HaveFrontDocument() {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    return layout && InterfacePtr<ITSUnknown>(layout->QueryFrontDocument());
}

bool HaveFrontViewAndDocument() {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    return layout && InterfacePtr<ITSUnknown>(layout->QueryFrontView()) &&
           InterfacePtr<ITSUnknown>(layout->QueryFrontDocument());
}

}  // namespace knobwell
