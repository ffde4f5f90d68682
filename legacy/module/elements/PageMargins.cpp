/*
 * Calculates margins as the distances between a page's edges and the box within it. Page pairs
 * answer Inside and Outside, other modes Left and Right; the pair that does not apply is null.
 */
#include "tsmodule/PageMargins.h"

#include "marvosa/ValueUtil.h"

namespace {

constexpr int32_t kTwips = 10;

Value* Margin(int32_t twips) { return ValueUtil::CreateValueLength(kTwips, static_cast<double>(twips)); }

}  // namespace

Value* PageMargins::Top() const { return Margin(fBox.y0 - fPage.y0); }
Value* PageMargins::Bottom() const { return Margin(fPage.y1 - fBox.y1); }

Value* PageMargins::Left() const {
    if (fMode == page_body::kPagePair) return nullptr;
    return Margin(fBox.x0 - fPage.x0);
}

Value* PageMargins::Right() const {
    if (fMode == page_body::kPagePair) return nullptr;
    return Margin(fPage.x1 - fBox.x1);
}

// The inside edge is the right one on a left page: page edge 12240 and box edge 11160 give 1080.
Value* PageMargins::Inside() const {
    if (fMode != page_body::kPagePair) return nullptr;
    return Margin(fLeft ? fPage.x1 - fBox.x1 : fBox.x0 - fPage.x0);
}

Value* PageMargins::Outside() const {
    if (fMode != page_body::kPagePair) return nullptr;
    return Margin(fLeft ? fBox.x0 - fPage.x0 : fPage.x1 - fBox.x1);
}
