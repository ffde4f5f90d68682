// Imports of random publication records beside random "ObjectList" streams:
// none may crash, hang or leave an element or a block behind. A watchdog
// prints the seed of any import that takes more than ten seconds, so that a
// hang can be replayed.
#include "ImportWatchdog.h"
#include "MemoryImport.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TestDepth.h"
#include "testing/SupportTesting.h"
#include "tsfixture/FixtureDocument.h"
#include "tsfixture/FixtureWriter.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Enough to reach the odd fields and stream shapes in a few seconds under
// emulation (about 10 ms an import natively); `scripts/test --long` imports
// fifty times as many.
const uint32_t kImports = testing_support::testDepth(200u, 10000u);

std::vector<uint8_t> randomRecord(std::mt19937& random) {
    std::vector<uint8_t> record(TS65Support::kPublicationRecordSize);
    for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
    return record;
}

// Mostly well-formed lists with random counts, lengths and skipped words,
// some of them plain noise.
std::string randomObjectList(std::mt19937& random) {
    if (random() % 8 == 0) {
        std::string noise(random() % 64, '\0');
        for (char& byte : noise) byte = static_cast<char>(random());
        return noise;
    }
    std::vector<tsfixture::HyperContentRecord> records(random() % 5);
    for (auto& record : records) {
        record.length = random() % 3 == 0 ? random() % 400 : 304 + random() % 40;
        record.identifier = static_cast<uint32_t>(random());
        record.kind = random() % 4;
        record.name = "entry";
    }
    std::optional<uint32_t> skipped;
    if (random() % 2) skipped = 100000 + random() % 1000;
    std::string bytes = tsfixture::objectListBytes(records, skipped);
    // A count that claims more than the stream holds.
    if (!bytes.empty() && random() % 4 == 0) bytes[3] = static_cast<char>(random());
    return bytes;
}

TEST(RandomDocumentScan, RandomPublicationsAndObjectListsEndCleanly) {
    const memory_import::OpenerScope opener;
    const testing_support::TempDir folder(L"random-scan");
    mvhost::ImportOptions options = memory_import::inProcessImport(folder);
    ImportWatchdog watchdog;
    for (uint32_t seed = 1; seed <= kImports; ++seed) {
        std::mt19937 random(seed);
        tsfixture::FixtureDocument file;
        file.rawMainStream = "not read: the opener hands out the document";
        file.entries.push_back({tsfixture::kObjectListPath, randomObjectList(random)});
        tsfixture::writeFixture(file, options.document);
        support_testing::openNext(memory_import::skeletonDocument(randomRecord(random)));
        watchdog.starting(seed);
        const std::string dump = mvhost::runImport(options);
        tsmodule::releaseRecordBuffer();
        ASSERT_TRUE(memory_import::contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n"
                                                                                         << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
}

}  // namespace
