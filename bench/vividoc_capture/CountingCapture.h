// A capture port that only counts what it paints, reading each path as a
// writer would; the benchmarks' stand-in for the exporter's own port.
#pragma once

#include "QuietCapture.h"

namespace vividoc_bench {

class CountingCapture : public vividoc_testing::QuietCapture {
public:
    long paints = 0;

    KIVErr Fill(GState* gs) override { return count(gs); }
    KIVErr Stroke(GState* gs) override { return count(gs); }
    KIVErr Show(KIVContainer, const float (*)[6], KIVInt32, GState* gs) override { return count(gs); }

private:
    KIVErr count(GState* gs) {
        gs->GetPath();
        ++paints;
        return nullptr;
    }
};

}  // namespace vividoc_bench
