// The seam to the binding host: GRUser hands out the binding host's acquire
// callback unless a test gave another (or none), and KIVHandleErrorPublic
// records each error it is handed and raises it as the caller's own type.
#include "KIVFixture.h"
#include "harness/Recorder.h"
#include "kiv/kiv_base.h"
#include "lintel/GRUser.h"
#include "lintel/KIVErrorHandling.h"
#include "lintel/inspect/KIVSeamControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void* KIV_CALL otherAcquire(const char*, const char*, const char*) { return nullptr; }

// The shape a binding client's error has: a handle it holds one reference to.
class CallerError {
public:
    explicit CallerError(KIVErr handle) : handle_(handle) {}
    CallerError(const CallerError& other) : handle_(other.handle_) { KIVHost_ErrorAddRef(handle_); }
    CallerError& operator=(const CallerError&) = delete;
    ~CallerError() { KIVHost_ErrorRelease(handle_); }
    KIVErr handle() const { return handle_; }

private:
    KIVErr handle_;
};

KIVErr newError(const char* message, const char* component, KIVInt32 id) {
    auto newErrorProc = reinterpret_cast<KIVNewErrorProc>(
        KIVHost_GetAcquireProc()("KIVErrorInterface", "NewError", "KIVNewErrorProc"));
    return newErrorProc(message, component, id, 0, 0);
}

using KIVSeam = kivhost_testing::KIVFixture;

TEST_F(KIVSeam, GRUserAnswersTheBindingHostsCallbackOrTheOneATestGave) {
    GRUser* user = GRUser::Instance();
    ASSERT_EQ(user, GRUser::Instance());
    EXPECT_EQ(user->GetAcquireProc(), KIVHost_GetAcquireProc());
    EXPECT_EQ(user->HasBindingHost(), kTrue);

    LintelSetKIVAcquireProc(&otherAcquire);
    EXPECT_EQ(user->GetAcquireProc(), &otherAcquire);
    LintelSetKIVAcquireProc(nullptr);
    EXPECT_EQ(user->GetAcquireProc(), nullptr);
    EXPECT_EQ(user->HasBindingHost(), kFalse);
    LintelUseBindingHostAcquireProc();
    EXPECT_EQ(user->GetAcquireProc(), KIVHost_GetAcquireProc());
}

TEST_F(KIVSeam, AHandedErrorIsRecordedAndRaisedAsTheCallersType) {
    LintelClearKIVErrors();
    try {
        KIVHandleErrorPublic(CallerError(newError("the port is closed", "BvD", 7)));
        ADD_FAILURE() << "returned";
    } catch (const CallerError& raised) {
        EXPECT_NE(raised.handle(), nullptr);
    }
    ASSERT_EQ(harness::Recorder::BindingErrors().size(), 1u);
    const std::string recorded = harness::Recorder::BindingErrors()[0];
    EXPECT_NE(recorded.find("the port is closed"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("BvD"), std::string::npos) << recorded;
    EXPECT_EQ(LintelKIVErrorAt(1), nullptr);
    LintelClearKIVErrors();
    EXPECT_EQ(LintelKIVErrorCount(), 0);
}

}  // namespace
