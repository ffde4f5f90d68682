// What the Layers list's rows show, top row first, with the row of each
// layer kept beside them: every change the document tells names its layers,
// and finding their rows by walking them made an eye click cost as much more
// as the document had layers.
#pragma once

#include "panel/LayerRows.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace stratafold {

class ShownRows {
public:
    std::size_t size() const { return rows_.size(); }
    const RowState& operator[](std::size_t row) const { return rows_[row]; }
    // The row showing the layer, -1 for none.
    std::int32_t rowOf(UID layer) const {
        const auto found = places_.find(layer);
        return found == places_.end() ? -1 : found->second;
    }

    // Changes that move rows number them again; they make or remove rows,
    // which costs as much anyway.
    void assign(std::vector<RowState> rows) {
        rows_ = std::move(rows);
        reindex();
    }
    void insert(std::size_t row, RowState state) {
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row), std::move(state));
        reindex();
    }
    void replace(std::size_t row, RowState state) {
        const UID before = rows_[row].layer.uid;
        rows_[row] = std::move(state);
        if (rows_[row].layer.uid != before) reindex();
    }

private:
    // A layer shown twice answers with its top row, as a walk from the top would.
    void reindex() {
        places_.clear();
        for (std::size_t row = rows_.size(); row-- > 0;)
            places_[rows_[row].layer.uid] = static_cast<std::int32_t>(row);
    }

    std::vector<RowState> rows_;
    std::unordered_map<UID, std::int32_t> places_;
};

}  // namespace stratafold
