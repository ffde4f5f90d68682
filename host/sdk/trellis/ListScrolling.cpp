/*
 * Works out how far a list box is scrolled and where its scroll bar lies, and turns wheel turns
 * and bar presses into new scroll rows. It stores nothing: each call measures the view, data and
 * controller afresh, and the controller holds the scroll row.
 */
#include "ListScrolling.h"

#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

#include <algorithm>
#include <cmath>

#include <windows.h>

namespace trellis {

double scrolledBy(ITSUnknown* widget) {
    const InterfacePtr<IListBoxController> list(widget, IListBoxController::kDefaultIID);
    return list ? list->GetScrollRow() * list->GetRowHeight() : 0;
}

bool16 scrollByWheel(ITSUnknown* listBox, const WidgetEvent& event) {
    const InterfacePtr<IListBoxController> list(listBox, IListBoxController::kDefaultIID);
    if (!list) return kFalse;
    // A wheel value of -240 is two notches towards the user and adds 6 rows.
    list->SetScrollRow(list->GetScrollRow() - event.wheel / WHEEL_DELTA * kRowsPerWheelNotch);
    return kTrue;
}

namespace {

struct Rows {
    std::int32_t total = 0, shown = 0, scrolled = 0;
};

Rows rowsOf(ITSUnknown* listBox, double height) {
    const InterfacePtr<IListBoxController> list(listBox, IListBoxController::kDefaultIID);
    const InterfacePtr<IListControlData> data(listBox, IListControlData::kDefaultIID);
    // Empty counts make scrollBarOf report no bar, and a row height of 0 never reaches the
    // division.
    if (!list || !data || !(list->GetRowHeight() > 0)) return {};
    return {data->Length(), std::max(1, static_cast<std::int32_t>(std::floor(height / list->GetRowHeight()))),
            list->GetScrollRow()};
}

}  // namespace

ScrollBar scrollBarOf(ITSUnknown* listBox) {
    const InterfacePtr<IControlView> view(listBox, IControlView::kDefaultIID);
    if (!view) return {};
    const double width = view->GetFrame().right - view->GetFrame().left;
    const double height = view->GetFrame().bottom - view->GetFrame().top;
    const Rows rows = rowsOf(listBox, height);
    // Past this test there are more rows than shown, so the divisor for thumbTop is above 0.
    if (rows.total <= rows.shown || width < kScrollBarWidth) return {};
    ScrollBar bar;
    bar.shown = true;
    bar.left = width - kScrollBarWidth;
    bar.height = height;
    // At height 100 with 5 of 50 rows shown, the thumb is 10 long and, scrolled to row 45, starts
    // at 90, so it ends exactly at the bottom. With 5 of 100 it would be 5 and is held at 8.
    bar.thumbHeight = std::min(height, std::max(kShortestThumb, height * rows.shown / rows.total));
    bar.thumbTop = (height - bar.thumbHeight) * rows.scrolled / (rows.total - rows.shown);
    return bar;
}

void scrollByBarPress(ITSUnknown* listBox, double y) {
    const ScrollBar bar = scrollBarOf(listBox);
    const InterfacePtr<IListBoxController> list(listBox, IListBoxController::kDefaultIID);
    if (!bar.shown || !list) return;
    const std::int32_t page = rowsOf(listBox, bar.height).shown;
    // Both tests use the bar as measured before scrolling, so one press moves one page at most.
    if (y < bar.thumbTop) list->SetScrollRow(list->GetScrollRow() - page);
    if (y >= bar.thumbTop + bar.thumbHeight) list->SetScrollRow(list->GetScrollRow() + page);
}

}  // namespace trellis
