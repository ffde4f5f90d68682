// Knobwell as the host loads it: its registrations against its implementation
// list, the classes of its table built as bosses, and its plug-in object before
// and after the host sets its ID.
#include "KnobwellTables.h"
#include "harness/HostSession.h"
#include "harness/Registrations.h"
#include "lintel/CreateObject.h"
#include "lintel/HostResourceTypes.h"
#include "lintel/IPlugIn.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "resources/HostResources.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using harness::HostSession;
using namespace knobwell_testing;

struct KnobwellHost : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(
            std::vector<std::filesystem::path>{HostSession::plugin(L"Knobwell.dll")});
    }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    harness::PluginInfo knobwell() const { return session->Plugin("Knobwell.dll"); }
    std::unique_ptr<HostSession> session;
};

TEST_F(KnobwellHost, StartsWithItsVersionAndBothDependencies) {
    const auto plugin = knobwell();
    EXPECT_EQ(plugin.state, kLintelPluginStarted) << plugin.error;
    EXPECT_EQ(plugin.id, kKnobwellPlugin);
    EXPECT_EQ(plugin.version, "6.0.0.352");
    EXPECT_EQ(plugin.dependencies, (std::vector<std::uint32_t>{0x14501, 0x15601}));
    EXPECT_FALSE(plugin.firstQuery);
    EXPECT_TRUE(plugin.secondQuery);
}

TEST_F(KnobwellHost, RegistersEachListedImplementationOnceWithReadWriteOnlyForThePersistentOnes) {
    EXPECT_EQ(harness::registrationProblems(knobwell(), kImplementations, kPersistent), "");
}

// Every class of the table, and every class an add-in extends, becomes a boss
// that answers each interface the table gives it.
TEST_F(KnobwellHost, EveryClassOfTheTableBuildsWithItsInterfaces) {
    HMODULE module =
        LoadLibraryExW(HostSession::plugin(L"Knobwell.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(host_resource::kClassTableID),
                                MAKEINTRESOURCEW(host_resource::kClassTable));
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    const auto table = lintel::readClassTable({data, SizeofResource(module, found)}, 1);
    FreeLibrary(module);
    ASSERT_TRUE(table) << table.error;
    ASSERT_EQ(table.value->size(), 92u);
    for (const lintel::ClassRecord& entry : *table.value) {
        SCOPED_TRACE(testing::Message() << "class 0x" << std::hex << entry.classID.Get());
        InterfacePtr<IBoss> boss(static_cast<IBoss*>(CreateObject(entry.classID, kBossIID)));
        ASSERT_NE(boss.get(), nullptr);
        EXPECT_EQ(boss->GetClass(), entry.classID);
        for (const auto& [iid, implementation] : entry.pairs) {
            InterfacePtr<ITSUnknown> part(boss->QueryInterface(iid));
            EXPECT_NE(part.get(), nullptr) << "interface 0x" << std::hex << iid.Get();
        }
    }
}

// Class 0x15933 names the host's observer 0x1593E, which hears every change
// and does nothing with it.
TEST_F(KnobwellHost, TheHostObserverOfItsTableIgnoresEveryChange) {
    InterfacePtr<ITSUnknown> observer(CreateObject(ClassID(0x15933), TSIID(0x11A)));
    ASSERT_NE(observer.get(), nullptr);
    for (const std::uint32_t change : {0u, 0x768u, 0xFFFFFFFFu})
        static_cast<IObserver*>(observer.get())->Update(MessageID(change), nullptr, TSIID(0x62B), nullptr);
    InterfacePtr<IBoss> boss(static_cast<IBoss*>(observer->QueryInterface(kBossIID)));
    ASSERT_NE(boss.get(), nullptr);
    EXPECT_EQ(boss->GetClass(), ClassID(0x15933));
}

// The plug-in object as GetPlugIn hands it out, before any host call.
TEST(PlugInObject, KeepsTheInvalidIDUntilSetAndNamesItsOwnFileThroughThreadCalls) {
    const std::wstring file = HostSession::plugin(L"Knobwell.dll").wstring();
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    ASSERT_NE(module, nullptr);
    using GetPlugInProc = IPlugIn* (*)();
    auto getPlugIn =
        reinterpret_cast<GetPlugInProc>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(1))));
    ASSERT_NE(getPlugIn, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(getPlugIn),
              reinterpret_cast<void*>(GetProcAddress(module, "GetPlugIn")));
    IPlugIn* plugIn = getPlugIn();
    EXPECT_EQ(plugIn->GetPluginID(), kInvalidPlugin);
    EXPECT_EQ(plugIn->StartUp(12345), kTrue);
    EXPECT_EQ(plugIn->FirstQuery(), kFalse);
    EXPECT_EQ(plugIn->SecondQuery(), kTrue);
    plugIn->Notify(7);
    EXPECT_EQ(plugIn->GetPluginID(), kInvalidPlugin) << "the notification does nothing";

    wchar_t loaded[MAX_PATH] = {};
    GetModuleFileNameW(module, loaded, MAX_PATH);
    BVFile ownFile;
    ownFile.SetTString(loaded);
    EXPECT_TRUE(plugIn->GetResourceFile() == ownFile);

    plugIn->SetPluginID(PluginID(kKnobwellPlugin));
    // A thread started and ended calls the entry point with thread attach and
    // detach: neither touches the ID or the file.
    std::thread([] {}).join();
    EXPECT_EQ(plugIn->GetPluginID(), PluginID(kKnobwellPlugin));
    EXPECT_TRUE(plugIn->GetResourceFile() == ownFile);
    EXPECT_EQ(plugIn->ShutDown(), kTrue);
    FreeLibrary(module);
}

}  // namespace
