// A host path's points, operators and flags as the path answers them.
#pragma once

#include "kiv/kiv_rov.h"
#include "vividoc/HostHandles.h"

#include <gtest/gtest.h>

#include <vector>

namespace vividoc_testing {

// Both numbers start at -1, so a count or flags value the path did not write cannot pass for a
// real zero.
struct PathPoints {
    KIVInt32 count = -1;
    std::vector<float> points;
    std::vector<KIVInt32> ops;
    KIVInt32 flags = -1;
};

inline PathPoints ReadPath(const vividoc::CROVPath& path) {
    PathPoints read;
    const float* points = nullptr;
    const KIVInt32* ops = nullptr;
    EXPECT_EQ(path.proc<kivclient::ROVPathRows::GetPathPoints>()(path.get(), &read.count, &points, &ops,
                                                                 &read.flags),
              nullptr);
    // Each operator goes with two floats, so a count of 3 copies six floats and three operators. A
    // zero or untouched count skips the copy, as the pointers may still be null.
    if (read.count > 0) {
        read.points.assign(points, points + 2 * read.count);
        read.ops.assign(ops, ops + read.count);
    }
    return read;
}

}  // namespace vividoc_testing
