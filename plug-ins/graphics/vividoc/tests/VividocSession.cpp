/*
 * Gives each test a freshly prepared binding host and, on request, a host session that loads
 * Vividoc.dll. startHost creates the session that stopHost and vividoc then read, so it has to
 * come first.
 */
#include "VividocSession.h"

#include "lintel/inspect/KIVSeamControl.h"

namespace vividoc_testing {

void VividocHostTest::SetUp() {
    KIVFixture::SetUp();
    KIVHost_Test_BumpUnregisterCount();
    LintelUseBindingHostAcquireProc();
    LintelClearKIVErrors();
}

void VividocHostTest::stopClients() {
    // session_ is null when a test never started the host, and a host the test stopped itself is
    // not stopped again.
    if (session_ && session_->running()) {
        EXPECT_EQ(stopHost(), "");
    }
    LintelUseBindingHostAcquireProc();
}

harness::HostSession& VividocHostTest::startHost(harness::Locale locale) {
    session_ = std::make_unique<harness::HostSession>(
        std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Vividoc.dll")}, locale);
    return *session_;
}

std::string VividocHostTest::stopHost() { return session_->Stop(); }

harness::PluginInfo VividocHostTest::vividoc() const { return session_->Plugin("Vividoc.dll"); }

void* acquireFromBindingHost(const char* interfaceName, const char* fullName) {
    return KIVHost_GetAcquireProc()(interfaceName, "", fullName);
}

}  // namespace vividoc_testing
