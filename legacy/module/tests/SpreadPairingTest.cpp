/*
 * Checks how pages are grouped into spreads, once for regular pages and once for master records. A
 * case feeds a count, a layout and, for masters, the record kinds to the pairing function, then
 * compares the whole result as one string. Mode 2 puts two pages on one spread; 0 and 1 are the
 * two modes of a page alone.
 */
#include "tsmodule/SpreadPairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tsmodule::SpreadLayout;

// Spreads as "rix:mode" words.
std::string shown(const tsmodule::ModuleVector<tsmodule::SpreadEntry>& spreads) {
    std::string text;
    for (const auto& spread : spreads)
        text += (text.empty() ? "" : " ") + std::to_string(spread.rix) + ":" + std::to_string(spread.mode);
    return text;
}

SpreadLayout layout(bool doubleSided, bool facing, bool reversed, uint16_t firstPage) {
    SpreadLayout result;
    result.doubleSided = doubleSided;
    result.facing = facing;
    result.reversed = reversed;
    result.firstPageNumber = firstPage;
    return result;
}

TEST(SpreadPairing, RegularPagesPairByTheFirstPagesParity) {
    struct Case {
        const char* name;
        uint32_t pages;
        SpreadLayout layout;
        const char* spreads;
    };
    // With five pages from number 1, page 0 stands alone as 0:1 and the rest pair as 1:2 and 3:2;
    // from number 2 the pairs start at once and page 4 is left over as 4:0. When pages face,
    // reversing swaps modes 0 and 1 of the lone page.
    const std::vector<Case> cases = {
        {"facing from page 1", 5, layout(true, true, false, 1), "0:1 1:2 3:2"},
        {"facing from page 2", 5, layout(true, true, false, 2), "0:2 2:2 4:0"},
        {"facing from page 1, reversed", 5, layout(true, true, true, 1), "0:0 1:2 3:2"},
        {"facing from page 2, reversed", 5, layout(true, true, true, 2), "0:2 2:2 4:1"},
        {"facing, one page", 1, layout(true, true, false, 2), "0:0"},
        {"double-sided from page 1", 4, layout(true, false, false, 1), "0:1 1:0 2:1 3:0"},
        {"double-sided, reversed alone", 2, layout(true, false, true, 1), "0:1 1:0"},
        {"single-sided", 3, layout(false, true, true, 2), "0:1 1:1 2:1"},
        {"no pages", 0, layout(true, true, false, 1), ""},
    };
    for (const Case& kase : cases)
        EXPECT_EQ(shown(tsmodule::PairRegularPages(kase.pages, kase.layout)), kase.spreads) << kase.name;
}

TEST(SpreadPairing, MasterPairsFollowTheFirstRecordsKind) {
    struct Case {
        const char* name;
        std::vector<int> kinds;  // -1: the read yields no record
        SpreadLayout layout;
        const char* spreads;
    };
    // For a pair the rix names the second record: kinds 2, 1 give 1:2, and a lone kind 2 still
    // gives 1:2 although the table ends at record 0.
    const std::vector<Case> cases = {
        {"kind 0", {0, 1}, layout(true, true, false, 1), "1:1"},
        {"facing pair", {2, 1}, layout(true, true, false, 1), "1:2"},
        {"double-sided without facing: two spreads", {2, 1}, layout(true, false, false, 1), "0:0 1:1"},
        {"single-sided, reversed", {2, 1}, layout(false, false, true, 1), "0:0"},
        {"single-sided", {2, 1}, layout(false, false, false, 1), "1:1"},
        {"another kind", {5, 2, 1}, layout(true, true, false, 1), "2:2"},
        {"no record", {-1, 2, 1}, layout(true, true, false, 1), "2:2"},
        {"a pair cut short", {2}, layout(true, true, false, 1), "1:2"},
    };
    for (const Case& kase : cases) {
        const auto spreads = tsmodule::PairMasterPages(
            static_cast<uint32_t>(kase.kinds.size()), kase.layout, [&](uint32_t rix, uint16_t& kind) {
                // The index is not checked here, so the pairing must keep to records below the
                // count it was given.
                if (kase.kinds[rix] < 0) return false;
                kind = static_cast<uint16_t>(kase.kinds[rix]);
                return true;
            });
        EXPECT_EQ(shown(spreads), kase.spreads) << kase.name;
    }
}

}  // namespace
