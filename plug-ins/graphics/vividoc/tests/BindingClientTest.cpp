// The plug-in's build of the binding client: misses leave tables absent
// instead of raising, a refused container is held as null, a shared buffer
// that cannot be made gives its data back once, and every host error is
// handed to the host library, which raises it as the client's own error.
#include "PlugInClientTesting.h"
#include "StartFailures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using vividoc_testing::newContainer;
using vividoc_testing::newError;
using vividoc_testing::PlugInClientTest;
using vividoc_testing::referenceCount;
using vividoc_testing::releaseContainer;
using Tables = KIV_NT_NMT::CoreTables;

using PlugInClient = PlugInClientTest;

TEST_F(PlugInClient, StoppingAnUnstartedClientBindsAndCallsNothing) {
    // No start comes before this, so a nonzero count below would show the stop binding an
    // interface just to shut down.
    KIV_NT_NMT::StopKIVClient();
    for (const char* name : {"KIV", "KIVErrorInterface", "KIVContainerInterface", "KIVMemoryInterface"})
        EXPECT_EQ(KIVHost_Test_AcquireCount(name), 0) << name;
}

TEST_F(PlugInClient, AStartThatLacksSomethingAnswersZeroWithoutRaising) {
    for (const auto& [what, breakHost] : vividoc_testing::kStartFailures) {
        SCOPED_TRACE(what);
        KIVHost_Test_Reset();
        // Moving the count makes the client look its tables up again, so one case's outcome does
        // not carry over into the next.
        KIVHost_Test_BumpUnregisterCount();
        breakHost();
        // Neither a success nor the expected 0, so the check below passes only if the call
        // returned and gave its answer.
        int started = -1;
        EXPECT_NO_THROW(started = KIV_NT_NMT::StartKIVClient(acquire()));
        EXPECT_EQ(started, 0);
        // A stop follows the failed start as well; whatever that start took before it failed must
        // be given back by the time the host is checked.
        KIV_NT_NMT::StopKIVClient();
        kivhost_testing::expectCleanHost();
    }
    // Undoes the last case's breakage, leaving the null argument as the reason for the zero.
    KIVHost_Test_Reset();
    EXPECT_EQ(KIV_NT_NMT::StartKIVClient(nullptr), 0);
}

TEST_F(PlugInClient, AMissingRowMakesTheGetterNullAtEveryUseUntilTheHostHasItAgain) {
    start();
    KIVHost_Test_RemoveRow("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
    // start() may already have bound this table, so the count has to move before the removed row
    // can be noticed.
    KIVHost_Test_BumpUnregisterCount();
    for (int use = 0; use < 3; ++use) {
        decltype(Tables::sharedBuffers.get()) table = nullptr;
        EXPECT_NO_THROW(table = Tables::sharedBuffers.get());
        EXPECT_EQ(table, nullptr) << "use " << use;
    }
    // The test does not bump the count after this, so the getter has to try again by itself.
    KIVHost_Test_RestoreRow("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
    EXPECT_NE(Tables::sharedBuffers.get(), nullptr) << "not bound while missing, so tried again";
}

struct TestPortRows {
    static constexpr const char* kName = "VividocTestPortInterface";
    // The empty row ends the list and is not counted: two array elements, but kRowCount is 1.
    static constexpr kivclient::KIVProcRow kRows[] = {{"Draw", "VividocTestDrawProc"}, {}};
    static constexpr int kRowCount = 1;
};

// File-wide because the disposal callback is a plain function that cannot capture; each check sets
// it back to 0 first.
int disposed = 0;
void KIV_CALL countDisposal(void*, KIVInt32) { ++disposed; }

TEST_F(PlugInClient, ASharedBufferThatCannotBeMadeDisposesTheDataOnce) {
    start();
    // The first case fails before NewBuffer can be reached, the second in the first NewBuffer call
    // itself.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no shared-buffer interface",
         [] {
             KIVHost_Test_RemoveRow("KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc");
             KIVHost_Test_BumpUnregisterCount();
         }},
        {"NewBuffer answers null", [] { KIVHost_Test_FailNth(KIVHostFailNewBuffer, 1); }},
    };
    for (const auto& [what, breakHost] : cases) {
        SCOPED_TRACE(what);
        breakHost();
        disposed = 0;
        int data = 0;
        // A non-null marker that is never dereferenced, so the null seen below must come from the
        // call.
        KIVSharedBuff buffer = reinterpret_cast<KIVSharedBuff>(1);
        EXPECT_NO_THROW(buffer = KIV_NT_NMT::NewKIVSharedBuffer(4, &data, &countDisposal, 0));
        EXPECT_EQ(buffer, nullptr);
        // 0 would mean the data leaked, 2 that it was disposed twice.
        EXPECT_EQ(disposed, 1);
        KIVHost_Test_RestoreRow("KIVSharedBuffInterface", "KIVSharedBuffNewBufferV2Proc");
        KIVHost_Test_BumpUnregisterCount();
    }

    disposed = 0;
    int data = 0;
    KIVSharedBuff buffer = KIV_NT_NMT::NewKIVSharedBuffer(4, &data, &countDisposal, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(disposed, 0) << "the buffer owns the data";
    // Gives up the buffer's only reference, which moves the count from 0 to 1.
    Tables::sharedBuffers.get()->proc<kivclient::KIVSharedBuffRows::Release>()(buffer);
    EXPECT_EQ(disposed, 1);
}

TEST_F(PlugInClient, AContainerTheHostRefusesIsHeldAsNullAndFindsNoTable) {
    start();
    KIVContainer port = newContainer("VividocTestPort", "VividocTestPortInterface");
    KIVHost_Test_FailAddRef(port);
    {
        KIV_NT_NMT::KIVContainerRef held(nullptr);
        EXPECT_NO_THROW(held = KIV_NT_NMT::KIVContainerRef(port));
        EXPECT_FALSE(held);
    }
    // Had the refused reference been held anyway, the end of the scope would have released one
    // never taken, and the count would be 0 instead of 1.
    EXPECT_EQ(referenceCount(port), 1);
    releaseContainer(port);

    static KIV_NT_NMT::TDelVTabList<TestPortRows> tables;
    void* const* table = reinterpret_cast<void* const*>(1);
    EXPECT_NO_THROW(table = tables.Find(nullptr));
    EXPECT_EQ(table, nullptr);
}

// Atoms are needed to bind a method table; without them the lookup fails
// cleanly, and the node it began is freed at stop.
TEST_F(PlugInClient, AMethodTableLookupWithoutAtomsRaisesBadAllocAndLeaksNothing) {
    start();
    KIVContainer port = newContainer("VividocTestPort", "VividocTestPortInterface");
    // Static, so the list outlives the test body and still exists when the client is stopped and
    // its nodes are freed.
    static KIV_NT_NMT::TDelVTabList<TestPortRows> tables;
    // Only the next atom fails. The second Find has no failure armed, so its null comes from the
    // table left unfinished.
    KIVHost_Test_FailNth(KIVHostFailNewStringAtom, 1);
    EXPECT_THROW(tables.Find(port), std::bad_alloc);
    EXPECT_EQ(tables.Find(port), nullptr)
        << "an unfinished table stays unusable until the host's count moves";
    releaseContainer(port);
}

TEST_F(PlugInClient, HostErrorsGoToTheHostLibraryWhichRaisesThemAsTheClientsOwn) {
    start();
    const struct {
        const char* message;
        const char* component;
        KIVInt32 id;
    } cases[] = {
        {"the port is closed", "BvD", 0x20501},
        {"out of memory", "KSM", 1},  // not turned into std::bad_alloc by this build
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared in each round, so the single error counted below belongs to this raise.
        LintelClearKIVErrors();
        try {
            KIV_NT_NMT::RaiseKIVError(newError(c.message, c.component, c.id));
            ADD_FAILURE() << "returned";
        } catch (const KIV_NT_NMT::CKIVError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // Fatal, because the next line reads entry 0.
        ASSERT_EQ(LintelKIVErrorCount(), 1);
        EXPECT_NE(std::string(LintelKIVErrorAt(0)).find(c.message), std::string::npos) << LintelKIVErrorAt(0);
    }

    LintelClearKIVErrors();
    EXPECT_THROW(KIV_NT_NMT::ThrowKIVErrorMessage("no signature"), KIV_NT_NMT::CKIVError);
    EXPECT_EQ(LintelKIVErrorCount(), 1);
}

}  // namespace
