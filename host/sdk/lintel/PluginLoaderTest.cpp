// Loading, starting and stopping plug-ins, and refusing damaged or misbehaving ones.
#include "SampleContract.h"
#include "SelectionSampleContract.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/ISelectionExtension.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "support/TempDir.h"
#include "testing/ResourceBytes.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using harness::HostSession;
using lintel_testing::ResourceBytes;
using namespace sample;

// Sets the sample's misbehaviour for one scope.
class SampleBehaviour {
public:
    // The variable belongs to the whole process, so the object has to be declared before the
    // HostSession: it is then set when the plug-in loads and removed only after the session has
    // gone. A null behaviour removes the variable, which gives an ordinary sample.
    explicit SampleBehaviour(const wchar_t* behaviour) {
        SetEnvironmentVariableW(kBehaviourVariable, behaviour);
    }
    ~SampleBehaviour() { SetEnvironmentVariableW(kBehaviourVariable, nullptr); }
};

// A missing line gives -1, which is less than any real index. A comparison of two indexes can
// therefore pass when the first line was never logged, so such a check needs a separate one that
// the line is there.
std::ptrdiff_t logIndex(const std::vector<std::string>& log, const std::string& line) {
    const auto found = std::find(log.begin(), log.end(), line);
    return found == log.end() ? -1 : found - log.begin();
}

// A copy of the sample plug-in whose resources a test replaced, through the
// system's own resource updating.
std::filesystem::path
sampleCopy(const testing_support::TempDir& folder,
           const std::vector<std::tuple<std::uint16_t, std::uint32_t, ResourceBytes>>& edits) {
    const auto copy = folder / L"SampleCopy.dll";
    std::filesystem::copy_file(HostSession::plugin(L"SampleShell.dll"), copy);
    // FALSE keeps the resources already in the copy, so whatever a test does not replace stays as
    // in the real sample.
    HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
    EXPECT_NE(update, nullptr);
    for (const auto& [type, id, bytes] : edits) {
        // UpdateResourceW takes a pointer to non-const data, hence the local copy of the bytes.
        auto data = bytes.bytes();
        EXPECT_TRUE(UpdateResourceW(update, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(id), 0, data.data(),
                                    static_cast<DWORD>(data.size())));
    }
    // FALSE here means the edits are written and not discarded. The copy is usable as a test file
    // only after this call.
    EXPECT_TRUE(EndUpdateResourceW(update, FALSE));
    return copy;
}

ResourceBytes versionOf(std::uint32_t plugin) {
    ResourceBytes bytes;
    bytes.u32(0).u32(plugin).u32(6).u32(0).u32(6).u32(0).u32(1).u32(2).u32(2).u32(0x101).u32(0x102).u32(1);
    return bytes.u16(0xFFFE).u16(9).text("6.0.0.352");
}

TEST(PluginLoader, LoadsInDependencyOrderAndShutsDownInReverse) {
    // The dependent plug-in is listed first, so a load order of 0 for the sample can only come
    // from the dependency.
    HostSession session(
        {HostSession::plugin(L"SampleDependent.dll"), HostSession::plugin(L"SampleShell.dll")});
    const auto sample = session.Plugin("SampleShell.dll");
    const auto dependent = session.Plugin("SampleDependent.dll");
    EXPECT_EQ(sample.loadOrder, 0);
    EXPECT_EQ(dependent.loadOrder, 1);
    EXPECT_EQ(sample.state, kLintelPluginStarted);
    EXPECT_EQ(dependent.state, kLintelPluginStarted);
    EXPECT_EQ(dependent.dependencies, std::vector<std::uint32_t>{kSamplePlugin.Get()});
    EXPECT_EQ(sample.version, "6.0.0.352");
    EXPECT_FALSE(sample.firstQuery);
    EXPECT_TRUE(sample.secondQuery);
    // Stopping comes before reading the log, because the shut-down lines are written while the
    // host stops.
    ASSERT_EQ(session.Stop(), "");

    const auto log = session.Log();
    EXPECT_LT(logIndex(log, "loaded SampleShell.dll"), logIndex(log, "loaded SampleDependent.dll"));
    EXPECT_LT(logIndex(log, "started SampleShell.dll"), logIndex(log, "started SampleDependent.dll"));
    EXPECT_LT(logIndex(log, "shut down SampleDependent.dll"), logIndex(log, "shut down SampleShell.dll"));
    // Without this, the comparison above would also pass if the dependent plug-in had never been
    // shut down, as its index would be -1.
    EXPECT_GE(logIndex(log, "shut down SampleDependent.dll"), 0);
}

TEST(PluginLoader, FailedStartUpLeavesThePlugInNotStartedWithoutItsClasses) {
    const SampleBehaviour behaviour(L"start-fails");
    HostSession session(
        {HostSession::plugin(L"SampleShell.dll"), HostSession::plugin(L"SampleDependent.dll")});
    const auto sample = session.Plugin("SampleShell.dll");
    EXPECT_EQ(sample.state, kLintelPluginNotStarted);
    EXPECT_EQ(sample.error, "start-up answered no");
    // The plug-in is still loaded, but startUp withdrew its classes, so nothing of it can be made
    // or queried.
    EXPECT_EQ(CreateObject(kParentBoss, kProbeIID), nullptr);
    EXPECT_EQ(UtilsBoss::QueryUtils(kUtilityProbeIID), nullptr);
    EXPECT_EQ(CreateObject(kDependentBoss, kDependentProbeIID), nullptr);  // its parent went with it
    // A start-up that answers no is not reported as a problem at stop, unlike one that throws.
    EXPECT_EQ(session.Stop(), "");
    EXPECT_GE(logIndex(session.Log(), "shut down SampleShell.dll"), 0);  // shut-down reaches it all the same
}

TEST(PluginLoader, ExceptionEscapingAPlugInIsLoggedAndSurvived) {
    struct Case {
        const wchar_t* behaviour;
        const char* violation;
        LintelPluginState state;
    };
    // The state is the one seen before the host stops, which is why a plug-in that will throw in
    // its shut-down still counts as started.
    const Case cases[] = {
        {L"start-throws",
         "exception escaped the start-up of SampleShell.dll: sample start-up fails on request",
         kLintelPluginNotStarted},
        {L"shutdown-throws",
         "exception escaped the shut-down of SampleShell.dll: sample shut-down fails on request",
         kLintelPluginStarted},
        {L"register-throws", "exception escaped the registration of SampleShell.dll", kLintelPluginRefused},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.violation);
        const SampleBehaviour behaviour(test.behaviour);
        HostSession session({HostSession::plugin(L"SampleShell.dll")});
        // The host itself still runs and has its session, even when its only plug-in was refused.
        EXPECT_NE(GetExecutionContextSession(), nullptr);
        EXPECT_EQ(session.Plugin("SampleShell.dll").state, test.state);
        // Stop returns the problems gathered during the session, so an exception that escaped at
        // start-up shows up here as well as one from shut-down.
        const std::string problems = session.Stop();
        EXPECT_NE(problems.find("protocol violation: " + std::string(test.violation)), std::string::npos)
            << problems;
    }
}

// Each fault refuses the plug-in with a message naming what is wrong; the host
// runs on with the others.
TEST(PluginLoader, RefusesFaultyPlugInsAndRunsOn) {
    // One way of spoiling the sample: by a behaviour it acts out itself, by replaced resources, or
    // both. The error is a part of the message the host must give.
    struct Case {
        const char* what;
        const wchar_t* behaviour;
        std::vector<std::tuple<std::uint16_t, std::uint32_t, ResourceBytes>> edits;
        // Loads the unchanged sample ahead of the copy, so that the copy runs into what is already
        // registered.
        bool withRealSample;
        const char* error;
    };
    // The byte positions follow from the data. In the first two cases one 32-bit value fills bytes
    // 0 to 3, so the faulty kind or count is at byte 4. In the string case four 32-bit values and
    // the 16-bit length take 18 bytes, so the 500 bytes of key would begin at byte 18. The
    // duplicate case gives the copy another plug-in ID, since dependencyOrder would refuse a
    // shared one before any implementation was registered.
    const Case cases[] = {
        {"unknown class-table kind",
         nullptr,
         {{529, 1, ResourceBytes().u32(1).u16(7).u32(1).u32(0).u32(0)}},
         false,
         "resource type 529 ID 1, byte 4: unknown class-table kind 7"},
        {"count past the end",
         nullptr,
         {{518, 128, ResourceBytes().u32(0x103).u32(9).u32(0xFE0002)}},
         false,
         "resource type 518 ID 128, byte 4: implementation count 9 runs past the end"},
        {"bad string length",
         nullptr,
         {{504, 1001, ResourceBytes().u32(1).u32(0).u32(1).u32(1).u16(500).text("k").u32(1).u16(0)}},
         false,
         "resource type 504 ID 1001, byte 18: key needs 500 bytes"},
        {"registrations differ from the list",
         nullptr,
         {{518, 128, ResourceBytes().u32(0x103).u32(3).u32(0xFE0002).u32(0xFE0003).u32(0xFE0006)}},
         false,
         "listed implementations not registered: 0xFE0006"},
        {"an implementation listed twice",
         nullptr,
         {{518, 128,
           ResourceBytes().u32(0x103).u32(4).u32(0xFE0002).u32(0xFE0003).u32(0xFE0005).u32(0xFE0002)}},
         false,
         "implementations listed twice: 0xFE0002"},
        {"class names an unknown implementation",
         nullptr,
         {{529, 1, ResourceBytes().u32(1).u16(1).u32(0xFE0020).u32(0).u32(1).u32(0xFE0001).u32(0xFE0009)}},
         false,
         "class 0xFE0020 names unknown implementation 0xFE0009"},
        {"selection extension names an unknown implementation",
         nullptr,
         {{530, 1, ResourceBytes().u32(0x2C62).u32(1).u32(0xFE0002).u32(0xFE0009)}},
         false,
         "selection extension 0xFE0009 of class 0x2C62 is no known implementation"},
        {"missing dependency",
         nullptr,
         {{521, 1, ResourceBytes().u16(0xFFFE).u32(1).u32(0x2B01).string("Outside").u32(6).u32(0)}},
         false,
         "missing dependency 0x2B01 (Outside 6.0)"},
        {"duplicate implementation IDs",
         nullptr,
         {{119, 1, versionOf(0xFE0201)}},
         true,
         "implementation IDs already registered: 0xFE0002, 0xFE0003, 0xFE0005"},
        {"version ID differs from the plug-in's",
         L"wrong-id",
         {},
         false,
         "version resource gives plug-in ID 0xFE0001, the plug-in reports 0xFE0002"},
        {"resource file is not the module", L"wrong-file", {}, false, "is not the module"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case has a folder of its own, because the copies all carry the same file name.
        const testing_support::TempDir folder(L"plugin-copy");
        const SampleBehaviour behaviour(test.behaviour);
        std::vector<std::filesystem::path> files;
        // The real sample goes first in the list, so its implementations are registered by the
        // time the copy's are.
        if (test.withRealSample) files.push_back(HostSession::plugin(L"SampleShell.dll"));
        files.push_back(sampleCopy(folder, test.edits));
        HostSession session(files);
        const auto refused = session.Plugin("SampleCopy.dll");
        EXPECT_EQ(refused.state, kLintelPluginRefused);
        // Looks for a part of the message, as some cases give only its fixed words. The log check
        // below then holds the full text, whatever it was.
        EXPECT_NE(refused.error.find(test.error), std::string::npos) << refused.error;
        EXPECT_GE(logIndex(session.Log(), "refused SampleCopy.dll: " + refused.error), 0);
        EXPECT_NE(GetExecutionContextSession(), nullptr);
        if (test.withRealSample) {
            EXPECT_EQ(session.Plugin("SampleShell.dll").state, kLintelPluginStarted);
            // The refused copy names the same implementations as the real sample, so this shows
            // that removing the copy left the sample's registrations working.
            EXPECT_TRUE(InterfacePtr<ITSUnknown>(CreateObject(kParentBoss, kProbeIID)));
        }
        // A refusal is an expected outcome and does not count as a problem when the host stops.
        EXPECT_EQ(session.Stop(), "");
    }
}

TEST(PluginLoader, TheHostsOwnPlugInsSatisfyDependencies) {
    const testing_support::TempDir folder(L"plugin-copy");
    const auto copy = sampleCopy(
        folder,
        {{521, 1, ResourceBytes().u16(0xFFFE).u32(1).u32(0x10A01).string("Transparency").u32(6).u32(0)}});
    {
        HostSession session({copy});
        EXPECT_EQ(session.Plugin("SampleCopy.dll").error, "missing dependency 0x10A01 (Transparency 6.0)");
        EXPECT_EQ(session.Stop(), "");
    }
    // Declared between the sessions: the first shows that the dependency is really missing without
    // it, and the second that the declaration alone makes the same file start.
    LintelDeclareHostPlugin(0x10A01);
    HostSession session({copy});
    EXPECT_EQ(session.Plugin("SampleCopy.dll").state, kLintelPluginStarted);
    EXPECT_EQ(session.Stop(), "");
}

// The document model plays the image-filter and transparency plug-ins.
TEST(PluginLoader, TheModelsPlugInsSatisfyDependencies) {
    const testing_support::TempDir folder(L"plugin-copy");
    // Two dependencies in one resource: the count of 2 is followed by an ID, a name and a major
    // and minor version for each.
    const auto copy = sampleCopy(folder, {{521, 1,
                                           ResourceBytes()
                                               .u16(0xFFFE)
                                               .u32(2)
                                               .u32(kImageFilterPlugin.Get())
                                               .string("ImageFilters")
                                               .u32(6)
                                               .u32(0)
                                               .u32(kTransparencyPlugin.Get())
                                               .string("Transparency")
                                               .u32(6)
                                               .u32(0)}});
    // No host plug-in is declared in this test, unlike the one before.
    HostSession session({copy});
    EXPECT_EQ(session.Plugin("SampleCopy.dll").state, kLintelPluginStarted)
        << session.Plugin("SampleCopy.dll").error;
    EXPECT_EQ(session.Stop(), "");
}

TEST(PluginLoader, PlugInsNeedingARefusedPlugInAreRefusedToo) {
    {
        const SampleBehaviour behaviour(L"wrong-file");  // refused while loading, after the order was made
        HostSession session(
            {HostSession::plugin(L"SampleShell.dll"), HostSession::plugin(L"SampleDependent.dll")});
        // The sample was still present when dependencyOrder ran, so the dependent plug-in got its
        // place in the order. It is refused only afterwards, and the message differs from the
        // "missing dependency" one below.
        EXPECT_EQ(session.Plugin("SampleDependent.dll").error, "dependency 0xFE0001 was refused");
        EXPECT_EQ(session.Stop(), "");
    }
    const testing_support::TempDir folder(L"plugin-copy");
    const auto copy = sampleCopy(
        folder, {{521, 1, ResourceBytes().u16(0xFFFE).u32(1).u32(0x10901).string("Flat").u32(6).u32(0)}});
    // The copy still has the sample's plug-in ID, 0xFE0001, so it could satisfy the dependent
    // plug-in, but it needs 0x10901, which nobody provides. The first pass over the records
    // refuses the copy and the next one the dependent plug-in, before either is loaded.
    HostSession session({HostSession::plugin(L"SampleDependent.dll"), copy});
    EXPECT_EQ(session.Plugin("SampleDependent.dll").error, "missing dependency 0xFE0001 (SampleShell 6.0)");
    EXPECT_EQ(session.Stop(), "");
}

// The host resolves classes once every plug-in has registered, as a real host
// does: a class may name what a plug-in loaded after it registers. A name
// nobody registers still refuses the plug-in, and with it those that need it.
TEST(PluginLoader, AClassMayNameAnImplementationAPlugInLoadedAfterItRegisters) {
    const testing_support::TempDir folder(L"plugin-copy");
    // 0xFE0202 is the services sample's error-string service, under its interface 0x14B.
    const auto copy = sampleCopy(
        folder, {{529, 1, ResourceBytes().u32(1).u16(1).u32(0xFE0020).u32(0).u32(1).u32(0x14B).u32(0xFE0202)}});
    {
        HostSession session({copy, HostSession::plugin(L"ServicesSample.dll")});
        const auto naming = session.Plugin("SampleCopy.dll");
        EXPECT_EQ(naming.state, kLintelPluginStarted) << naming.error;
        // Confirms that the copy did load first, so the implementation it names was not yet
        // registered when its class resource was read.
        EXPECT_LT(naming.loadOrder, session.Plugin("ServicesSample.dll").loadOrder);
        {
            // The inner scope releases the object before Stop, while the plug-in that implements
            // it is still loaded.
            const InterfacePtr<ITSUnknown> made(CreateObject(ClassID(0xFE0020), TSIID(0x14B)));
            EXPECT_TRUE(made);
        }
        EXPECT_EQ(session.Stop(), "");
    }
    {
        // The same copy without the services sample: now nobody registers 0xFE0202, and the name
        // that was allowed above refuses the plug-in.
        HostSession session({copy, HostSession::plugin(L"SampleDependent.dll")});
        EXPECT_EQ(session.Plugin("SampleCopy.dll").error, "class 0xFE0020 names unknown implementation 0xFE0202");
        // It had loaded before its classes were resolved: what needs it goes too.
        EXPECT_EQ(session.Plugin("SampleDependent.dll").error, "dependency 0xFE0001 was refused");
        // Asked while the session still runs, so the null comes from the refused class and not
        // from a stopped host.
        EXPECT_EQ(CreateObject(ClassID(0xFE0020), TSIID(0x14B)), nullptr);
        EXPECT_EQ(session.Stop(), "");
    }
}

// The selection extensions of the loaded plug-ins, per selection class: the
// protocols each wants, or {-1} when there is none to ask.
std::vector<std::uint32_t> extensionProtocols(ClassID selectionClass, std::int32_t index) {
    const InterfacePtr<ISelectionExtension> extension(QuerySelectionExtension(selectionClass, index));
    // The marker value tells a missing extension from one that is there but asks for no protocols,
    // which gives an empty list.
    if (!extension) return {0xFFFFFFFFu};
    std::vector<std::uint32_t> protocols;
    for (std::int32_t i = 0; i < extension->CountProtocols(); ++i)
        protocols.push_back(extension->GetNthProtocol(i).Get());
    return protocols;
}

TEST(SelectionExtensions, AnswerEachClassInLoadAndResourceOrder) {
    using namespace selection_sample;
    // The three possible answers: an extension wanting the layer list, one wanting no protocols,
    // and no extension at that index.
    const std::vector<std::uint32_t> layerList{kLayerListIID.Get()}, none{}, nothingToAsk{0xFFFFFFFFu};
    const testing_support::TempDir folder(L"plugin-copy");
    // Needs the selection sample, so it loads after it, and extends the layout
    // selection with that plug-in's layer-list extension.
    const auto copy = sampleCopy(
        folder, {{521, 1,
                  ResourceBytes().u16(0xFFFE).u32(1).u32(kSelectionPlugin.Get()).string("SelectionSample").u32(6).u32(0)},
                 {530, 1,
                  ResourceBytes()
                      .u32(kLayoutSuitesClass.Get())
                      .u32(1)
                      .u32(kMarkerImpl.Get())
                      .u32(kLayerListExtensionImpl.Get())}});
    {
        // The copy is listed first but depends on the selection sample, so it loads second and its
        // extensions come after that plug-in's.
        HostSession session({copy, HostSession::plugin(L"SelectionSample.dll")});
        ASSERT_EQ(session.Plugin("SampleCopy.dll").state, kLintelPluginStarted) << session.Plugin("SampleCopy.dll").error;
        // One extension from the selection sample and two from the copy. The copy's two follow
        // their order in the resource, the marker at index 1 and the layer list at index 2.
        EXPECT_EQ(CountSelectionExtensions(kLayoutSuitesClass), 3);
        EXPECT_EQ(extensionProtocols(kLayoutSuitesClass, 0), layerList);
        EXPECT_EQ(extensionProtocols(kLayoutSuitesClass, 1), none);
        EXPECT_EQ(extensionProtocols(kLayoutSuitesClass, 2), layerList);
        // Index 3 is one past the last extension and -1 lies before the first; both must give no
        // object.
        EXPECT_EQ(extensionProtocols(kLayoutSuitesClass, 3), nothingToAsk);
        EXPECT_EQ(extensionProtocols(kLayoutSuitesClass, -1), nothingToAsk);
        EXPECT_EQ(CountSelectionExtensions(kOwnSelectionClass), 1);
        EXPECT_EQ(extensionProtocols(kOwnSelectionClass, 0), none);
        // Extensions are held for the exact class they were registered for, and none of these
        // plug-ins names this one.
        EXPECT_EQ(CountSelectionExtensions(kLayoutSelectionBoss), 0);
        {
            // Each is an object of its own, of the class it extends.
            const InterfacePtr<ISelectionExtension> one(QuerySelectionExtension(kOwnSelectionClass, 0));
            // Both references are held at the same time, so different addresses do mean two
            // objects and not one piece of memory used twice.
            const InterfacePtr<ISelectionExtension> another(QuerySelectionExtension(kOwnSelectionClass, 0));
            ASSERT_TRUE(one && another);
            EXPECT_NE(one.get(), another.get());
            // Asks the extension for another interface of the same object, which shows that it is
            // part of a whole object of the extended class and does not stand alone.
            const InterfacePtr<IBoss> boss(one.get(), kBossIID);
            ASSERT_TRUE(boss);
            EXPECT_EQ(boss->GetClass(), kOwnSelectionClass);
        }
        EXPECT_EQ(session.Stop(), "");
    }
    // With the host stopped there are none.
    EXPECT_EQ(CountSelectionExtensions(kLayoutSuitesClass), 0);
    // The query must answer null with no host running, just as the count answers 0.
    EXPECT_EQ(QuerySelectionExtension(kLayoutSuitesClass, 0), nullptr);
}

// A plug-in refused after its extensions were read brings none of them.
TEST(SelectionExtensions, ARefusedPlugInAddsNone) {
    const testing_support::TempDir folder(L"plugin-copy");
    // Replaces two resources: the first adds an extension to the layout class, and the second
    // names an implementation that nobody registers, which is the reason for the refusal.
    const auto copy = sampleCopy(
        folder, {{530, 1, ResourceBytes().u32(kLayoutSuitesClass.Get()).u32(1).u32(kMarkerImpl.Get()).u32(kMarkerImpl.Get())},
                 {529, 1, ResourceBytes().u32(1).u16(1).u32(0xFE0020).u32(0).u32(1).u32(0xFE0001).u32(0xFE0009)}});
    HostSession session({copy});
    EXPECT_EQ(session.Plugin("SampleCopy.dll").error, "class 0xFE0020 names unknown implementation 0xFE0009");
    // Checked before Stop, because a stopped host answers 0 in any case and would hide an
    // extension left behind.
    EXPECT_EQ(CountSelectionExtensions(kLayoutSuitesClass), 0);
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
