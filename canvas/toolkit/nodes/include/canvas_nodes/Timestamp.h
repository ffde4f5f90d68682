#pragma once

#include <cstdint>

namespace zelui::ui {

// A moment, measured with the performance counter when the machine has one and
// with the tick count always.
struct Timestamp {
    bool valid = false;
    std::uint32_t tickCount = 0;
    std::int64_t frequency = 0;  // 0: no performance counter
    std::int64_t counter = 0;
};

Timestamp CaptureTimestamp();

// Seconds from `earlier` to `later`; by the tick count, across its 32-bit wrap,
// unless both stamps carry the performance counter.
long double SecondsBetween(const Timestamp& later, const Timestamp& earlier);

}  // namespace zelui::ui
