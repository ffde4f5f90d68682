#pragma once

#include "canvas_nodes/PointT.h"
#include "canvas_nodes/Timestamp.h"

#include <cstdint>

namespace zelui::ui {

// The click count of a window's mouse events: Windows' own double click gives 2,
// each further press in time one more, releases repeat their press's count, and
// moves carry the count of the last press or release while it lasts.
class ClickCounter {
public:
    // The system's double-click time and rectangle.
    ClickCounter();
    ClickCounter(std::uint32_t doubleClickMilliseconds, std::int32_t rectWidth, std::int32_t rectHeight)
        : doubleClickSeconds_(doubleClickMilliseconds * 0.001),
          halfWidth_(rectWidth / 2),
          halfHeight_(rectHeight / 2) {}

    // `proposed`: 1 for button-down and button-up messages, 2 for double-click
    // messages, 0 for moves.
    std::int32_t Count(std::int32_t kind, std::int32_t button, zelcore::geom::PointT<long> position,
                       std::int32_t proposed, const Timestamp& now);

private:
    bool nearLastPress(zelcore::geom::PointT<long> position) const;

    double doubleClickSeconds_;
    long halfWidth_;
    long halfHeight_;
    bool hasLast_ = false;
    Timestamp lastTime_;
    std::int32_t lastKind_ = 0;
    std::int32_t lastButton_ = 0;
    zelcore::geom::PointT<long> lastPressPosition_;
    std::int32_t lastPressCount_ = 0;
};

}  // namespace zelui::ui
