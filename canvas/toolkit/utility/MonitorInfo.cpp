/*
 * Answers which monitor a rectangle belongs to and moves unreachable rectangles back into view.
 * IsRectOnScreen, EnsureRectReachable and GetPrimaryMonitorRect refresh the monitor list first,
 * whereas GetWorkAreaForRect works on the list as it stands. The primary monitor is expected at
 * the front of that list.
 */
#include "canvas_utility/MonitorInfo.h"

#include <cmath>

namespace zelui::utility {

namespace {

constexpr long kReachableMargin = 100;
constexpr long kTitleStripHeight = 10;

long areaOf(RectL rect) { return rect.IsEmpty() ? 0 : rect.width * rect.height; }

// The gap between two spans on one axis, 0 when they overlap.
long gapBetween(long start, long end, long otherStart, long otherEnd) {
    if (start > otherEnd) return start - otherEnd;
    if (otherStart > end) return otherStart - end;
    return 0;
}

}  // namespace

bool MonitorInfo::IsRectOnScreen(const RectL& rect) {
    Refresh();
    for (RectL monitor : monitors_) {
        monitor.Intersect(rect);
        if (!monitor.IsEmpty()) return true;
    }
    return false;
}

RectL MonitorInfo::GetWorkAreaForRect(const RectL& rect) const {
    if (monitors_.empty()) return {};
    if (monitors_.size() == 1) return monitors_.front();
    const RectL* best = nullptr;
    long bestArea = 0;
    for (const RectL& monitor : monitors_) {
        RectL shared = monitor;
        shared.Intersect(rect);
        // Only a strictly larger share replaces the best so far, so equal shares keep the earlier
        // monitor.
        if (!best || areaOf(shared) > bestArea) {
            best = &monitor;
            bestArea = areaOf(shared);
        }
    }
    // Without any overlap the search starts again by edge distance. The list is not empty here, so
    // best is set before it is dereferenced.
    if (bestArea > 0) return *best;
    long nearestDistance = 0;
    best = nullptr;
    for (const RectL& monitor : monitors_) {
        const double dx = gapBetween(rect.x, rect.right(), monitor.x, monitor.right());
        const double dy = gapBetween(rect.y, rect.bottom(), monitor.y, monitor.bottom());
        const long distance = static_cast<long>(std::sqrt(dx * dx + dy * dy));
        if (!best || distance < nearestDistance) {
            best = &monitor;
            nearestDistance = distance;
        }
    }
    return *best;
}

bool MonitorInfo::EnsureRectReachable(RectL* rect, bool whole) {
    if (!rect) return false;
    Refresh();
    RectL tested = *rect;
    // Otherwise only the top 10 units count, so a body on screen does not help when the title
    // strip is off it.
    if (!whole) tested.height = kTitleStripHeight;
    if (IsRectOnScreen(tested)) return false;
    const RectL area = GetWorkAreaForRect(*rect);
    // Leaves 100 units inside the area: with a right edge of 1920, x = 2500 becomes 1820. On the
    // left, x = -900 with width 400 becomes 0 + 100 - 400 = -300. The size never changes.
    if (rect->x > area.right() - kReachableMargin)
        rect->x = area.right() - kReachableMargin;
    else if (rect->x + rect->width < area.x + kReachableMargin)
        rect->x = area.x + kReachableMargin - rect->width;
    if (rect->y > area.bottom() - kReachableMargin)
        rect->y = area.bottom() - kReachableMargin;
    else if (rect->y + tested.height < area.y + kReachableMargin)
        rect->y = area.y + kReachableMargin - tested.height;
    return true;
}

bool MonitorInfo::GetPrimaryMonitorRect(RectL& out) {
    Refresh();
    if (monitors_.empty()) return false;
    out = monitors_.front();
    return true;
}

}  // namespace zelui::utility
