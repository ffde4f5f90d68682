/*
 * Folds the case of text one UTF-16 unit at a time through a sorted constant table. fold_case asks
 * findFolding for each unit and appends the row's replacement, or the unit itself when it has no
 * row.
 */
#include "canvas_core/CaseFolding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace zelcore {
namespace {

struct Folding {
    std::uint16_t unit;
    std::uint8_t length;
    std::uint16_t folded[3];
};

// A constant table sorted by unit needs no building at first use and no lock.
constexpr Folding kFoldings[] = {
#include "CaseFoldingTable.inc"
};

// The binary search needs ascending units, so a misplaced row stops the build.
static_assert(std::is_sorted(std::begin(kFoldings), std::end(kFoldings),
                             [](const Folding& a, const Folding& b) { return a.unit < b.unit; }));

const Folding* findFolding(std::uint16_t unit) {
    const Folding* found = std::lower_bound(std::begin(kFoldings), std::end(kFoldings), unit,
                                            [](const Folding& row, std::uint16_t u) { return row.unit < u; });
    // lower_bound may stop at a larger unit, hence the equality test.
    return found != std::end(kFoldings) && found->unit == unit ? found : nullptr;
}

}  // namespace

std::wstring fold_case(const std::wstring& text) {
    std::wstring result;
    // Only a starting size: one unit can become up to three.
    result.reserve(text.size());
    for (const wchar_t unit : text) {
        const Folding* folding = findFolding(static_cast<std::uint16_t>(unit));
        if (!folding) {
            result += unit;
            continue;
        }
        result.append(folding->folded, folding->folded + folding->length);
    }
    return result;
}

}  // namespace zelcore
