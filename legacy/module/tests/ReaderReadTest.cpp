/*
 * Checks the reader's dealings with the support object it shares with its elements, and how it
 * ends when a read or an allocation fails. Two tests go through the host's import, and two call
 * the reader by hand. The support is counted by reference, so each acquire in a test is paired
 * with a release. The record buffer is shared too and has to be released before memory blocks are
 * counted.
 */
#include "MemoryImport.h"
#include "marvosa/MVPreference.h"
#include "marvosa/MVReader.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "testing/SupportTesting.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <string>

extern "C" MVReader* GetReader();

namespace {

using memory_import::contains;
using memory_import::inProcessImport;
using memory_import::OpenerScope;
using memory_import::skeletonDocument;

TEST(ReaderRead, AnUnreadablePublicationRecordReachesTheHostAndEndsCleanly) {
    const OpenerScope opener;
    auto* document = skeletonDocument();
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
    // Both values are tried, so a flag that merely kept a fixed default would fail one of the
    // rounds.
    for (const uint16_t chosen : {0, 1}) {
        const OpenerScope opener;
        support_testing::openNext(skeletonDocument());
        MVReader* reader = GetReader();
        MVPreferenceList preferences;
        reader->GetPreferences(&preferences);
        // Has to come before Read, which is given the list and passes the choice on to the
        // support.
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
    support_testing::openNext(skeletonDocument());
    TS65Support* held = AcquireTS65Support();
    MVReader* reader = GetReader();
    reader->Read(nullptr, nullptr);
    // A mark on this one object: a support made anew after the reader is gone would not be
    // expected to carry 77.
    held->SetDocumentWordB(77);
    delete reader;
    // An element the host still holds keeps its reference, so the support it
    // reads from must still be the same one.
    EXPECT_EQ(AcquireTS65Support(), held);
    EXPECT_EQ(held->GetDocumentWordB(), 77u);
    // Two releases for two acquires, the one kept in held and the one made inside the comparison
    // above.
    ReleaseTS65Support();
    ReleaseTS65Support();
    tsmodule::releaseRecordBuffer();
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

// Makes a new document at every open, so repeated imports need none queued beforehand.
ITSReader* openSkeletonDocument(const char*) { return skeletonDocument(); }

TEST(ReaderRead, EveryFailedAllocationEndsTheImportCleanly) {
    const auto previous = FSINTF::SetReaderOpener(openSkeletonDocument);
    const testing_support::TempDir folder(L"reader-read");
    memory_import::expectEveryFailedAllocationEndsCleanly(inProcessImport(folder));
    FSINTF::SetReaderOpener(previous);
}

}  // namespace
