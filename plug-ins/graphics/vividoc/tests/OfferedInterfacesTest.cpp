// Interfaces the plug-in offers: registered once per start, withdrawn when the
// client stops, so nothing of a stopped plug-in can be acquired, and offered
// again after a restart.
#include "vividoc/OfferedInterfaces.h"

#include "PlugInClientTesting.h"
#include "VividocSession.h"

#include <gtest/gtest.h>

namespace {

using vividoc::OfferedInterface;
using vividoc_testing::acquireFromBindingHost;

// Both rows point at this one procedure, since the tests look at the names under which it can be
// acquired and not at its result.
int KIV_CALL drawProc() { return 7; }

const KIV_NT_NMT::KIVProcRegistration kRows[] = {
    {"Draw", "VividocTestOfferedDrawProc", &drawProc},
    {"Fill", "VividocTestOfferedFillProc", &drawProc},
};
OfferedInterface offered("VividocTestOfferedInterface", kRows);

// Counts registrations by searching the host's log for the interface name with a slash after it.
// Both rows of kRows going through once gives 2.
int registrations() {
    const std::string log = kivhost_testing::hostLog(KIVHostRegistrationLog);
    int count = 0;
    for (std::size_t at = log.find("VividocTestOfferedInterface/"); at != std::string::npos;
         at = log.find("VividocTestOfferedInterface/", at + 1))
        ++count;
    return count;
}

bool acquirable() {
    return acquireFromBindingHost("VividocTestOfferedInterface", "VividocTestOfferedDrawProc");
}

using OfferedInterfaces = vividoc_testing::PlugInClientTest;

TEST_F(OfferedInterfaces, AreRegisteredOncePerStartAndWithdrawnWhenTheClientStops) {
    EXPECT_GE(OfferedInterface::count(), 1);
    EXPECT_FALSE(offered.EnsureRegistered()) << "nothing is offered before a start";
    start();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Emptying the log makes the count cover this round alone. The second EnsureRegistered
        // must then add nothing, or the two rows would be logged as 4.
        KIVHost_Test_ClearLog(KIVHostRegistrationLog);
        EXPECT_TRUE(offered.EnsureRegistered());
        EXPECT_TRUE(offered.EnsureRegistered());
        EXPECT_EQ(registrations(), 2) << "each row once";
        EXPECT_TRUE(acquirable());

        KIV_NT_NMT::StopKIVClient();
        EXPECT_FALSE(offered.registered());
        EXPECT_FALSE(acquirable()) << "a stopped plug-in's procedures are not handed out";
        // Starting again lets the next round show that a withdrawn interface can register afresh.
        start();
    }
}

TEST_F(OfferedInterfaces, ARefusedRowLeavesTheInterfaceUnregisteredAndStillWithdrawn) {
    start();
    // Draw is registered first and Fill is refused, so the interface is left half offered.
    KIVHost_Test_RefuseRegistration(2);
    EXPECT_FALSE(offered.EnsureRegistered());
    EXPECT_TRUE(acquirable()) << "the first row went through";
    KIV_NT_NMT::StopKIVClient();
    // The stop has to withdraw Draw as well, although EnsureRegistered answered false.
    EXPECT_FALSE(acquirable());
}

}  // namespace
