// The file interface over the reader of a real document, under the recovery
// reader, as the module opens it outside a server.
#include "marvosa/MVFileRef.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/FileInterfaceScan.h"
#include "testing/ReaderTestFiles.h"
#include "testing/ServerTestDocument.h"
#include "testing/SupportTesting.h"
#include "tsmodule/FSINTF.h"
#include "tsreader/TSFileReader.h"
#include "tsrecovery/TSValidationPass.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

namespace {

using support_testing::SupportScope;
constexpr uint32_t kNone = 0xFFFFFFFF;

ITSReader* openRecovered(const char* path) {
    return create_recovery_reader(TSReaderHolder(GetTSFileReader(path)));
}

class DocumentScan : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        document_ =
            reader_testing::writeDocument(dir_, L"scan.tsd", server_testing::manyTablesDescription(4, 700));
        CoUninitialize();
    }

    testing_support::TempDir dir_;
    std::filesystem::path document_;
};

TEST_F(DocumentScan, RandomReadsOfAGeneratedDocumentNeverCrashOrLeak) {
    SupportScope scope;
    reader_testing::TempFolderScope workingCopies(dir_.path() / "tmp");
    FSINTF::SetReaderOpener(openRecovered);
    // The readers live in module memory too: everything the document took is
    // counted, the shared record buffer (kept until unload) aside.
    tsmodule::releaseRecordBuffer();
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    ASSERT_EQ(scope.file().Open(MVSysFileRef(reader_testing::ansiPath(document_).c_str())), 0);
    void* record = nullptr;
    ASSERT_EQ(scope.file().GetRecord({0, 0, kNone, 0}, record), 0);

    // Tables 1 to 4 hold 1, 212, 423 and 634 records; table 5 is the byte stream.
    const support_testing::ScanChoices choices{{0, 1, 2, 3, 4, 5, 6, kNoTID},
                                               {kNone, 0, 1, 211, 212, 633, 634, 700},
                                               {kNone, 0, 1, 211, 212, 422, 633, 634, 699, 700},
                                               {0, 1, 2, 212, 634, 700, 0x10000, kNone}};
    const uint32_t kCalls = testing_support::testDepth(3000u, 30000u);
    const auto tally = support_testing::scanFileInterface(scope.file(), choices, kCalls, 6);
    EXPECT_GT(tally.succeeded, 0u);
    EXPECT_GT(tally.refused, 0u);
    uint32_t count = 0;
    EXPECT_EQ(scope.file().GetNumRecords({0, 5, kNone, kNone}, count), 0);  // still readable after the scan
    EXPECT_EQ(count, 700u);
    scope.support().Close();
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
}

}  // namespace
