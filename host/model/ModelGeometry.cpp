/*
 * Works out the place, bounds and outline of items, pages and spreads from the model state on each
 * call, and stores nothing. A matrix is built by climbing: an item's parents lead to its page, the
 * page to its spread and the spread to the pasteboard, each step concatenated after the one below
 * it. The bounds functions then send an object's inner box through the matrix the caller asked
 * for. A UID without a record ends a climb with an empty optional or kInvalidUID, so callers must
 * test the answer.
 */
#include "ModelGeometry.h"

#include <cmath>

namespace model {
namespace {

double width(const hostdoc::Rect& r) { return r.right - r.left; }

hostdoc::Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

// The width is the sum of the page widths and the height that of the tallest page: two pages of
// 300 by 400 give 600 by 400. A listed page without a record takes no room, here as in
// innerToParent, so the two agree on where pages lie.
hostdoc::Rect spreadBounds(const ModelState& state, const SpreadRecord& spread) {
    hostdoc::Rect bounds;
    double x = 0;
    for (const UID page : spread.pages) {
        const PageRecord* record = state.page(page);
        if (!record) continue;
        bounds.right = x += width(record->bounds);
        bounds.bottom = std::max(bounds.bottom, record->bounds.bottom - record->bounds.top);
    }
    return bounds;
}

}  // namespace

std::optional<hostdoc::Matrix> innerToParent(const ModelState& state, UID uid) {
    if (const ItemRecord* item = state.item(uid)) return item->item.matrix;
    if (const PageRecord* page = state.page(uid)) {
        const SpreadRecord* spread = findRecord(state.spreads, page->spread);
        if (!spread) return std::nullopt;
        double x = 0;
        for (const UID other : spread->pages) {
            if (other == uid) break;
            if (const PageRecord* before = state.page(other)) x += width(before->bounds);
        }
        // Subtracting the page's own left and top puts its corner at (x, 0) even if its bounds do
        // not begin at zero: with a left of 50 after a page 300 wide, the shift is 250.
        return translation(x - page->bounds.left, -page->bounds.top);
    }
    if (state.spreads.count(uid)) {
        double y = 0;
        for (const UID other : state.spreadOrder) {
            if (other == uid) break;
            // With a first spread 400 high, the second starts at 400 + 36 = 436.
            if (const SpreadRecord* before = findRecord(state.spreads, other))
                y += spreadBounds(state, *before).bottom + kSpreadGap;
        }
        return translation(0, y);
    }
    return std::nullopt;
}

std::optional<hostdoc::Matrix> innerToSpread(const ModelState& state, UID uid) {
    if (state.spreads.count(uid)) return hostdoc::Matrix{};
    const auto own = innerToParent(state, uid);
    if (!own) return std::nullopt;
    // A matrix was found and the UID is no spread, so it names an item or a page; without that,
    // the page lookup could give null here.
    const UID parent = state.item(uid) ? state.item(uid)->parent : state.page(uid)->spread;
    const auto above = innerToSpread(state, parent);
    if (!above) return std::nullopt;
    // The object's own matrix comes first: (0 1 -1 0 100 10) in a group moved by (40, 60) on a
    // page at x 300 gives (0 1 -1 0 440 70).
    return hostdoc::concat(*own, *above);
}

std::optional<hostdoc::Matrix> innerToPasteboard(const ModelState& state, UID uid) {
    const auto toSpread = innerToSpread(state, uid);
    const auto spread = innerToParent(state, containingSpread(state, uid));
    if (!toSpread || !spread) return std::nullopt;
    return hostdoc::concat(*toSpread, *spread);
}

std::optional<hostdoc::Rect> innerBounds(const ModelState& state, UID uid) {
    if (const ItemRecord* item = state.item(uid)) return item->item.box;
    if (const PageRecord* page = state.page(uid)) return page->bounds;
    if (const SpreadRecord* spread = findRecord(state.spreads, uid)) return spreadBounds(state, *spread);
    return std::nullopt;
}

std::optional<hostdoc::Rect> boundsByMode(const ModelState& state, UID uid, std::int32_t mode) {
    const auto inner = innerBounds(state, uid);
    if (!inner) return std::nullopt;
    std::optional<hostdoc::Matrix> matrix;
    switch (mode) {
    case kInnerBounds:
        return inner;
    case kParentBounds:
        matrix = innerToParent(state, uid);
        break;
    case kSpreadBounds:
        matrix = innerToSpread(state, uid);
        break;
    case kPasteboardBounds:
        matrix = innerToPasteboard(state, uid);
        break;
    default:
        return std::nullopt;
    }
    if (!matrix) return std::nullopt;
    // The result is the upright box around the transformed one: [0 0 40 20] through (0 1 -1 0 100
    // 10) becomes [80 10 100 50].
    return hostdoc::transformedBounds(*inner, *matrix);
}

std::vector<hostdoc::PathSegment> outlineOf(const ModelState& state, UID uid) {
    if (const ItemRecord* item = state.item(uid); item && !item->item.outline.empty())
        return item->item.outline;
    const auto inner = innerBounds(state, uid);
    return inner ? hostdoc::rectangleOutline(*inner) : std::vector<hostdoc::PathSegment>{};
}

UID containingSpread(const ModelState& state, UID uid) {
    if (state.spreads.count(uid)) return uid;
    const UID page = containingPage(state, uid);
    const PageRecord* record = state.page(page);
    return record ? record->spread : kInvalidUID;
}

UID containingPage(const ModelState& state, UID uid) {
    // The bound ends the climb when parents form a loop; a page more than 63 steps up is not found
    // either.
    for (int depth = 0; depth < 64; ++depth) {
        if (state.page(uid)) return uid;
        const ItemRecord* item = state.item(uid);
        if (!item) return kInvalidUID;
        uid = item->parent;
    }
    return kInvalidUID;
}

TSRect toTSRect(const hostdoc::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
TSMatrix toTSMatrix(const hostdoc::Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

std::optional<TSPoint> unmapped(const TSMatrix& m, double x, double y) {
    const double determinant = m.a * m.d - m.b * m.c;
    // The finite test also catches NaN, which would pass the comparison with 1e-12 and reach the
    // division.
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12) return std::nullopt;
    const double dx = x - m.tx, dy = y - m.ty;
    // For (0 1.5 -1.5 0 200 50) the determinant is 2.25, and (110, 215) leads back to (110, 60).
    return TSPoint{(m.d * dx - m.c * dy) / determinant, (m.a * dy - m.b * dx) / determinant};
}

}  // namespace model
