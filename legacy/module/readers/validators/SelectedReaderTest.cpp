// A generated document that needs the validators' repairs, opened the way the
// reader module opens one: select_ts_reader reads it whole in the reader
// server, then reads it in process through the validated recovery reader.
#include "RecordFields.h"
#include "support/FileBytes.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "testing/ReaderTestFiles.h"
#include "tsrecovery/ReaderSelection.h"
#include "tsrecovery/TSRecoveryReader.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <vector>

namespace {

using namespace record_fields;
using testing_support::TempDir;

struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};

std::vector<uint8_t> record(ITSReader& reader, TID tid, RIX rix) {
    TableInfo info;
    if (reader.GetTableInfo(tid, info) != kReaderOK) return {};
    std::vector<uint8_t> bytes(info.recordSize);
    if (reader.ReadRecordByRIX(tid, rix, bytes.data()) != kReaderOK) return {};
    return bytes;
}

std::vector<uint16_t> runLengths(ITSReader& reader, TID tid) {
    std::vector<uint16_t> lengths;
    TableInfo info;
    if (reader.GetTableInfo(tid, info) != kReaderOK) return lengths;
    for (RIX rix = 0; rix < info.count; ++rix) lengths.push_back(u16(record(reader, tid, rix).data(), 0));
    return lengths;
}

TEST(SelectedReader, ADamagedDocumentReachesTheModuleRepaired) {
    TempDir dir(L"selectedrepairs");
    // TIDs: 0 publication, 1 pages, 2 stories, 3 holes, 4 text, 5 paragraph runs.
    const std::string description =
        testing_support::readFileBytes(std::filesystem::path(testing_support::projectSourceDir()) /
                                       "tools/tsfixture/examples/repairs-7J.tsfx");
    CoInitialize(nullptr);
    const auto path = reader_testing::writeDocument(dir, L"repairs.tsd", description);
    CoUninitialize();
    reader_testing::TempFolderScope temp(dir / L"tmp");
    std::unique_ptr<ITSReader, CloseReader> reader(
        select_ts_reader(reader_testing::ansiPath(path).c_str(), 0));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(is_reader_out_of_process(reader.get()));

    // Double-sided facing letter pages: left -12240 to 0, right 0 to 12240,
    // both from -7920 to 7920.
    const auto publication = record(*reader, 0, 0);
    ASSERT_EQ(publication.size(), 2474u);
    EXPECT_EQ(u16(publication.data(), 0), 3);
    const int16_t pages[] = {-12240, -7920, 0, 7920, 0, -7920, 12240, 7920};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(s16(publication.data(), 56 + 2 * i), pages[i]) << i;

    TableInfo info;
    ASSERT_EQ(reader->GetTableInfo(1, info), kReaderOK);
    EXPECT_EQ(info.count, 999u);

    // The story gets character runs that cover its text; its paragraph runs
    // end with the text and the table is cut after the run that completes it.
    const auto story = record(*reader, 2, 0);
    ASSERT_EQ(story.size(), 40u);
    const TID characterRuns = u16(story.data(), 6);
    ASSERT_NE(characterRuns, 0xFFFF);
    ASSERT_EQ(reader->GetTableInfo(characterRuns, info), kReaderOK);
    EXPECT_EQ(info.tableClass, 28);
    EXPECT_EQ(runLengths(*reader, characterRuns), (std::vector<uint16_t>{65535, 4465}));
    EXPECT_EQ(runLengths(*reader, 5), (std::vector<uint16_t>{65535, 4465}));

    const auto* recovery = dynamic_cast<TSRecoveryReader*>(reader.get());
    ASSERT_NE(recovery, nullptr);
    EXPECT_EQ(recovery->store().cuts().count(5), 1u);
}

}  // namespace
