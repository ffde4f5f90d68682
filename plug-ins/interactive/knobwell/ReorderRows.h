#pragma once

// Moving a list box's selected rows: one place up or down as a block, or to
// the row a drop lands before. The host's lists keep their selection by row
// number whatever happens to their data, so each move selects the rows where
// they end up itself, notifying once, with the last.
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

#include <cstdint>
#include <vector>

namespace knobwell {

// The selected rows, ascending.
std::vector<std::int32_t> SelectedRows(IListBoxController* list);

// The rows' new order (old row numbers) when the selected ones move one place
// up or down, gathered into one block next to the row they passed; the block
// starts at `blockStart` and holds the selected rows.
struct RowsMovedOnePlace {
    std::vector<std::int32_t> order;
    std::int32_t blockStart = 0;
    std::int32_t blockSize = 0;
};
RowsMovedOnePlace MoveRowsOnePlace(const std::vector<bool>& selected, bool up);

// Selects exactly the rows given, notifying once, with the last (or with the
// deselection when there are none).
void SelectExactly(IListBoxController* list, const std::vector<std::int32_t>& rows);

template <class T>
void MoveSelectedRowsOnePlace(IListControlDataOf<T>* data, IListBoxController* list, bool up) {
    if (!data || !list) return;
    const std::int32_t length = data->Length();
    std::vector<bool> selected(static_cast<std::size_t>(length), false);
    for (const std::int32_t row : SelectedRows(list))
        if (row >= 0 && row < length) selected[static_cast<std::size_t>(row)] = true;
    const RowsMovedOnePlace moved = MoveRowsOnePlace(selected, up);
    std::vector<T> rows;
    for (const std::int32_t row : moved.order) rows.push_back(data->Get(row));
    data->Clear(kTrue);
    data->AddAll(rows.data(), static_cast<std::int32_t>(rows.size()), kTrue);
    std::vector<std::int32_t> block;
    for (std::int32_t row = 0; row < moved.blockSize; ++row) block.push_back(moved.blockStart + row);
    SelectExactly(list, block);
}

// Moves the selected rows before the row `drop` (-2: after the last; a row
// below 0 stands for 0, one past the end for -2), keeping their order; they
// end up together and selected.
template <class T>
void MoveSelectedRowsTo(IListControlDataOf<T>* data, IListBoxController* list, std::int32_t drop) {
    if (!data || !list) return;
    std::vector<std::int32_t> selected = SelectedRows(list);
    list->DeselectAll(kTrue, kTrue);
    const std::int32_t length = data->Length();
    std::vector<std::int32_t> placed;  // where the moved rows are now
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const std::int32_t source = selected[i];
        if (source < 0 || source >= length) continue;
        if (drop != IListControlData::kEnd) {
            if (drop < 0) drop = 0;
            if (drop >= length) drop = IListControlData::kEnd;
        }
        const T row = data->Get(source);
        data->Remove(source, kTrue);
        for (std::int32_t& at : placed)
            if (at > source) --at;
        if (drop != IListControlData::kEnd && source < drop) --drop;
        const std::int32_t target = drop == IListControlData::kEnd ? data->Length() : drop;
        data->Add(row, drop, kTrue);
        for (std::int32_t& at : placed)
            if (at >= target) ++at;
        placed.push_back(target);
        for (std::size_t later = i + 1; later < selected.size(); ++later)
            if (drop == IListControlData::kEnd || selected[later] <= drop) --selected[later];
        if (drop != IListControlData::kEnd) ++drop;
    }
    SelectExactly(list, placed);
}

}  // namespace knobwell
