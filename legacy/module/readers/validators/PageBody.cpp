#include "PageBody.h"

#include "CheckedFields.h"
#include "RangeChecks.h"
#include "RecordFields.h"
#include "TableReferenceCheck.h"
#include "tsrecovery/TSValidationContext.h"

#include <cstring>

using namespace record_fields;

namespace {

constexpr uint16_t kMostGuides = 120;
constexpr uint32_t kGuideCounts[] = {22, 20};
constexpr uint16_t kMostColumns = 20;
constexpr uint16_t kFromTop = 0x8000;
constexpr int16_t kGutter = 240;
constexpr int16_t kNarrowestMargin = 240;
constexpr int16_t kLowestMargin = 720;
constexpr uint32_t kDrawingObjects = 2;

// One side of a page: where the body keeps its column word, gutter, first
// column edges and margin box, and where the publication keeps that side's
// page rectangle and default margin box.
struct Side {
    uint32_t columns;
    uint32_t gutter;
    uint32_t columnEdges;
    uint32_t marginBox;
    uint32_t pageRectangle;
    uint32_t defaultMarginBox;
};

constexpr Side kLeft = {16, 28, 32, 448, 56, 2258};
constexpr Side kRight = {18, 30, 116, 456, 64, 2266};
constexpr uint32_t kX0 = 0, kY0 = 2, kX1 = 4, kY1 = 6;

void oneColumnOverThePage(uint8_t* body, const uint8_t* publication, const Side& side) {
    setU16(body, side.columns, 1);
    setS16(body, side.columnEdges, s16(publication, side.pageRectangle + kX0));
    setS16(body, side.columnEdges + 2, s16(publication, side.pageRectangle + kX1));
}

bool marginBoxIsBad(const uint8_t* body, const uint8_t* publication, const Side& side) {
    const auto box = [&](uint32_t at) { return int32_t{s16(body, side.marginBox + at)}; };
    const auto page = [&](uint32_t at) { return int32_t{s16(publication, side.pageRectangle + at)}; };
    return box(kX0) < page(kX0) || box(kX1) - box(kX0) < kNarrowestMargin || box(kX1) > page(kX1) ||
           box(kY0) < page(kY0) || box(kY1) - box(kY0) < kLowestMargin || box(kY1) > page(kY1);
}

bool checkSide(uint8_t* body, const uint8_t* publication, const Side& side) {
    bool changed = false;
    // Bit 15 only says the columns are measured from the box's top (vertical
    // text); counted with it, every such page would lose its columns.
    const uint16_t columns = u16(body, side.columns) & ~kFromTop;
    if (columns == 0 || columns > kMostColumns) {
        oneColumnOverThePage(body, publication, side);
        changed = true;
    }
    return changed;
}

bool checkMargins(uint8_t* body, const uint8_t* publication, const Side& side) {
    if (!marginBoxIsBad(body, publication, side)) return false;
    std::memcpy(body + side.marginBox, publication + side.defaultMarginBox, 8);
    setS16(body, side.gutter, kGutter);
    oneColumnOverThePage(body, publication, side);
    return true;
}

}  // namespace

bool check_page_body(TSValidationContext& context, uint8_t* record, uint32_t base, uint8_t recordClass) {
    uint8_t* body = record + base;
    // Without a publication yet, the page rectangles and default margins are all 0.
    const auto copy = context.publication();
    static constexpr uint8_t none[TSValidationContext::kPublicationBytes] = {};
    const uint8_t* publication = copy ? copy->data() : none;

    bool changed = false;
    for (const uint32_t at : kGuideCounts) changed |= check_u16_range(body, at, 0, kMostGuides, 0);
    changed |= checkSide(body, publication, kLeft);
    changed |= checkSide(body, publication, kRight);
    changed |= checkMargins(body, publication, kLeft);
    changed |= checkMargins(body, publication, kRight);
    // A negative gutter alone is mended without reporting the record changed.
    for (const Side* side : {&kLeft, &kRight})
        if (s16(body, side->gutter) < 0) setS16(body, side->gutter, kGutter);
    const CheckedField& field = checked_field(recordClass, static_cast<uint16_t>(base + kDrawingObjects));
    changed |= check_table_reference(context.reader(), record, field);
    return changed;
}
