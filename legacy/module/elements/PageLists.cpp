/*
 * Builds the guide and column lists of a spread from the raw page body, with positions made
 * relative to an origin the caller gives. Each list stays in an ElementHold while it is filled and
 * is released only once complete. Counts come from the page body helpers, which cap them to the
 * room in the body.
 */
#include "tsmodule/PageLists.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/TS65Guide.h"
#include "tsmodule/TS65Pages.h"

#include <memory>
#include <new>

using record_fields::s16;
using namespace page_body;

namespace tsmodule {

namespace {

// With no guides a list is added only when always is set, and is then empty.
template <class List>
void AddGuideList(Element* spread, uint32_t count, bool always, auto position) {
    if (count == 0 && !always) return;
    ElementHold<List> list(new (std::nothrow) List);
    ThrowIfNull(list.get(), "Failed to make a guide list");
    for (uint32_t n = 0; n < count; ++n)
        AddNewChild(list.get(), new (std::nothrow) TS65Guide(position(n)), "Failed to make a guide");
    AddNewChild(spread, list.release(), "Failed to add a guide list");
}

}  // namespace

void AddGuideLists(Element* spread, const uint8_t* body, int16_t yOrigin, int16_t xOrigin, bool always) {
    AddGuideList<MVGHorizontalGuideList>(spread, HorizontalGuideCount(body), always, [&](uint32_t n) {
        // Horizontal guides are stored backwards from their start, two bytes each, while vertical
        // ones run forwards; the two kinds share one capacity.
        return int32_t{s16(body, kHorizontalGuides - 2 * n)} - yOrigin;
    });
    AddGuideList<MVGVerticalGuideList>(spread, VerticalGuideCount(body), always, [&](uint32_t n) {
        return int32_t{s16(body, kVerticalGuides + 2 * n)} - xOrigin;
    });
}

// The caller owns the returned list; null means there are no columns.
MVGColumnPositionList* NewColumnList(const uint8_t* body, bool left, const Box& origin) {
    const uint16_t word = ColumnWord(body, left);
    const uint32_t count = ColumnCount(word);
    if (count == 0) return nullptr;
    // One bit of the count word tells whether edges are measured down from the top or across from
    // the left.
    const int32_t from = (word & kFromTop) != 0 ? origin.y0 : origin.x0;
    const uint32_t edges = left ? kLeftEdges : kRightEdges;
    ElementHold<MVGColumnPositionList> list(new (std::nothrow) MVGColumnPositionList);
    ThrowIfNull(list.get(), "Failed to make a column list");
    for (uint32_t n = 0; n < count; ++n) {
        // Each column takes four bytes, start then end, so column 1 is read at offsets 4 and 6.
        const double start = s16(body, edges + 4 * n) - from;
        const double end = s16(body, edges + 4 * n + 2) - from;
        AddNewChild(list.get(), new (std::nothrow) TS65ColumnPosition(start, end), "Failed to make a column");
    }
    return list.release();
}

// Children of another type are skipped, and an empty source gives an empty list, not null.
MVGColumnPositionList* CopyColumnList(const MVGColumnPositionList& kept) {
    ElementHold<MVGColumnPositionList> list(new (std::nothrow) MVGColumnPositionList);
    ThrowIfNull(list.get(), "Failed to make a column list");
    for (uint32_t n = 0; n < kept.GetChildCount(); ++n) {
        const auto* column = dynamic_cast<const TS65ColumnPosition*>(kept.GetNthChild(n));
        if (column == nullptr) continue;
        AddNewChild(list.get(), new (std::nothrow) TS65ColumnPosition(column->Start(), column->End()),
                    "Failed to make a column");
    }
    return list.release();
}

}  // namespace tsmodule
