#include "marvosa/MVPreference.h"
#include "marvosa/MVReader.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "testing/SupportTesting.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <string>

extern "C" MVReader* GetReader();

namespace {

using recovery_testing::MemoryTSReader;

// A document of nothing but its publication record.
MemoryTSReader* publicationOnly() {
    MemoryTSReader::Table publication;
    publication.tableClass = 24;
    publication.recordSize = TS65Support::kPublicationRecordSize;
    publication.records = {std::vector<uint8_t>(TS65Support::kPublicationRecordSize, 0)};
    return new MemoryTSReader({publication});
}

// An import through the reader linked in; the opener hands out the document,
// whatever the file holds.
mvhost::ImportOptions inProcessImport(const testing_support::TempDir& folder) {
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = folder.path() / L"memory.q65";
    testing_support::writeFileBytes(options.document, "opened from memory\n");
    options.forceRead = true;
    return options;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Hands the file interface's opener the documents of one test and puts the
// old one back.
class OpenerScope {
public:
    OpenerScope() : previous_(FSINTF::SetReaderOpener(support_testing::takeNext)) {}
    ~OpenerScope() {
        if (ITSReader* unopened = support_testing::takeNext("")) unopened->Close();
        FSINTF::SetReaderOpener(previous_);
    }

private:
    FSINTF::ReaderOpener previous_;
};

TEST(ReaderRead, AnUnreadablePublicationRecordReachesTheHostAndEndsCleanly) {
    const OpenerScope opener;
    auto* document = publicationOnly();
    document->failRIX(0, 0);
    support_testing::openNext(document);
    const testing_support::TempDir folder(L"reader-read");
    mvhost::ImportOptions options = inProcessImport(folder);
    const std::string dump = mvhost::runImport(options);
    EXPECT_TRUE(contains(dump, "TS65FailedRead")) << dump;
    EXPECT_TRUE(contains(dump, "\nend-read: done\n")) << dump;
    // The shared record buffer lives as long as the module; linked in, that
    // is the test program.
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

TEST(ReaderRead, TheSizePreferenceReachesTheSupport) {
    for (const uint16_t chosen : {0, 1}) {
        const OpenerScope opener;
        support_testing::openNext(publicationOnly());
        MVReader* reader = GetReader();
        MVPreferenceList preferences;
        reader->GetPreferences(&preferences);
        preferences.GetNthPreference(0)->SetCurrentValue(chosen);
        reader->Read(nullptr, &preferences);
        TS65Support* support = AcquireTS65Support();
        ASSERT_NE(support->GetSizePreferenceFlag(), nullptr);
        EXPECT_EQ(*support->GetSizePreferenceFlag(), chosen);
        ReleaseTS65Support();
        reader->EndRead();
        delete reader;
    }
}

TEST(ReaderRead, TheReaderLeavesTheSupportToThoseStillHoldingIt) {
    const OpenerScope opener;
    support_testing::openNext(publicationOnly());
    TS65Support* held = AcquireTS65Support();
    MVReader* reader = GetReader();
    reader->Read(nullptr, nullptr);
    held->SetDocumentWordB(77);
    delete reader;
    // An element the host still holds keeps its reference, so the support it
    // reads from must still be the same one.
    EXPECT_EQ(AcquireTS65Support(), held);
    EXPECT_EQ(held->GetDocumentWordB(), 77u);
    ReleaseTS65Support();
    ReleaseTS65Support();
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

ITSReader* openPublicationOnly(const char*) { return publicationOnly(); }

TEST(ReaderRead, EveryFailedAllocationEndsTheImportCleanly) {
    const auto previous = FSINTF::SetReaderOpener(openPublicationOnly);
    const testing_support::TempDir folder(L"reader-read");
    mvhost::ImportOptions options = inProcessImport(folder);
    const std::string clean = mvhost::runImport(options);
    tsmodule::releaseRecordBuffer();
    bool reachedTheEnd = false;
    for (uint32_t failAt = 1; failAt < 200 && !reachedTheEnd; ++failAt) {
        options.failAlloc = failAt;
        const std::string dump = mvhost::runImport(options);
        reachedTheEnd = dump == clean;
        EXPECT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << failAt << "\n" << dump;
        tsmodule::releaseRecordBuffer();
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u) << failAt << "\n" << dump;
    }
    EXPECT_TRUE(reachedTheEnd);
    FSINTF::SetReaderOpener(previous);
}

}  // namespace
