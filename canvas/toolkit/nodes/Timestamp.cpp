#include "canvas_nodes/Timestamp.h"

#include <windows.h>

namespace zelui::ui {

namespace {

// Asked once per process; a failed query or a value that is not positive means the
// tick count has to do.
std::int64_t performanceFrequency() {
    static const std::int64_t frequency = [] {
        LARGE_INTEGER value{};
        if (!QueryPerformanceFrequency(&value) || value.QuadPart <= 0) return std::int64_t{0};
        return static_cast<std::int64_t>(value.QuadPart);
    }();
    return frequency;
}

}  // namespace

Timestamp CaptureTimestamp() {
    Timestamp stamp;
    stamp.tickCount = GetTickCount();
    stamp.frequency = performanceFrequency();
    stamp.valid = true;
    if (stamp.frequency != 0) {
        LARGE_INTEGER value{};
        QueryPerformanceCounter(&value);
        stamp.counter = value.QuadPart;
    }
    return stamp;
}

long double SecondsBetween(const Timestamp& later, const Timestamp& earlier) {
    if (later.frequency != 0 && earlier.frequency != 0)
        return static_cast<long double>(later.counter - earlier.counter) /
               static_cast<long double>(later.frequency);
    const std::uint32_t ticks = later.tickCount - earlier.tickCount;
    return static_cast<long double>(ticks) * 0.001L;
}

}  // namespace zelui::ui
