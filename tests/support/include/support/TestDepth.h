#pragma once

#include <cstdlib>
#include <cstring>

namespace testing_support {

// Storms, sweeps and scans run a bounded depth under CI, where every suite
// shares a time budget with the rest; `scripts/test --long` sets
// PROJECT_TEST_DEPTH=long and each runs its long depth instead.
inline bool longTestDepth() {
    const char* depth = std::getenv("PROJECT_TEST_DEPTH");
    return depth != nullptr && std::strcmp(depth, "long") == 0;
}

// The depth a knob runs at: `ci` by default, `longer` under `scripts/test --long`.
template <typename Count>
Count testDepth(Count ci, Count longer) {
    return longTestDepth() ? longer : ci;
}

}  // namespace testing_support
