#pragma once

#include <cstdint>
#include <optional>

namespace kttables {

class KTObjectReader;

// A cell's four gridline numbers: the horizontal gridlines count row by row,
// the vertical ones column by column, both from 1.
struct KTGridlineIndices {
    int64_t top = 0;
    int64_t bottom = 0;
    int64_t left = 0;
    int64_t right = 0;
};

KTGridlineIndices gridlineIndices(int32_t row, int32_t column, uint32_t rows, uint32_t columns);

// The stroke keys of the gridlines around the cell at `row`, `column` (from
// 1); a gridline the lists do not hold, or a cell outside the table, has none.
struct KTBorderKeys {
    std::optional<uint32_t> top;
    std::optional<uint32_t> bottom;
    std::optional<uint32_t> left;
    std::optional<uint32_t> right;
};

KTBorderKeys borderStrokeKeys(const KTObjectReader& table, int32_t row, int32_t column);

}  // namespace kttables
