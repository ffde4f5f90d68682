/*
 * Starts and stops the multi-threaded client against a test host whose procedures and rows can be
 * hidden, removed or refused, then checks the result, the host's logs and the order of the lazy
 * terminators. The three terminators and the offered interface are static, so they take part in
 * the starts of every test in this program. The host's unregister counter ties the steps together:
 * once it moves, tables bound earlier are looked up again, which is why tests move it after
 * changing what the host answers.
 */
#include "ClientTesting.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kiv_testing::ClientTest;
using kivhost_testing::hostLog;

// Lazy terminators of this test program, constructed in this order, so the
// client's list runs third, second, first.
enum class InitializerOutcome { Succeed, Fail, Raise };

// Shared by all three terminators and not emptied by the fixture, so a test that compares it
// clears it first.
std::vector<std::string> calls;

class RecordingTerminator : public KIV_T_MT::LazyTerminate {
public:
    explicit RecordingTerminator(const char* name) : name_(name) {}
    // The object outlives the test, so a test that changes this must set it back.
    InitializerOutcome outcome = InitializerOutcome::Succeed;

    // The call is logged before the outcome is applied, so an attempt that fails or throws still
    // appears in the list.
    bool Initialize() override {
        calls.push_back(std::string("Initialize ") + name_);
        if (outcome == InitializerOutcome::Raise) throw std::runtime_error("initialiser failed");
        return outcome == InitializerOutcome::Succeed;
    }
    void Terminate() override { calls.push_back(std::string("Terminate ") + name_); }

private:
    const char* name_;
};

RecordingTerminator first("first");
RecordingTerminator second("second");
RecordingTerminator third("third");

constexpr const char* kOfferedInterfaces[] = {"TestOfferedInterface"};
KIV_T_MT::KIVRegister offeredInterfaces(kOfferedInterfaces);

const char* kInterfacesAskedAtStart[] = {"KIV", "KIVContainerInterface", "KIVErrorInterface",
                                         "KIVStringInterface", "KIVMemoryInterface"};

TEST_F(ClientTest, SecondStartAsksTheHostNothing) {
    start();
    std::vector<KIVInt32> before;
    // Counts are taken after the first start, so a difference below can only come from the second
    // one.
    for (const char* name : kInterfacesAskedAtStart) before.push_back(KIVHost_Test_AcquireCount(name));
    EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 1);
    for (size_t i = 0; i < std::size(kInterfacesAskedAtStart); ++i)
        EXPECT_EQ(KIVHost_Test_AcquireCount(kInterfacesAskedAtStart[i]), before[i])
            << kInterfacesAskedAtStart[i];
    // Five requests in all, as many as the base procedures that StartFailsWithoutAnyBaseProcedure
    // hides one at a time.
    EXPECT_EQ(KIVHost_Test_AcquireCount("KIV"), 5);
}

TEST_F(ClientTest, AStartAfterAFailedOneRunsAgain) {
    KIVHost_Test_RemoveRow("KIVErrorInterface", "KIVNewErrorProc");
    EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 0);
    EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 0) << "a failed start must not read as started";
    KIVHost_Test_RestoreRow("KIVErrorInterface", "KIVNewErrorProc");
    // Moving the counter makes the tables bind anew, so the next start sees the restored row.
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 1);
    EXPECT_NE(KIV_T_MT::CoreTables::errors.get(), nullptr);
}

TEST_F(ClientTest, StartWithoutCallbackFails) { EXPECT_EQ(KIV_T_MT::StartKIVClient(nullptr), 0); }

TEST_F(ClientTest, StartFailsWithoutAnyBaseProcedure) {
    for (const char* name : {"KIVRegisterProcAddress", "KIVReportError", "KIVUnregisterInterface",
                             "KIVGetUnregisterCountAddr", "KIVIsMultiThreaded"}) {
        SCOPED_TRACE(name);
        // The reset comes before the hiding, because each round is meant to lack just the one
        // named procedure.
        KIVHost_Test_Reset();
        KIVHost_Test_BumpUnregisterCount();
        KIVHost_Test_HideBaseProc(name);
        EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 0);
        KIV_T_MT::StopKIVClient();
    }
}

TEST_F(ClientTest, StartFailsWithoutACoreRow) {
    const struct {
        const char* interfaceName;
        const char* fullName;
    } rows[] = {
        {"KIVContainerInterface", "KIVGetOffsetToPrimaryInstProc"},
        {"KIVContainerInterface", "KIVNewFullContainerV5Proc"},
        {"KIVErrorInterface", "KIVGetErrorInfoProc"},
        {"KIVErrorInterface", "KIVNewErrorProc"},
        {"KIVStringInterface", "KIVAddRefStringAtomProc"},
    };
    for (const auto& [interfaceName, fullName] : rows) {
        SCOPED_TRACE(fullName);
        KIVHost_Test_Reset();
        KIVHost_Test_BumpUnregisterCount();
        // Removing a single row is enough: a table binds as a whole or not at all, so the start
        // answers 0.
        KIVHost_Test_RemoveRow(interfaceName, fullName);
        EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 0);
        KIV_T_MT::StopKIVClient();
    }
}

// A missing memory interface is raised as an exception, unlike the other core tables, whose
// absence makes the start return 0.
TEST_F(ClientTest, StartRaisesWithoutMemoryInterface) {
    KIVHost_Test_RemoveRow("KIVMemoryInterface", "KIVMemFreeProc");
    try {
        KIV_T_MT::StartKIVClient(acquire());
        FAIL() << "the start did not raise";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "Missing Interface");
        EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(error).c_str(), "KIV");
    }
}

TEST_F(ClientTest, LazyInitialisersRunInListOrderAndTerminateAtStop) {
    calls.clear();
    start();
    KIV_T_MT::StopKIVClient();
    // Terminate runs in the same order as Initialize, not in reverse.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize third", "Initialize second", "Initialize first",
                                               "Terminate third", "Terminate second", "Terminate first"}));
}

TEST_F(ClientTest, FailingLazyInitialiserUndoesThoseBeforeIt) {
    for (InitializerOutcome outcome : {InitializerOutcome::Fail, InitializerOutcome::Raise}) {
        // The stop precedes the clear, so Terminate entries it may log stay out of the list
        // compared below.
        KIV_T_MT::StopKIVClient();
        calls.clear();
        second.outcome = outcome;
        EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 0);
        // Third succeeds, second fails, so only third is terminated; second gets no Terminate and
        // first is never reached. A throw gives the same list and the same 0 as returning false.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"Initialize third", "Initialize second", "Terminate third"}));
    }
    // Left failing, this static object would make the starts of later tests fail too.
    second.outcome = InitializerOutcome::Succeed;
}

TEST_F(ClientTest, StopAfterAFailedStartWithdrawsNothingUnbound) {
    KIVHost_Test_HideBaseProc("KIVUnregisterInterface");
    EXPECT_EQ(KIV_T_MT::StartKIVClient(acquire()), 0);
    // Read after the failed start, so only a report added by the stop can break the comparison.
    const std::string reportBefore = hostLog(KIVHostReportLog);
    KIV_T_MT::StopKIVClient();
    EXPECT_EQ(hostLog(KIVHostReportLog), reportBefore);
}

TEST_F(ClientTest, StopWithdrawsOfferedInterfacesAndEveryClientRebinds) {
    start();
    const KIV_T_MT::KIVProcRegistration rows[] = {{"Answer", "TestAnswerProc", &kiv_testing::taggedProc<7>}};
    ASSERT_TRUE(KIV_T_MT::RegisterKIVInterface("TestOfferedInterface", rows, 1));
    EXPECT_NE(acquire()("TestOfferedInterface", "Answer", "TestAnswerProc"), nullptr);
    // Taken before the stop, whose withdrawal must move the counter so that other clients of the
    // host drop the tables they bound.
    const KIVInt32 counter = KIV_T_MT::ClientState::hostUnregisterCount();
    KIV_T_MT::StopKIVClient();
    EXPECT_EQ(acquire()("TestOfferedInterface", "Answer", "TestAnswerProc"), nullptr);
    EXPECT_NE(KIV_T_MT::ClientState::hostUnregisterCount(), counter);
}

TEST_F(ClientTest, RegistrationStopsAtTheFirstRefusal) {
    start();
    KIVHost_Test_ClearLog(KIVHostRegistrationLog);
    // The second registration is refused: One is accepted, Two is tried and logged, and Three is
    // never offered to the host.
    KIVHost_Test_RefuseRegistration(2);
    const KIV_T_MT::KIVProcRegistration rows[] = {
        {"One", "TestOneProc", &kiv_testing::taggedProc<1>},
        {"Two", "TestTwoProc", &kiv_testing::taggedProc<2>},
        {"Three", "TestThreeProc", &kiv_testing::taggedProc<3>},
    };
    EXPECT_FALSE(KIV_T_MT::RegisterKIVInterface("TestOfferedInterface", rows, 3));
    EXPECT_EQ(hostLog(KIVHostRegistrationLog),
              "TestOfferedInterface/TestOneProc\nTestOfferedInterface/TestTwoProc\n");
    // A refusal does not roll back: the row accepted before it stays registered.
    EXPECT_NE(acquire()("TestOfferedInterface", "One", "TestOneProc"), nullptr);
}

// There is no start here: a default error holds no host error, so copying and assigning it must
// work with no table bound.
TEST_F(ClientTest, StaticErrorValuesNeedNoHost) {
    const KIV_T_MT::CKIVError empty;
    KIV_T_MT::CKIVError copy(empty);
    copy = empty;
    EXPECT_STREQ(copy.what(), "Invalid CKIVError");
}

}  // namespace
