// The client is written once over its policy. A policy that never raises on
// binding misses, holds null for a refused container and locks nothing builds
// a second, independent client from the same source, and both can be started
// with one callback in one process, as the host sees two components do.
#include "ClientTesting.h"

#include <gtest/gtest.h>

namespace {

struct QuietPolicy {
    using Lock = kivclient::NoLock;
    static constexpr bool kRaisesOnMissingRow = false;
    static constexpr bool kRaisesOnFailedAllocation = false;
    static constexpr bool kRaisesOnInvalidContainer = false;
    static constexpr bool kRaisesOnMissingMemory = false;
    static constexpr bool kCatchesInitializerExceptions = false;
};

using QuietTables = kivclient::CoreTables<QuietPolicy>;

struct QuietRows {
    static constexpr const char* kName = "QuietPortInterface";
    static constexpr kivclient::KIVProcRow kRows[] = {{"Draw", "QuietDrawProc"}, {}};
    static constexpr int kRowCount = 1;
};

kivclient::TDelVTabList<QuietPolicy, QuietRows> quietTables;

class PolicySeamTest : public kiv_testing::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        start();
        ASSERT_EQ(kivclient::StartKIVClient<QuietPolicy>(acquire()), 1);
    }
    void stopClients() override {
        kivclient::StopKIVClient<QuietPolicy>();
        ClientTest::stopClients();
    }
};

int disposed = 0;
void KIV_CALL countDisposal(void*, KIVInt32) { ++disposed; }

TEST_F(PolicySeamTest, TheQuietClientAnswersAbsentWhereTheOtherRaises) {
    KIVHost_Test_RemoveRow("KIVSharedBuffInterface", "KIVSharedBuffGetSizeProc");
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(QuietTables::sharedBuffers.get(), nullptr);
    EXPECT_EQ(QuietTables::sharedBuffers.get(), nullptr) << "tried again at each use";
    EXPECT_THROW(KIV_T_MT::CoreTables::sharedBuffers.get(), KIV_T_MT::CKIVError);

    disposed = 0;
    int data = 0;
    EXPECT_EQ(kivclient::NewKIVSharedBuffer<QuietPolicy>(4, &data, &countDisposal, 0), nullptr);
    EXPECT_EQ(disposed, 1);

    EXPECT_EQ(quietTables.Find(nullptr), nullptr);
}

TEST_F(PolicySeamTest, TheQuietClientHoldsNullForARefusedContainer) {
    KIVContainer port = kiv_testing::newContainer("QuietPort", "QuietPortInterface");
    KIVHost_Test_FailAddRef(port);
    const kivclient::KIVContainerRef<QuietPolicy> quiet(port);
    EXPECT_FALSE(quiet);
    EXPECT_THROW(KIV_T_MT::KIVContainerRef{port}, KIV_T_MT::CKIVError);
    kiv_testing::releaseContainer(port);
}

TEST_F(PolicySeamTest, EachClientKeepsItsOwnTables) {
    EXPECT_NE(static_cast<const void*>(&QuietTables::errors),
              static_cast<const void*>(&KIV_T_MT::CoreTables::errors));
    kivclient::StopKIVClient<QuietPolicy>();
    EXPECT_NE(KIV_T_MT::CoreTables::strings.get(), nullptr) << "stopping one client leaves the other started";
    EXPECT_EQ(kivclient::ClientCore<QuietPolicy>::acquire.load(), nullptr);
}

}  // namespace
