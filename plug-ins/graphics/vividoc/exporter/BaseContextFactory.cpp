/*
 * Sizes one frame for a set of items and places each item's page in it. MeasureFrame must run
 * before PlacePage, which reads the frame size, scale and united bounds it stores. Both measure
 * with the same spreads option and bounds unit, so their rectangles are comparable.
 */
#include "BaseContextFactory.h"

#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/NumericHelpers.h"
#include "vividoc_helpers/PageGeometry.h"

#include <algorithm>

namespace vividoc {
namespace {

constexpr std::int32_t kBoundsUnit = 3;

double widthOf(const TSRect& r) { return r.right - r.left; }
double heightOf(const TSRect& r) { return r.bottom - r.top; }

}  // namespace

BaseContextFactory::BaseContextFactory(GraphicsSmartPtr<AssetManager> assets, const VividocExportOptions& options)
    : assets_(std::move(assets)), options_(options) {}

void BaseContextFactory::GetFrameSize(std::uint32_t& width, std::uint32_t& height) {
    width = width_;
    height = height_;
}

void BaseContextFactory::MeasureFrame(const UIDList& items) {
    union_ = UnionItemBounds(items, options_.spreads, kBoundsUnit);
    double largestWidth = 0, largestHeight = 0;
    GetMaxItemSize(items, options_.spreads, kBoundsUnit, largestWidth, largestHeight);
    const FrameSize frame = ComputeMovieFrameSize(largestWidth, largestHeight, options_.fit);
    // A negative size would wrap to a huge unsigned one, so it becomes 0.
    width_ = std::uint32_t(std::max(frame.width, 0));
    height_ = std::uint32_t(std::max(frame.height, 0));
    const double byWidth = largestWidth > 0 ? width_ / largestWidth : 1.0;
    const double byHeight = largestHeight > 0 ? height_ / largestHeight : 1.0;
    // The smaller ratio lets both sides fit: 1000 x 500 into 500 x 200 gives 0.5 and 0.4, so 0.4.
    scale_ = byHeight < byWidth - 1e-8 ? byHeight : byWidth;
}

BaseContextFactory::PagePlacement BaseContextFactory::PlacePage(const UIDRef& item) const {
    PagePlacement page;
    GetItemBounds(item, page.bounds, options_.spreads, kBoundsUnit);
    // Rounding up can pass the frame by a pixel, hence the cap.
    page.width = std::min(width_, DoubleToUInt32(RoundUpReal(widthOf(page.bounds) * scale_)));
    page.height = std::min(height_, DoubleToUInt32(RoundUpReal(heightOf(page.bounds) * scale_)));
    if (page.width != width_) {
        const double t = (page.bounds.left - union_.left) * scale_;
        // Keeps the right edge inside: width 400 at 500 in an 800 frame moves to 400.
        page.offset = page.width + t <= width_ ? t : double(width_) - page.width;
    }
    return page;
}

}  // namespace vividoc
