// Failed allocations over the whole kitchen-sink import in process: whatever
// allocation fails, the import ends with the elements it could not make
// missing or with a clean end, never a crash, and leaves no element and no
// block behind.
#include "KitchenSink.h"
#include "MemoryImport.h"
#include "ScanRounds.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>

namespace {

using memory_import::contains;

// Failure points an import under emulation can afford in well under a
// minute; TSMOD_SCAN_ROUNDS asks for more, and a count at least the import's
// allocations sweeps every one.
constexpr uint32_t kPoints = 32;

// Read in this process under the recovery reader, as the reader selection
// opens a document a server has read whole, so no server is started.
ITSReader* openInProcess(const char* path) {
    ITSReader* local = GetTSFileReader(path);
    return local ? create_recovery_reader(TSReaderHolder(local)) : nullptr;
}

// The opener for the length of the test, put back however the test ends.
class InProcessOpener {
public:
    InProcessOpener() : previous_(FSINTF::SetReaderOpener(openInProcess)) {}
    ~InProcessOpener() { FSINTF::SetReaderOpener(previous_); }
    InProcessOpener(const InProcessOpener&) = delete;
    InProcessOpener& operator=(const InProcessOpener&) = delete;

private:
    FSINTF::ReaderOpener previous_;
};

std::string importFailingAt(mvhost::ImportOptions options, uint32_t failAt) {
    options.failAlloc = failAt;
    const std::string dump = mvhost::runImport(options);
    tsmodule::releaseRecordBuffer();
    return dump;
}

// A bound on the allocations of the whole import: the first failure point,
// doubling, that the import never reaches.
uint32_t allocationBound(const mvhost::ImportOptions& options, const std::string& clean) {
    uint32_t bound = 1024;
    while (bound < (1u << 24) && importFailingAt(options, bound) != clean) bound *= 2;
    return bound;
}

// The first points, where the reader and the support are made, and then
// points spread over the whole import by the seed.
std::set<uint32_t> failurePoints(uint32_t bound, uint32_t count, uint32_t seed) {
    std::set<uint32_t> points;
    if (count >= bound) {
        for (uint32_t n = 1; n <= bound; ++n) points.insert(n);
        return points;
    }
    for (uint32_t n = 1; n <= std::min(count / 4, bound); ++n) points.insert(n);
    std::mt19937 random(seed);
    while (points.size() < count) points.insert(1 + random() % bound);
    return points;
}

TEST(KitchenSinkFailureSweep, EveryFailedAllocationEndsWithElementsMissingOrACleanEnd) {
    const testing_support::TempDir folder(L"failure-sweep");
    const mvhost::ImportOptions options = kitchen_sink::importOf(kitchen_sink::write(folder.path(), "7J"));
    const InProcessOpener opener;
    const std::string clean = importFailingAt(options, 0);
    ASSERT_TRUE(contains(clean, "\nend-read: done\n")) << clean;
    const uint32_t bound = allocationBound(options, clean);
    ASSERT_LT(bound, 1u << 24) << "an import with every allocation allowed never matched the clean one";

    uint32_t failed = 0;
    const uint32_t seed = kitchen_sink::scanFirstSeed();
    for (const uint32_t failAt : failurePoints(bound, kitchen_sink::scanRounds(kPoints), seed)) {
        const std::string dump = importFailingAt(options, failAt);
        if (dump != clean) ++failed;
        EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << "allocation " << failAt << "\n"
                                                                          << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << "allocation " << failAt << "\n" << dump;
    }
    std::printf("%u of the points up to %u struck the import\n", failed, bound);
    // The points reached the import: a sweep where no failure ever struck
    // tested nothing.
    EXPECT_GT(failed, 0u);
}

}  // namespace
