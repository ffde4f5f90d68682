// Thousands of mixed client calls against a host that fails at random: every
// failure must come out as the client's error, and the host's balances must
// be clean once the test has released what it still holds.
#include "ClientTesting.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using kiv_testing::ClientTest;

struct RandomPortRows {
    static constexpr const char* kName = "RandomPortInterface";
    // The empty row at the end is not included in kRowCount.
    static constexpr KIV_T_MT::KIVProcRow kRows[] = {
        {"Draw", "RandomDrawProc"}, {"Erase", "RandomEraseProc"}, {}};
    static constexpr int kRowCount = 2;
};

KIV_T_MT::TDelVTabList<RandomPortRows> randomPortTables;

int disposed = 0;
// Frees the int that step() allocates for each buffer and counts the call, so that the total can
// be compared with buffersWithData.
void KIV_CALL disposeCounted(void* data, KIVInt32) {
    ++disposed;
    delete static_cast<int*>(data);
}

class RandomisedClientTest : public ClientTest {
protected:
    // The fixed seed gives the same sequence of steps in each run with the same standard library,
    // so a failure can be repeated.
    std::mt19937 random{20261214};
    std::vector<KIVContainer> containers;
    std::vector<KIVSharedBuff> buffers;
    int buffersWithData = 0;
    int raised = 0;

    // Answers 0 to count - 1. The count must be at least 1, so callers that index the container
    // list first check that it is not empty.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // Answers null while there are no containers, so the steps that use it also try a null
    // container.
    KIVContainer someContainer() {
        return containers.empty() ? nullptr : containers[pick(containers.size())];
    }

    // Makes one of twelve equally likely calls. A failure leaves the step as an exception, which
    // the loop of the test counts; whatever the step has stored in the lists by then stays there
    // for the final release.
    void step() {
        static const char* const kSignatures[] = {"RandomPortA", "RandomPortB", "RandomPortC"};
        switch (pick(12)) {
        case 0:
            containers.push_back(kiv_testing::newContainer(kSignatures[pick(3)], "RandomPortInterface"));
            break;
        case 1: {
            // Both references end with this block, also when one of them throws, so the step
            // leaves the container's count as it was.
            KIV_T_MT::KIVContainerRef reference(someContainer());
            KIV_T_MT::KIVContainerRef copy(reference);
            break;
        }
        case 2:
            randomPortTables.Find(someContainer());
            break;
        case 3:
            if (!containers.empty()) {
                const size_t index = pick(containers.size());
                kiv_testing::releaseContainer(containers[index]);
                // The handle leaves the list together with its release, otherwise the final
                // cleanup would release it a second time.
                containers.erase(containers.begin() + index);
            }
            break;
        case 4: {
            // Counted before the call, because the data is disposed even when no buffer can be
            // made. Counting afterwards would miss the calls that throw.
            ++buffersWithData;
            KIVSharedBuff buffer = KIV_T_MT::NewKIVSharedBuffer(16, new int(3), &disposeCounted, 0);
            buffers.push_back(buffer);
            break;
        }
        case 5:
            KIV_T_MT::RaiseKIVError(kiv_testing::newError("random", pick(2) ? "KSM" : "KIV", pick(3)));
        case 6: {
            const KIV_T_MT::KIVStringAtom atom(kSignatures[pick(3)]);
            EXPECT_STREQ(atom.c_str(), KIV_T_MT::KIVStringAtom(atom.c_str()).c_str());
            break;
        }
        case 7:
            // The failure is armed for the first, second or third matching call, so it usually
            // strikes in a later step.
            KIVHost_Test_FailNth(static_cast<KIVHostFailPoint>(pick(3)), 1 + pick(3));
            break;
        case 8:
            KIVHost_Test_BumpUnregisterCount();
            break;
        case 9:
            if (pick(2))
                KIVHost_Test_RemoveRow("RandomPortInterface", "RandomEraseProc");
            else
                KIVHost_Test_RestoreRow("RandomPortInterface", "RandomEraseProc");
            break;
        case 10: {
            const KIV_T_MT::CKIVError error(kiv_testing::newError("component", "Random", 4));
            EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(error).c_str(), "Random");
            break;
        }
        default:
            // One step in twelve comes here and one in eight of those goes on, so at most about
            // one step in 96 makes a container refuse references.
            if (KIVContainer container = someContainer(); container && pick(8) == 0)
                KIVHost_Test_FailAddRef(container);
            break;
        }
    }
};

TEST_F(RandomisedClientTest, MixedCallsWithInjectedFailuresLeaveTheHostClean) {
    start();
    // The interface must be registered before the first step, since the containers made there name
    // it as their primary one.
    const KIV_T_MT::KIVProcRegistration rows[] = {{"Draw", "RandomDrawProc", &kiv_testing::taggedProc<1>},
                                                  {"Erase", "RandomEraseProc", &kiv_testing::taggedProc<2>}};
    ASSERT_TRUE(KIV_T_MT::RegisterKIVInterface("RandomPortInterface", rows, 2));
    disposed = 0;
    const int kCalls = testing_support::testDepth(4000, 40000);
    for (int i = 0; i < kCalls; ++i) {
        try {
            step();
        } catch (const KIV_T_MT::CKIVError&) {
            // Refused memory arrives as std::bad_alloc and other failures as CKIVError. Any other
            // exception would escape the loop and fail the test.
            ++raised;
        } catch (const std::bad_alloc&) {
            ++raised;
        }
    }
    // Shows that the run really met failures. The step that raises an error on purpose accounts
    // for about one in twelve, or some 333 in 4000 calls.
    EXPECT_GT(raised, 100);
    // Failures still pending are disarmed first, because the cleanup below calls the host as well.
    for (KIVHostFailPoint point : {KIVHostFailAlloc, KIVHostFailNewBuffer, KIVHostFailNewStringAtom})
        KIVHost_Test_FailNth(point, 0);
    auto release = KIV_T_MT::CoreTables::sharedBuffers.get()->proc<kivclient::KIVSharedBuffRows::Release>();
    for (KIVSharedBuff buffer : buffers) release(buffer);
    for (KIVContainer container : containers) kiv_testing::releaseContainer(container);
    EXPECT_EQ(disposed, buffersWithData) << "every buffer's data disposed exactly once";
}

}  // namespace
