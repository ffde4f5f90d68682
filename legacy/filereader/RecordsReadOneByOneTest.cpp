// Records read one at a time through the readers GetTSFileReader hands out,
// in every record layout: by RID, by RIX and within a range, the same record
// comes back in the same canonical form, RIDs with gaps between them included.
#include "support/TempDir.h"
#include "testing/ReaderTestFiles.h"
#include "tsreader/TSFileReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using reader_testing::ansiPath;
using reader_testing::TempFolderScope;
using reader_testing::writeDocument;
using testing_support::TempDir;

struct CloseReader {
    void operator()(ITSReader* reader) const { reader->Close(); }
};
using Reader = std::unique_ptr<ITSReader, CloseReader>;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kParagraphStyleClass = 20;
constexpr RID kStyleRIDs[] = {0x71, 0x73, 0x74};

// Three paragraph styles, RID 0x72 missing; the second one has tab stops, as
// the styles a kitchen sink's body text takes.
std::string styles(const std::string& layout) {
    return "layout " + layout + R"(
publication
set paragraphStyles styles
table 20 label=styles
record named rid=0x71
set name "Heading"
record named rid=0x73
set name "Body"
set tabCount 2
set tab1.position 720
set tab2.position 1440
set paragraph.alignment 3
record named rid=0x74
set name "TOC title"
set basedOn 0x73
)";
}

TID styleTable(ITSReader& reader, TableInfo& info) {
    uint32_t tables = 0;
    EXPECT_EQ(reader.GetTableCount(tables), kReaderOK);
    for (TID tid = 0; tid < tables; ++tid)
        if (reader.GetTableInfo(tid, info) == kReaderOK && info.tableClass == kParagraphStyleClass &&
            info.count > 0)
            return tid;
    ADD_FAILURE() << "no paragraph style table";
    return kNoTID;
}

// English layouts are converted on the way out; a record read by RID is
// converted once, as one read by RIX, not a second time over its own source.
TEST(RecordsReadOneByOne, ByRIDByRIXAndInARangeAlikeInEveryLayout) {
    TempDir folder;
    TempFolderScope temp(folder.path());
    for (const char* layout : {"6E", "6J", "7E", "7J"}) {
        SCOPED_TRACE(layout);
        const std::wstring name = L"styles_" + std::wstring(layout, layout + 2) + L".q65";
        Reader reader(GetTSFileReader(ansiPath(writeDocument(folder, name, styles(layout))).c_str()));
        ASSERT_TRUE(reader);
        TableInfo info;
        const TID tid = styleTable(*reader, info);
        ASSERT_NE(tid, kNoTID);
        ASSERT_EQ(info.count, 3u);
        Bytes range(size_t{info.recordSize} * info.count);
        ASSERT_EQ(reader->ReadRange(tid, 0, info.count, range.data()), kReaderOK);
        for (RIX expected = 0; expected < info.count; ++expected) {
            const RID rid = kStyleRIDs[expected];
            SCOPED_TRACE(testing::Message() << "RID 0x" << std::hex << rid);
            const Bytes stored(range.begin() + expected * info.recordSize,
                               range.begin() + (expected + 1) * info.recordSize);
            RID last = 0;
            std::memcpy(&last, stored.data() + stored.size() - 4, 4);
            EXPECT_EQ(last, rid);
            RIX rix = kNoRecord;
            EXPECT_EQ(reader->RIDToRIX(tid, rid, rix), kReaderOK);
            EXPECT_EQ(rix, expected);
            Bytes byRIX(info.recordSize, 0xCC), byRID(info.recordSize, 0xCC);
            ASSERT_EQ(reader->ReadRecordByRIX(tid, expected, byRIX.data()), kReaderOK);
            ASSERT_EQ(reader->ReadRecordByRID(tid, rid, byRID.data()), kReaderOK);
            EXPECT_EQ(byRIX, stored);
            EXPECT_EQ(byRID, stored);
        }
    }
}

}  // namespace
