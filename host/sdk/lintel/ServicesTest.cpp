// The service registry and the start-up and shut-down services.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "lintel/IErrorStringService.h"
#include "lintel/ILayoutAction.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using harness::HostSession;
using namespace services_sample;

// The inner block matters: the registry and provider references must be gone before Stop, which is
// expected to report nothing. The sample plug-in has one provider for each of two services, and
// 0x7777 stands for a service nobody offers.
TEST(ServiceRegistry, FindsEachProviderByTheServiceItSays) {
    HostSession session({HostSession::plugin(L"ServicesSample.dll")});
    {
        InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
        ASSERT_TRUE(registry);
        EXPECT_EQ(registry->GetServiceProviderCount(kErrorStringService), 1);
        EXPECT_EQ(registry->GetServiceProviderCount(kStartupShutdownService), 1);
        EXPECT_EQ(registry->GetServiceProviderCount(ServiceID(0x7777)), 0);
        InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kErrorStringService, 0));
        // The provider object itself carries the error string interface, so a caller goes from the
        // registry to the service by asking for another interface.
        EXPECT_TRUE(InterfacePtr<IErrorStringService>(provider, UseDefaultIID()));
        // With a count of 1, index 1 is the first one past the end.
        EXPECT_FALSE(registry->QueryNthServiceProvider(kErrorStringService, 1));
        EXPECT_FALSE(registry->QueryNthServiceProvider(kErrorStringService, -1));
    }
    EXPECT_EQ(session.Stop(), "");
}

TEST(StartupShutdownServices, StartAfterThePlugInsAndStopAtExit) {
    // Held here too, so the counters outlive the host's unloading of the plug-in.
    HMODULE module = LoadLibraryW(HostSession::plugin(L"ServicesSample.dll").c_str());
    ASSERT_NE(module, nullptr);
    const auto startups = reinterpret_cast<ServicesCountProc>(GetProcAddress(module, kStartupCallsExport));
    const auto shutdowns = reinterpret_cast<ServicesCountProc>(GetProcAddress(module, kShutdownCallsExport));
    ASSERT_TRUE(startups && shutdowns);
    // The counters run on while the module stays loaded, so the checks compare against these
    // starting values and not against zero.
    const std::int32_t startedBefore = startups(), stoppedBefore = shutdowns();
    {
        HostSession session({HostSession::plugin(L"ServicesSample.dll")});
        EXPECT_EQ(startups(), startedBefore + 1);
        EXPECT_EQ(shutdowns(), stoppedBefore);
        EXPECT_EQ(session.Restart(), "");
        // A restart is one stop and one start: two startups by now, but only one shutdown until
        // the final Stop adds the second.
        EXPECT_EQ(startups(), startedBefore + 2);
        EXPECT_EQ(shutdowns(), stoppedBefore + 1);
        EXPECT_EQ(session.Stop(), "");
    }
    EXPECT_EQ(shutdowns(), stoppedBefore + 2);
    // Let go only after the last counter was read, since the function pointers lead into this
    // module.
    FreeLibrary(module);
}

// The front layout view opens once the start-up services run and closes
// before they stop; each layout action hears of it with the view.
TEST(LayoutActions, HearTheFrontLayoutViewOpenAndClose) {
    HMODULE module = LoadLibraryW(HostSession::plugin(L"ServicesSample.dll").c_str());
    ASSERT_NE(module, nullptr);
    const auto told = reinterpret_cast<ServicesLogProc>(GetProcAddress(module, kLayoutActionLogExport));
    ASSERT_TRUE(told);
    // A copy of the log so far; its length is cut from the front of later readings, which leaves
    // what this session added.
    const std::string before = told();
    {
        HostSession session({HostSession::plugin(L"ServicesSample.dll")});
        {
            // Let go of the session before it stops, or it counts as leaked.
            const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
            ASSERT_TRUE(registry);
            EXPECT_EQ(registry->GetServiceProviderCount(kLayoutActionService), 1);
        }
        // Attach follows the opening, and neither closing entry may appear while the session still
        // runs.
        EXPECT_EQ(std::string(told()).substr(before.size()), "opening attach ");
        EXPECT_EQ(session.Stop(), "");
    }
    // Stopping adds the mirror image, detach before closed.
    EXPECT_EQ(std::string(told()).substr(before.size()), "opening attach detach closed ");
    FreeLibrary(module);
}

}  // namespace
