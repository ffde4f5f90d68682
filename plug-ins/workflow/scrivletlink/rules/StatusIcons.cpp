/*
 * Chooses a status icon from a story's state and supplies the measurements needed to place and
 * bound it. iconForState picks an ID, iconChange compares it with the loaded one, and iconSize
 * feeds both the offset and the running maximum in LargestIcon. Only LargestIcon holds state.
 */
#include "StatusIcons.h"

#include "ScrivletIds.h"

#include <cmath>

namespace scrivletlink {

namespace {
constexpr double kTolerance = 0.00000001;
}

std::uint32_t iconForState(std::int32_t lock, std::int32_t resource, bool outOfDate) {
    const bool missing = resource == kResourceMissing;
    // This start value stands unless a case below replaces it, so an unlisted lock state still
    // shows a missing file.
    std::uint32_t icon = missing ? kIconMissing : kNoIcon;
    switch (lock) {
    case kLockAvailable:
        if (!missing) icon = outOfDate ? kIconAvailableOutOfDate : kIconAvailable;
        break;
    case kLockInUse:
        if (!missing) icon = outOfDate ? kIconInUseOutOfDate : kIconInUse;
        break;
    case kLockEditing:
        // Editing here wins over a missing file: the user holds the story.
        icon = outOfDate ? kIconEditingOutOfDate : kIconEditing;
        break;
    case 0:
    case 1:
        // These states show no icon of their own; an outdated file borrows the available one's
        // out-of-date icon.
        if (!missing && outOfDate) icon = kIconAvailableOutOfDate;
        break;
    default:
        break;
    }
    return icon;
}

IconSize iconSize(std::uint32_t icon) {
    switch (icon) {
    case kIconAvailable:
    case kIconEditing:
    case kIconMonitorPencil:
    case kIconInUse:
        return {16, 16};
    case kIconAvailableOutOfDate:
    case kIconEditingOutOfDate:
    case kIconFrameOutOfDate:
    case kIconInUseOutOfDate:
        return {24, 18};
    case kIconMissing:
        return {14, 14};
    default:
        return {};
    }
}

int offsetForHeight(double iconHeight) {
    // Heights 16 and 18 give 8 and 9; height 0 gives floor(0.5), which is 0.
    return static_cast<int>(std::floor((iconHeight + 1) * 0.5));
}

int iconOffset(std::uint32_t icon) {
    return offsetForHeight(iconSize(icon).height);
}

IconChange iconChange(std::uint32_t loaded, std::uint32_t answered) {
    if (answered == kNoIcon) return loaded == kNoIcon ? IconChange::Keep : IconChange::Clear;
    return answered == loaded ? IconChange::Keep : IconChange::Load;
}

void LargestIcon::include(double iconWidth, double iconHeight) {
    // Each axis is compared on its own, so the two maxima may come from different icons.
    if (iconHeight > height + kTolerance) height = iconHeight;
    if (iconWidth > width + kTolerance) width = iconWidth;
}

bool LargestIcon::measured() const {
    // Looks at the height alone, so including a 0 x 0 icon still counts as unmeasured.
    return std::fabs(height) >= kTolerance;
}

}  // namespace scrivletlink
