#pragma once

#include <string>

namespace zelcore {

// Folds a text unit by unit for case-blind comparison (type-ahead in the controls).
// A unit may fold to up to three units; units outside the table's ranges, halves of
// surrogate pairs among them, fold to themselves.
std::wstring fold_case(const std::wstring& text);

}  // namespace zelcore
