/*
 * Keeps the selection and scroll position of a list box, and the chosen entry of a drop-down, for
 * widgets whose rows come from the IListControlData on the same boss. List box selection changes
 * pass through setSelection, which puts the rows in order and tells its caller whether anything
 * changed, so a broadcast follows only a real change. Stored rows are not trimmed when the list
 * shrinks; the getters compare them with the current length instead.
 */
#include "ListScrolling.h"
#include "WidgetBroadcast.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "trellis/CListControllers.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"

#include <algorithm>
#include <cmath>

namespace {

// A widget without list data counts as an empty list, so range checks against this length refuse
// every row.
std::int32_t listLength(ITSUnknown* widget) {
    const InterfacePtr<IListControlData> list(widget, IListControlData::kDefaultIID);
    return list ? list->Length() : 0;
}

}  // namespace

CListBoxController::CListBoxController(ITSUnknown* boss) : CTSUnknown(boss) {}

CListBoxController::~CListBoxController() = default;

std::int32_t CListBoxController::length() const { return listLength(Boss()); }

// Sorting and removing duplicates is a rule others depend on: IsSelected searches by halves and
// GetSelected stops at the first row past the end. With {2, 5} selected, adding 2 gives {2, 5, 2},
// which becomes {2, 5} again and returns false, so nothing is redrawn or broadcast.
bool CListBoxController::setSelection(std::vector<std::int32_t> rows, bool16 invalidate) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows == selected_) return false;
    selected_ = std::move(rows);
    if (invalidate) trellis::invalidate(Boss());
    return true;
}

// A single-selection list starts from an empty set, so the new row replaces the old one. The
// anchor moves even when the row was already selected.
void CListBoxController::Select(std::int32_t row, bool16 invalidate, bool16 notify) {
    if (row < 0 || row >= length()) return;
    std::vector<std::int32_t> rows = multiple_ ? selected_ : std::vector<std::int32_t>{};
    rows.push_back(row);
    anchor_ = row;
    if (setSelection(std::move(rows), invalidate) && notify)
        trellis::broadcast(Boss(), kListSelectionByCodeMessage, kListProtocol);
}

// The row is not checked against the length, so one the list has since lost can still be taken
// out. The anchor stays where it was.
void CListBoxController::Deselect(std::int32_t row, bool16 invalidate, bool16 notify) {
    std::vector<std::int32_t> rows = selected_;
    std::erase(rows, row);
    if (setSelection(std::move(rows), invalidate) && notify)
        trellis::broadcast(Boss(), kListSelectionByCodeMessage, kListProtocol);
}

void CListBoxController::DeselectAll(bool16 invalidate, bool16 notify) {
    if (setSelection({}, invalidate) && notify)
        trellis::broadcast(Boss(), kListSelectionByCodeMessage, kListProtocol);
}

// Rows the list no longer has are not selected, whatever was selected before.
bool16 CListBoxController::IsSelected(std::int32_t row) const {
    return row < length() && std::binary_search(selected_.begin(), selected_.end(), row);
}

// Returns how many rows are selected, even beyond the capacity, so a null array can be passed to
// count them first. With {1, 4, 9} selected in a list of 6 and a capacity of 1, it writes 1 and
// returns 2.
std::int32_t CListBoxController::GetSelected(std::int32_t* rows, std::int32_t capacity) const {
    const std::int32_t rowCount = length();
    std::int32_t count = 0;
    for (const std::int32_t row : selected_) {
        if (row >= rowCount) break;
        if (rows && count < capacity) rows[count] = row;
        ++count;
    }
    return count;
}

std::int32_t CListBoxController::GetSelectedIndex() const {
    std::int32_t first = -1;
    return GetSelected(&first, 1) > 0 ? first : -1;
}

bool16 CListBoxController::IsMultipleSelection() const { return multiple_; }

std::int32_t CListBoxController::RowAt(double y) const {
    // Written as a negation so that a y that is not a number is refused too.
    if (!(y >= 0)) return -1;
    // At a row height of 18 and scroll row 3, y = 40 gives 2 + 3 = row 5. The sum stays a double
    // until it is known to be below the length, so a huge y cannot overflow the conversion.
    const double row = std::floor(y / rowHeight_) + GetScrollRow();
    return row < length() ? static_cast<std::int32_t>(row) : -1;
}

// Counts whole rows only: a height of 100 with rows of 18 shows 5. The minimum of 1 also covers a
// missing view.
std::int32_t CListBoxController::rowsShown() const {
    const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
    const double height = view ? view->GetFrame().bottom - view->GetFrame().top : 0;
    // A derived controller may give its rows another height.
    return std::max(1, static_cast<std::int32_t>(std::floor(height / GetRowHeight())));
}

std::int32_t CListBoxController::GetScrollRow() const {
    // Clamped on every read because the list may have shrunk or the view grown since the row was
    // stored. With 10 rows and 4 shown the last scroll row is 6; the inner max keeps the upper
    // bound from falling below 0, which std::clamp requires.
    return std::clamp(scrollRow_, 0, std::max(0, length() - rowsShown()));
}

void CListBoxController::SetScrollRow(std::int32_t row) {
    const std::int32_t before = GetScrollRow();
    scrollRow_ = std::clamp(row, 0, std::max(0, length() - rowsShown()));
    if (scrollRow_ != before) trellis::invalidate(Boss());
}

// Scrolls no further than needed. With 5 rows shown from row 2, asking for row 9 scrolls to 5,
// which makes it the last one shown.
void CListBoxController::ScrollRowIntoView(std::int32_t row) {
    if (row < 0 || row >= length()) return;
    const std::int32_t top = GetScrollRow();
    if (row < top)
        SetScrollRow(row);
    else if (row >= top + rowsShown())
        SetScrollRow(row - rowsShown() + 1);
}

double CListBoxController::GetRowWidth() const {
    const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
    if (!view) return 0;
    const trellis::ScrollBar bar = trellis::scrollBarOf(Boss());
    // The bar's left edge is measured from the list's own left edge, so it is also the width left
    // for a row.
    return bar.shown ? bar.left : view->GetFrame().right - view->GetFrame().left;
}

TSString CListBoxController::GetRowName(std::int32_t row) const {
    const InterfacePtr<IListControlData> list(Boss(), IListControlData::kDefaultIID);
    return list && row >= 0 && row < list->Length() ? list->GetRowText(row) : TSString();
}

// A click outside the rows clears the selection but keeps the anchor. Extending takes precedence
// over toggling and replaces the selection with the whole range.
void CListBoxController::ClickRow(std::int32_t row, bool toggle, bool extend) {
    if (row < 0 || row >= length()) {
        if (setSelection({}, kTrue)) trellis::broadcast(Boss(), kListClickMessage, kListProtocol);
        return;
    }
    std::vector<std::int32_t> rows;
    MessageID change = kListClickMessage;
    // Anchor 5 and row 2 select 2 to 5. The anchor stays put, so the next extended click measures
    // from the same row; one that is unset or past the end falls through to the other branches.
    if (multiple_ && extend && anchor_ >= 0 && anchor_ < length()) {
        for (std::int32_t at = std::min(anchor_, row); at <= std::max(anchor_, row); ++at) rows.push_back(at);
        change = kListExtendedMessage;
    } else if (multiple_ && toggle) {
        rows = selected_;
        if (IsSelected(row))
            std::erase(rows, row);
        else
            rows.push_back(row);
        anchor_ = row;
        change = kListExtendedMessage;
    } else {
        rows = {row};
        anchor_ = row;
    }
    if (setSelection(std::move(rows), kTrue)) trellis::broadcast(Boss(), change, kListProtocol);
}

// A row height that is not above 0 (or not a number) would put every click in
// no row or divide by it: it reads as the default.
void CListBoxController::ReadWrite(ITSStream* stream, ImplementationID) {
    // The order of these transfers is the stored layout, so changing it would misread existing
    // data.
    stream->XferReal64(rowHeight_);
    stream->XferBool16(multiple_);
    if (!(rowHeight_ > 0 && rowHeight_ < 1e6)) rowHeight_ = 18;
}

CDropDownListController::CDropDownListController(ITSUnknown* boss) : CTSUnknown(boss) {}

CDropDownListController::~CDropDownListController() = default;

// An index of -1 is accepted and clears the choice.
void CDropDownListController::Select(std::int32_t index, bool16 invalidate, bool16 notify) {
    if (index < -1 || index >= listLength(Boss()) || index == selected_) return;
    selected_ = index;
    if (invalidate) trellis::invalidate(Boss());
    if (notify) trellis::broadcast(Boss(), kDropDownChosenMessage, kDropDownProtocol);
}

std::int32_t CDropDownListController::GetSelected() const {
    // A choice past the end reads as none but stays stored, so it counts again if the list grows
    // back. ReadWrite can therefore leave the upper bound unchecked.
    return selected_ < listLength(Boss()) ? selected_ : -1;
}

void CDropDownListController::ReadWrite(ITSStream* stream, ImplementationID) {
    stream->XferInt32(selected_);
    if (selected_ < -1) selected_ = -1;
}
