// The benchmark's publications are documents the legacy application could have
// written: the recovery pass the import opens them through finds nothing to
// repair, add or cut, so the benchmark measures the walk of what it wrote.
#include "PublicationText.h"

#include "support/TempDir.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecoveryReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

constexpr uint32_t kPublicationBytes = 2474;

struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};
using RecoveryReader = std::unique_ptr<TSRecoveryReader, CloseReader>;

// The document opened in process and validated, as the import opens it once
// the reader server has read it whole.
RecoveryReader openValidated(const TempDir& dir, const std::string& description) {
    const auto path = dir / L"publication.q65";
    CoInitialize(nullptr);
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    CoUninitialize();
    const TSReaderHolder inner(GetTSFileReader(path.string().c_str()));
    return RecoveryReader(create_recovery_reader(inner));
}

// A lone first page; a facing spread and a lone last page.
TEST(BenchmarkPublication, TheRecoveryPassFindsNothingToMend) {
    for (const int pages : {1, 4}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        TempDir dir(L"benchpublication");
        const RecoveryReader reader = openValidated(dir, publicationText(pages));
        ASSERT_TRUE(reader);
        EXPECT_TRUE(reader->store().cuts().empty());
        EXPECT_TRUE(reader->syntheticTables().empty());
        for (const auto& [tid, ranges] : reader->store().patches())
            ADD_FAILURE() << "table " << tid << " has " << ranges.size()
                          << " repaired records, the first at RIX " << ranges.front().first;
    }
}

// kMostPages is the reader's own limit: one page more is cut without a word,
// so the generator refuses to write it.
TEST(BenchmarkPublication, PagesStopWhereThePageTableIsCut) {
    EXPECT_THROW(publicationText(kMostPages + 1), std::invalid_argument);
    EXPECT_THROW(publicationText(0), std::invalid_argument);
    for (const int pages : {kMostPages, kMostPages + 1}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        TempDir dir(L"benchpagelimit");
        const RecoveryReader reader = openValidated(
            dir, "layout 7J\npublication\nset regularPages pages\ntable 5 label=pages\nrecord named count=" +
                     std::to_string(pages) + "\nset drawingObjects objects\ntable 25 label=objects\n");
        ASSERT_TRUE(reader);
        std::vector<uint8_t> publication(kPublicationBytes);
        ASSERT_EQ(reader->ReadRecordByRIX(0, 0, publication.data()), kReaderOK);
        const TID regularPages = static_cast<TID>(publication[2] | publication[3] << 8);
        TableInfo info;
        ASSERT_EQ(reader->GetTableInfo(regularPages, info), kReaderOK);
        EXPECT_EQ(info.tableClass, 5);
        EXPECT_EQ(info.count, static_cast<uint32_t>(kMostPages));
    }
}

}  // namespace
