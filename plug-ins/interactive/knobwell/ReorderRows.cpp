/*
 * Reads a list box's selection, works out the order after a one-place move and sets a new
 * selection. The order is computed on plain row numbers without touching the list, so the caller
 * must rearrange the data and then select the block.
 */
#include "ReorderRows.h"

#include <algorithm>
#include <deque>

namespace knobwell {

std::vector<std::int32_t> SelectedRows(IListBoxController* list) {
    if (!list) return {};
    // The first call, with no buffer, only asks for the count; the second fills the rows. A
    // negative count is taken as 0 before it becomes a size.
    std::vector<std::int32_t> rows(static_cast<std::size_t>(std::max(list->GetSelected(nullptr, 0), 0)));
    const std::int32_t count = list->GetSelected(rows.data(), static_cast<std::int32_t>(rows.size()));
    // The second count may differ from the first, so it is kept within what the buffer holds.
    rows.resize(
        static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(rows.size()))));
    return rows;
}

// Up walks the rows downwards, down walks them upwards; at the first selected
// row met, the unselected row it passes changes sides.
RowsMovedOnePlace MoveRowsOnePlace(const std::vector<bool>& selected, bool up) {
    const auto length = static_cast<std::int32_t>(selected.size());
    std::deque<std::int32_t> before, moved, after;
    bool met = false;
    if (up) {
        for (std::int32_t row = 0; row < length; ++row) {
            if (selected[static_cast<std::size_t>(row)]) {
                // With rows 1 and 3 of five selected, row 0 changes sides at row 1, giving the
                // order 1, 3, 0, 2, 4 and a block start of 0. If row 0 is itself selected, nothing
                // is passed and the block only closes up.
                if (!met && !before.empty()) {
                    after.push_front(before.back());
                    before.pop_back();
                }
                met = true;
                moved.push_back(row);
            } else {
                (met ? after : before).push_back(row);
            }
        }
    } else {
        for (std::int32_t row = length - 1; row >= 0; --row) {
            if (selected[static_cast<std::size_t>(row)]) {
                // The mirror case: rows 1 and 3 of five give 0, 2, 4, 1, 3 with the block starting
                // at 3.
                if (!met && !after.empty()) {
                    before.push_back(after.front());
                    after.pop_front();
                }
                met = true;
                moved.push_front(row);
            } else if (met) {
                before.push_front(row);
            } else {
                after.push_front(row);
            }
        }
    }
    RowsMovedOnePlace result;
    result.order.assign(before.begin(), before.end());
    result.order.insert(result.order.end(), moved.begin(), moved.end());
    result.order.insert(result.order.end(), after.begin(), after.end());
    result.blockStart = static_cast<std::int32_t>(before.size());
    result.blockSize = static_cast<std::int32_t>(moved.size());
    return result;
}

void SelectExactly(IListBoxController* list, const std::vector<std::int32_t>& rows) {
    if (!list) return;
    list->DeselectAll(kTrue, rows.empty() ? kTrue : kFalse);
    for (std::size_t i = 0; i < rows.size(); ++i)
        list->Select(rows[i], kTrue, i + 1 == rows.size() ? kTrue : kFalse);
}

}  // namespace knobwell
