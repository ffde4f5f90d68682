/*
 * Groups page records into spreads: a left page, a right page or a pair. The layout is read from
 * the publication record and then steers both pairing functions. Regular pages are paired by
 * position and page number parity, master pages by the kind the callback reports for a record.
 */
#include "tsmodule/SpreadPairing.h"

#include "RecordFields.h"
#include "tsmodule/PageBody.h"

using namespace page_body;

namespace tsmodule {

namespace {

constexpr uint32_t kFlags = 0;
constexpr uint32_t kFirstPageNumber = 52;
constexpr uint32_t kDirection = 2452;
// Pair kinds of a master pair's first record.
constexpr uint16_t kSingleMaster = 0;
constexpr uint16_t kMasterPair = 2;

}  // namespace

SpreadLayout SpreadLayoutOf(const uint8_t* publication) {
    const uint16_t flags = record_fields::u16(publication, kFlags);
    SpreadLayout layout;
    layout.doubleSided = (flags & 1u) != 0;
    layout.facing = (flags & 2u) != 0;
    layout.reversed = (publication[kDirection] & 2u) != 0;
    layout.firstPageNumber = record_fields::u16(publication, kFirstPageNumber);
    return layout;
}

ModuleVector<SpreadEntry> PairRegularPages(uint32_t count, const SpreadLayout& layout) {
    ModuleVector<SpreadEntry> spreads;
    const uint32_t oddStart = layout.firstPageNumber & 1u;
    for (uint32_t i = 0; i < count; ++i) {
        // Odd page numbers fall on the right, so index 0 with first number 1 is a right page.
        const uint16_t sideOf = (i + oddStart) % 2 == 1 ? kRightPage : kLeftPage;
        if (!layout.doubleSided) {
            spreads.push_back({i, kRightPage});
        } else if (!layout.facing) {
            spreads.push_back({i, sideOf});
        } else if (i + 1 < count && ((oddStart == 0 && i % 2 == 0) || (oddStart == 1 && i != 0))) {
            // Four pages from number 1 give page 0 alone, the pair 1 and 2, and page 3 alone; from
            // number 2 they give two pairs.
            spreads.push_back({i, kPagePair});
            ++i;
        } else {
            // In a facing layout, reversal swaps the side of lone pages; pairs are recorded the
            // same either way.
            const uint16_t single = layout.reversed ? (sideOf == kRightPage ? kLeftPage : kRightPage) : sideOf;
            spreads.push_back({i, single});
        }
    }
    return spreads;
}

ModuleVector<SpreadEntry> PairMasterPages(uint32_t count, const SpreadLayout& layout,
                                          const std::function<bool(uint32_t rix, uint16_t& kind)>& pairKind) {
    ModuleVector<SpreadEntry> spreads;
    uint32_t i = 0;
    while (i < count) {
        uint16_t kind = 0;
        if (!pairKind(i, kind)) {
            ++i;
            continue;
        }
        if (kind == kSingleMaster) {
            // A single master takes up two records, and the spread names the second.
            spreads.push_back({i + 1, kRightPage});
            i += 2;
        } else if (kind != kMasterPair) {
            ++i;
        } else if (layout.doubleSided && layout.facing) {
            spreads.push_back({i + 1, kPagePair});
            i += 2;
        } else if (layout.doubleSided) {
            spreads.push_back({i, kLeftPage});
            spreads.push_back({i + 1, kRightPage});
            i += 2;
        } else if (layout.reversed) {
            spreads.push_back({i, kLeftPage});
            // Steps one record, so the pair's second record is asked for its own kind next.
            i += 1;
        } else {
            spreads.push_back({i + 1, kRightPage});
            i += 2;
        }
    }
    return spreads;
}

}  // namespace tsmodule
