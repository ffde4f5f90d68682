#pragma once

#include "canvas_nodes/RectT.h"

#include <deque>

namespace zelui::utility {

using zelcore::geom::RectL;

// The monitors as rectangles, the primary first, and the rules that keep a window
// where the user can reach it. `Refresh` fills the list; the rules work on whatever
// the list holds.
class MonitorInfo {
public:
    MonitorInfo() = default;
    MonitorInfo(const MonitorInfo&) = delete;
    MonitorInfo& operator=(const MonitorInfo&) = delete;
    virtual ~MonitorInfo() = default;

    virtual void Refresh() = 0;
    // Refreshes, then asks whether `rect` meets a monitor with a positive area.
    virtual bool IsRectOnScreen(const RectL& rect);
    // Moves (never resizes) a window rectangle lying off every monitor back so that
    // 100 units of it show; with `whole` false only its title strip (10 high) counts.
    // True when it was moved; false without a rectangle.
    virtual bool EnsureRectReachable(RectL* rect, bool whole);
    virtual const char* GetDeviceName(const RectL& rect) = 0;

    // The single monitor, else the one sharing the largest area with `rect`, else the
    // nearest by edge distance. Does not refresh; an empty list gives an empty rectangle.
    RectL GetWorkAreaForRect(const RectL& rect) const;
    // Refreshes; false when there is no monitor.
    bool GetPrimaryMonitorRect(RectL& out);

    const std::deque<RectL>& Monitors() const { return monitors_; }

protected:
    std::deque<RectL> monitors_;
};

}  // namespace zelui::utility
