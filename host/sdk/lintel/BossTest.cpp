// Bosses assembled from the sample plug-ins' class tables.
#include "SampleContract.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IImplementationRegistry.h"
#include "lintel/IIntData.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "mortar/inspect/MortarInspect.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

using namespace sample;

// Each kind of ID is a number space of its own.
static_assert(!std::is_convertible_v<ClassID, TSIID> && !std::is_convertible_v<TSIID, ImplementationID>);
// A plain number has to be turned into an ID explicitly, and an error code cannot pass for an
// interface.
static_assert(!std::is_convertible_v<std::uint32_t, PluginID> && !std::is_convertible_v<ErrorCode, TSIID>);
static_assert(sizeof(ImplementationID) == 4 && std::is_trivially_copyable_v<ImplementationID>);

// Runs each test in a host with both sample plug-ins. Stop answers an empty text only when it has
// nothing to report, so each test also checks that it left no boss or reference behind; pointers
// local to a test body are gone by then.
class Bosses : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(session_.Stop(), ""); }

    // Reads a counter the plug-in exports; -1, which no real count gives, stands for a missing
    // export.
    static std::int32_t sampleCount(const char* exportName) {
        const auto count = reinterpret_cast<SampleCountProc>(
            GetProcAddress(GetModuleHandleW(L"SampleShell.dll"), exportName));
        return count ? count() : -1;
    }

    harness::HostSession session_{{harness::HostSession::plugin(L"SampleShell.dll"),
                                   harness::HostSession::plugin(L"SampleDependent.dll")}};
};

TEST_F(Bosses, ParentPairsAreInheritedAndReplaced) {
    const InterfacePtr<ISampleProbe> parent(CreateObject<ISampleProbe>(kParentBoss));
    const InterfacePtr<ISampleProbe> child(CreateObject<ISampleProbe>(kChildBoss));
    ASSERT_TRUE(parent && child);
    EXPECT_EQ(parent->Kind(), ProbeKind::Counter);
    EXPECT_EQ(child->Kind(), ProbeKind::Marker);  // the child replaces the parent's pair

    // Inherited unchanged, and one object for the two interfaces it is named under.
    const InterfacePtr<ISampleProbe> inherited(child.get(), kSecondProbeIID);
    ASSERT_TRUE(inherited);
    EXPECT_EQ(inherited->Self(), child->Self());
    // The second Bump goes through the other interface and continues from 1 to 2, which two
    // separate objects would not do.
    EXPECT_EQ(child->Bump(), 1);
    EXPECT_EQ(inherited->Bump(), 2);
}

TEST_F(Bosses, ClassOfOnePlugInDerivesFromAClassOfAnother) {
    const InterfacePtr<ISampleProbe> own(
        static_cast<ISampleProbe*>(CreateObject(kDependentBoss, kDependentProbeIID)));
    ASSERT_TRUE(own);
    // Asked from the dependent object, kProbeIID reaches the counter inherited from the other
    // plug-in's class, while the class's own interface keeps its own kind.
    const InterfacePtr<ISampleProbe> probe(own.get(), kProbeIID);
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->Kind(), ProbeKind::Counter);
    EXPECT_EQ(own->Kind(), ProbeKind::Dependent);
}

TEST_F(Bosses, AliasIsServedByTheHostImplementation) {
    const InterfacePtr<IIntData> data(CreateObject<IIntData>(kChildBoss));
    ASSERT_TRUE(data);
    // Reading the value back shows that a working object stands behind the alias, not just an
    // answered interface.
    data->Set(352);
    EXPECT_EQ(data->Get(), 352);
}

TEST_F(Bosses, StubOfAnImplementationNotWrittenYetAnswersItsInterface) {
    const InterfacePtr<ITSUnknown> pending(CreateObject(kChildBoss, kPendingIID));
    ASSERT_TRUE(pending);
    // Nothing is called on the stub but the way back to its boss, which must work even without the
    // real implementation.
    const InterfacePtr<IBoss> boss(pending.get(), UseDefaultIID());
    EXPECT_EQ(boss->GetClass(), kChildBoss);
}

TEST_F(Bosses, AddInExtendsTheHostsUtilitiesBoss) {
    const InterfacePtr<ISampleProbe> utility(
        static_cast<ISampleProbe*>(UtilsBoss::QueryUtils(kUtilityProbeIID)));
    ASSERT_TRUE(utility);
    EXPECT_EQ(utility->Kind(), ProbeKind::Counter);
    const InterfacePtr<IBoss> boss(utility.get(), UseDefaultIID());
    // The class is still the host's, so the probe joined the existing utilities boss and did not
    // bring one of its own.
    EXPECT_EQ(boss->GetClass(), kUtilsBoss);
}

TEST_F(Bosses, ImplementationsLiveInHostBlocksAndEndWithTheirBoss) {
    // Baselines come first because blocks and destroyed objects from before this test also count;
    // the checks below use differences.
    const std::int32_t blocks = MortarLiveBlocks();
    const std::int32_t destroyed = sampleCount(kDestroyedObjectsExport);
    {
        const InterfacePtr<ISampleProbe> probe(CreateObject<ISampleProbe>(kParentBoss));
        ASSERT_TRUE(probe);
        EXPECT_GE(MortarSize(probe->Self()), sizeof(void*) * 2);  // a block of Mortar's own
        EXPECT_EQ(MortarLiveBlocks() - blocks, 2);                // counter and marker
        // The plug-in's counter on the utilities boss is alive throughout, so three live objects
        // less that one leaves the two made here.
        EXPECT_EQ(sampleCount(kLiveObjectsExport) - 1, 2);        // beside the utilities' counter
        EXPECT_EQ(sampleCount(kDestroyedObjectsExport), destroyed);
    }
    // The probe held the only reference, so leaving the scope ended the boss, both its objects and
    // both their blocks.
    EXPECT_EQ(sampleCount(kDestroyedObjectsExport) - destroyed, 2);
    EXPECT_EQ(MortarLiveBlocks(), blocks);
}

TEST_F(Bosses, BossInterfaceAnswersTheBossFromEveryImplementation) {
    const InterfacePtr<ISampleProbe> counter(CreateObject<ISampleProbe>(kParentBoss));
    const InterfacePtr<ISampleProbe> marker(counter.get(), kSecondProbeIID);
    const InterfacePtr<IBoss> fromCounter(counter.get(), kBossIID);
    const InterfacePtr<IBoss> fromMarker(marker.get(), kBossIID);
    ASSERT_TRUE(fromCounter && fromMarker);
    // Comparing addresses shows one boss behind both parts; the query back from it below must
    // likewise return the very same counter.
    EXPECT_EQ(fromCounter.get(), fromMarker.get());
    EXPECT_EQ(fromCounter->GetClass(), kParentBoss);
    const InterfacePtr<ISampleProbe> again(fromCounter.get(), kProbeIID);
    EXPECT_EQ(again.get(), counter.get());
}

TEST_F(Bosses, UnknownClassOrInterfaceGivesNull) {
    const std::int32_t bosses = LintelLiveBosses();
    EXPECT_EQ(CreateObject(ClassID(0xFE00FF), kProbeIID), nullptr);
    // The class exists but does not answer this interface, so a boss made for the request must not
    // outlive it.
    EXPECT_EQ(CreateObject(kParentBoss, kDependentProbeIID), nullptr);
    EXPECT_EQ(CreateObject(kInvalidClass, kBossIID), nullptr);
    const InterfacePtr<ISampleProbe> probe(CreateObject<ISampleProbe>(kParentBoss));
    EXPECT_EQ(probe->QueryInterface(TSIID(0x999)), nullptr);
    // Only the probe's boss is added; the three failed creations leave none.
    EXPECT_EQ(LintelLiveBosses(), bosses + 1);
}

TEST_F(Bosses, SessionAnswersItsRegistryWhileTheHostRuns) {
    // Kept as a plain pointer and not released here; the two InterfacePtrs below query for
    // references of their own.
    ISession* session = GetExecutionContextSession();
    ASSERT_NE(session, nullptr);
    const InterfacePtr<IImplementationRegistry> registry(session, UseDefaultIID());
    EXPECT_TRUE(registry);
    const InterfacePtr<IBoss> boss(session, UseDefaultIID());
    EXPECT_EQ(boss->GetClass(), kSessionBoss);
}

// Uses its own session instead of the fixture, whose TearDown expects an empty report, while this
// test needs Stop to complain.
TEST(HostSessionStop, ReportsABossStillAliveAndEndsIt) {
    harness::HostSession session({harness::HostSession::plugin(L"SampleShell.dll")});
    InterfacePtr<ISampleProbe> kept(CreateObject<ISampleProbe>(kParentBoss));
    ASSERT_TRUE(kept);
    kept.forget();  // the host ends the boss at shut-down; the reference must not be used after
    const std::string problems = session.Stop();
    // The forgotten pointer never released its reference, so the report names one boss and one
    // reference.
    EXPECT_NE(problems.find("1 boss(es) still alive"), std::string::npos) << problems;
    EXPECT_NE(problems.find("1 reference(s) still held"), std::string::npos) << problems;
    EXPECT_EQ(GetExecutionContextSession(), nullptr);
}

}  // namespace
