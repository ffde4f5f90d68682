// The plug-in as the host loads, starts and stops it: its binding client and
// Vantry in their order, its registrations and its error texts.
#include "StartFailures.h"
#include "VividocSession.h"
#include "harness/Registrations.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IPlugIn.h"
#include "lintel/inspect/KIVSeamControl.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using harness::HostSession;
using vividoc_testing::acquireFromBindingHost;
using vividoc_testing::VividocHostTest;

// The same 42 ids in the same order as the implementations line expected in PlugInFileTest.cpp. An
// implementation added to the plug-in has to be entered in both places.
constexpr std::uint32_t kImplementations[] = {
    0x20501, 0x20502, 0x20519, 0x2051C, 0x2051D, 0x20503, 0x20504, 0x20505, 0x20506, 0x20512, 0x20508,
    0x20517, 0x20518, 0x2051E, 0x20509, 0x20513, 0x2050A, 0x20514, 0x2050B, 0x2050E, 0x2050F, 0x20510,
    0x2050D, 0x2050C, 0x20511, 0x2051A, 0x2051B, 0x205C8, 0x205C9, 0x205CA, 0x205CB, 0x205CC, 0x205CD,
    0x205CE, 0x205CF, 0x205D0, 0x205D1, 0x205D2, 0x205D3, 0x205D4, 0x2051F, 0x20520};
// The implementations expected to register for reading and writing. Each of them also has to stand
// in the list above.
constexpr std::uint32_t kPersistent[] = {0x20506, 0x20512, 0x2050C};

std::string registrationLog() { return kivhost_testing::hostLog(KIVHostRegistrationLog); }

// Asks the binding host on each call and turns the answered pointer into a yes or no, so it
// follows the registration as it stands at that moment.
bool vantryRegistered() { return acquireFromBindingHost("ROVSWFNewPortInterface", "ROVVantryNewPortProc"); }

using PlugInStartUp = VividocHostTest;

TEST_F(PlugInStartUp, StartsItsClientThenVantryAndStopsBoth) {
    startHost();
    EXPECT_EQ(vividoc().state, kLintelPluginStarted) << vividoc().error;
    // Five procedures for the plug-in's own client and five for Vantry's. A count of 5 would mean
    // that only one of the two had started.
    EXPECT_EQ(KIVHost_Test_AcquireCount("KIV"), 10) << "two clients asked for the five base procedures";
    EXPECT_TRUE(vantryRegistered());
    EXPECT_NE(registrationLog().find("ROVSWFNewPortInterface/ROVVantryNewPortProc"), std::string::npos);

    EXPECT_EQ(stopHost(), "");
    EXPECT_EQ(vividoc().state, kLintelPluginStopped);
    EXPECT_FALSE(vantryRegistered()) << "VantryTerminate withdrew Vantry's interfaces";
}

// A client that cannot start leaves the plug-in not started and Vantry never
// asked: Vantry's client would have asked for the base procedures too and
// registered its interfaces.
TEST_F(PlugInStartUp, AClientThatCannotStartNeverReachesVantry) {
    // Each case pairs a name for the failure trace with a step that breaks the host. The first
    // takes away the acquire procedure altogether, and the others come from the shared list.
    std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"no binding host", [] { LintelSetKIVAcquireProc(nullptr); }}};
    cases.insert(cases.end(), std::begin(vividoc_testing::kStartFailures),
                 std::end(vividoc_testing::kStartFailures));
    for (const auto& [what, breakHost] : cases) {
        SCOPED_TRACE(what);
        // Every case begins on a host put back to its initial state. Moving the counter afterwards
        // makes tables bound in an earlier case bind again instead of being reused.
        KIVHost_Test_Reset();
        KIVHost_Test_BumpUnregisterCount();
        breakHost();
        startHost();
        EXPECT_EQ(vividoc().state, kLintelPluginNotStarted);
        // An upper limit and not an exact number, as the client may give up at an earlier
        // procedure. A sixth request could only come from a second client.
        EXPECT_LE(KIVHost_Test_AcquireCount("KIV"), 5);
        EXPECT_EQ(registrationLog(), "");
        EXPECT_EQ(stopHost(), "") << "shut-down after a failed start-up";
        EXPECT_EQ(vividoc().state, kLintelPluginStopped);
        // Has to come before the next round, because the first case left no acquire procedure and
        // the following ones would fail for that reason instead of their own.
        LintelUseBindingHostAcquireProc();
        kivhost_testing::expectCleanHost();
    }
}

TEST_F(PlugInStartUp, AFailedVantryLeavesTheClientStartedUntilShutDown) {
    // The refusal strikes when Vantry registers its interfaces, which is after both clients have
    // bound. That is why ten requests are counted although the plug-in ends up not started.
    KIVHost_Test_RefuseRegistration(1);
    startHost();
    EXPECT_EQ(vividoc().state, kLintelPluginNotStarted);
    EXPECT_EQ(KIVHost_Test_AcquireCount("KIV"), 10) << "the plug-in's client started, then Vantry's";
    EXPECT_GT(kivhost_testing::hostBalances().errorReferences, 0)
        << "the started clients hold the core errors";
    EXPECT_EQ(stopHost(), "");
    // The fixture's tear-down finds every reference of both clients given back.
}

TEST_F(PlugInStartUp, RegistersEachImplementationOnceWithReadWriteOnlyForThePersistentOnes) {
    startHost();
    // The helper answers a text of what differs, so an empty string means that the ids and their
    // read-write marks agree with both lists.
    EXPECT_EQ(harness::registrationProblems(vividoc(), kImplementations, kPersistent), "");
}

TEST_F(PlugInStartUp, ErrorCodesGiveTheirEnglishTexts) {
    startHost();
    // The error codes run from 0x20501 to 0x2050B. The two empty cases, 0x20500 and 0x2050C, are
    // the direct neighbours at either end.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0x20501, "Failed to export the file."},
        {0x20503, "Failed to open file for writing."},
        {0x20509, "Cannot find the requested page transition."},
        {0x2050B, "The specified direction is not supported by the page transition."},
        {0x2050C, ""},  // outside the table: what the host answers for such codes
        {0x20500, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ToUTF8(ErrorUtils::TSGetErrorString(ErrorCode(code))), text) << std::hex << code;
}

TEST_F(PlugInStartUp, ALocaleWithoutATableOfItsOwnReadsTheEnglishOne) {
    startHost(harness::kGerman);
    EXPECT_EQ(ToUTF8(ErrorUtils::TSGetErrorString(ErrorCode(0x20503))), "Failed to open file for writing.");
}

// The plug-in object as GetPlugIn hands it out, before any host call.
TEST(PlugInObject, KeepsTheInvalidIDUntilSetAndNamesItsOwnFileWhateverTheFolder) {
    const testing_support::TempDir elsewhere(L"vividoc-cwd");
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    // The working folder is moved away before loading, so a plug-in that built its file name from
    // the current folder would name the wrong one.
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.path().c_str()));
    const std::wstring file = HostSession::plugin(L"Vividoc.dll").wstring();
    // With these flags Windows looks for the plug-in's own dependencies beside the DLL and in the
    // default folders, not in the current one. The first flag requires a full path in the file
    // name.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // Put back before the check below, since a failing ASSERT leaves the test at once and the
    // process would stay in the temporary folder.
    SetCurrentDirectoryW(before);
    ASSERT_NE(module, nullptr);
    using GetPlugInProc = IPlugIn* (*)();
    // Fetched by ordinal 1, the place GetPlugIn has in the export list.
    auto getPlugIn =
        reinterpret_cast<GetPlugInProc>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(1))));
    ASSERT_NE(getPlugIn, nullptr);
    IPlugIn* plugIn = getPlugIn();
    EXPECT_EQ(plugIn->GetPluginID(), kInvalidPlugin);
    EXPECT_EQ(plugIn->FirstQuery(), kFalse);
    EXPECT_EQ(plugIn->SecondQuery(), kTrue);

    wchar_t loaded[MAX_PATH] = {};
    // Windows itself says where the module was loaded from, and this path is the one the plug-in's
    // answer is compared with.
    GetModuleFileNameW(module, loaded, MAX_PATH);
    BVFile ownFile;
    ownFile.SetTString(loaded);
    EXPECT_TRUE(plugIn->GetResourceFile() == ownFile);
    // The same file name in another folder has to compare unequal, which shows that the folder
    // counts in the comparison and not just the name.
    BVFile elsewhereFile;
    elsewhereFile.SetTString((elsewhere / L"Vividoc.dll").c_str());
    EXPECT_FALSE(plugIn->GetResourceFile() == elsewhereFile);

    plugIn->SetPluginID(PluginID(vividoc_testing::kVividocPlugin));
    EXPECT_EQ(plugIn->GetPluginID(), PluginID(vividoc_testing::kVividocPlugin));
    // Never started: stopping calls Vantry's stop and binds nothing.
    const KIVInt32 asked = KIVHost_Test_AcquireCount("KIV");
    EXPECT_EQ(plugIn->ShutDown(), kTrue);
    EXPECT_EQ(KIVHost_Test_AcquireCount("KIV"), asked);
    // Unloading comes last, as the plug-in object and its code belong to the module and must not
    // be used afterwards.
    FreeLibrary(module);
}

}  // namespace
