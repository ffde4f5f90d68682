// What the host tells plug-ins about plug-ins: the session's list of the
// loaded ones, a plug-in file read as data, the walk over the plug-in
// folders, and the files "PlugInConfig.txt" keeps from loading.
#include "harness/HostSession.h"
#include "lintel/IPlugInList.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using harness::HostSession;

// Each test starts a host session with three chained plug-ins, then asks the host about them
// through interfaces queried from the execution context's session. The session therefore has to
// exist before the list or file service is requested. Expected answers are compared with the fixed
// IDs here; the two cycle plug-ins are not in the chain, so they stand for files that are present
// but not loaded. TearDown stops whatever session is still running.
constexpr PluginID kBase{0xFD0001};
constexpr PluginID kMiddle{0xFD0101};
constexpr PluginID kTop{0xFD0201};
constexpr PluginID kCycleA{0xFD0401};
constexpr PluginID kCycleB{0xFD0501};

// Given top first, although the list is expected to answer base first. The load-order checks thus
// prove that the host sorts by dependency and does not keep the order it was handed.
std::vector<std::filesystem::path> chain() {
    return {HostSession::plugin(L"SetsChainTop.dll"), HostSession::plugin(L"SetsChainMiddle.dll"),
            HostSession::plugin(L"SetsChainBase.dll")};
}

BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.wstring().c_str());
    return file;
}

// A wstring may not be built from a null pointer, so a file without path text reads through an
// empty literal instead.
std::wstring pathOf(const BVFile& file) {
    const auto text = file.GetPathText();
    return std::wstring(text.Data() ? text.Data() : L"", text.UnitLength());
}

struct PlugInList : ::testing::Test {
    void TearDown() override {
        // The session is null if a test ends before making one. Stop answers an error text, so
        // anything but an empty string fails the test even when its body passed. Interface
        // pointers local to the test body are already released by then.
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    // Queried anew on each call, so a test that restarts the host gets the list of the session now
    // current and not one kept from before.
    static InterfacePtr<IPlugInList> list() {
        return InterfacePtr<IPlugInList>(GetExecutionContextSession(), UseDefaultIID());
    }
    static InterfacePtr<IPlugInFileService> files() {
        return InterfacePtr<IPlugInFileService>(GetExecutionContextSession(), UseDefaultIID());
    }
    std::unique_ptr<HostSession> session;
};

}  // namespace

TEST_F(PlugInList, LoadedPluginsInLoadOrderWithTheirRecords) {
    session = std::make_unique<HostSession>(chain());
    InterfacePtr<IPlugInList> plugins(list());
    ASSERT_TRUE(plugins);
    ASSERT_EQ(plugins->Count(), 3);
    EXPECT_EQ(plugins->GetNthPlugin(0), kBase);
    EXPECT_EQ(plugins->GetNthPlugin(2), kTop);
    // With three plug-ins the valid indices are 0 to 2; one past the end answers the invalid ID.
    EXPECT_EQ(plugins->GetNthPlugin(3), kInvalidPlugin);
    TSString name;
    ASSERT_TRUE(plugins->GetName(kMiddle, &name));
    EXPECT_EQ(std::wstring(name.GrabTString()), L"SetsChainMiddle");
    std::int32_t major = 0, minor = 0;
    TSString version;
    ASSERT_TRUE(plugins->GetVersion(kMiddle, &major, &minor, &version));
    EXPECT_EQ(major, 6);
    EXPECT_EQ(std::wstring(version.GrabTString()), L"6.0.0.352");
    // Only direct dependencies count: the base is loaded as well, yet the top lists just the
    // middle one.
    ASSERT_EQ(plugins->CountDependencies(kTop), 1);
    EXPECT_EQ(plugins->GetDependency(kTop, 0, &major, &minor), kMiddle);
    // Index 1 is past the single dependency, and this call passes null for both version outputs.
    EXPECT_EQ(plugins->GetDependency(kTop, 1, nullptr, nullptr), kInvalidPlugin);
    BVFile file;
    ASSERT_TRUE(plugins->GetFile(kBase, &file));
    EXPECT_EQ(file, fileAt(HostSession::plugin(L"SetsChainBase.dll")));
    EXPECT_TRUE(plugins->GetStateFlag(kBase));
    EXPECT_FALSE(plugins->HasError(kBase));
    // An ID that is not loaded makes the queries answer false, even though its file lies in the
    // plug-in folder.
    EXPECT_FALSE(plugins->GetName(kCycleA, &name));
    EXPECT_FALSE(plugins->IsVisible(kCycleA));
}

TEST_F(PlugInList, FileServiceReadsAPluginFileItNeverLoads) {
    session = std::make_unique<HostSession>(chain());
    InterfacePtr<IPlugInFileService> service(files());
    PlugInFileRecord record;
    ASSERT_TRUE(service->ReadPlugInFile(fileAt(HostSession::plugin(L"SetsCycleA.dll")), &record));
    EXPECT_EQ(record.id, kCycleA);
    ASSERT_EQ(record.dependencyCount, 1);
    EXPECT_EQ(record.dependencies[0], kCycleB);
    EXPECT_EQ(std::wstring(record.versionText.GrabTString()), L"6.0.0.352");
    // A null handle means no module of that name is loaded in the process, so reading the record
    // did not leave the library behind.
    EXPECT_EQ(GetModuleHandleW(L"SetsCycleA.dll"), nullptr);

    // Files that are no plug-in: the record stays as it was.
    testing_support::TempDir folder(L"plugins");
    const auto real = testing_support::readFileBytes(HostSession::plugin(L"SetsCycleB.dll"));
    testing_support::writeFileBytes(folder / L"empty.dll", "");
    testing_support::writeFileBytes(folder / L"text.dll", "not a module at all");
    // The first 600 bytes of a real plug-in begin like a valid module and then break off, which a
    // check of the opening bytes alone would miss.
    testing_support::writeFileBytes(folder / L"cut.dll", real.substr(0, 600));
    // The last name is never written, so it covers a missing file.
    for (const wchar_t* name : {L"empty.dll", L"text.dll", L"cut.dll", L"absent.dll"}) {
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        PlugInFileRecord untouched;
        // The 7 is a marker: if a failed read cleared or partly filled the ID, the comparison
        // after the call would show it.
        untouched.id = PluginID(7);
        EXPECT_FALSE(service->ReadPlugInFile(fileAt(folder / name), &untouched));
        EXPECT_EQ(untouched.id, PluginID(7));
    }
    // A path that exists but names a folder must fail too.
    EXPECT_FALSE(service->ReadPlugInFile(fileAt(folder.path()), &record));
}

TEST_F(PlugInList, AVersionedSampleCarriesItsProductVersionAndCopyright) {
    session = std::make_unique<HostSession>(chain());
    const auto path = HostSession::plugin(L"SetsVersioned.dll");
    PlugInFileRecord record;
    // The temporary interface pointer lives until the end of the full expression, long enough for
    // the call.
    ASSERT_TRUE(files()->ReadPlugInFile(fileAt(path), &record));
    EXPECT_EQ(std::wstring(record.versionText.GrabTString()), L"7.1.2.3");

    // An outside reader finds both texts in the file's version resource.
    const auto pe = testing_support::runPython("import pefile, sys\n"
                                               "pe = pefile.PE(sys.argv[1])\n"
                                               "for info in pe.FileInfo[0]:\n"
                                               "    if info.Key == b'StringFileInfo':\n"
                                               "        table = info.StringTable[0].entries\n"
                                               "        print(table[b'ProductVersion'].decode())\n"
                                               "        print(table[b'LegalCopyright'].decode())\n",
                                               {testing_support::hostPath(path)});
    ASSERT_EQ(pe.exitCode, 0) << pe.output;
    EXPECT_EQ(pe.output, "7.1.2.3\nCopyright (c) 2026 Sets Sample Makers\n");
}

TEST_F(PlugInList, PathIteratorWalksThePluginFolders) {
    session = std::make_unique<HostSession>(chain());
    InterfacePtr<IPlugInFileService> service(files());
    ASSERT_EQ(service->CountPlugInFolders(), 1);
    EXPECT_EQ(pathOf(service->GetPlugInFolder(0)), HostSession::pluginFolder().wstring());
    std::vector<std::wstring> names;
    PlugInPathIterator walk;
    BVFile file;
    while (walk.Next(&file)) names.push_back(std::filesystem::path(pathOf(file)).filename().wstring());
    // This compares wide strings by code unit, so the expected order is case-sensitive.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Only these names are required, since the folder may hold others. The cycle files must turn
    // up although this session did not load them.
    for (const wchar_t* expected : {L"SetsChainBase.dll", L"SetsCycleA.dll", L"SetsCycleB.dll"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end());
}

TEST_F(PlugInList, ExcludedFilesAndWhatNeedsThemAreNotLoaded) {
    session = std::make_unique<HostSession>(chain());
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    // The file is written inside the restart callback so that the next start reads it. A heading
    // governs the quoted paths after it: the base falls under Include, the middle under Exclude,
    // and the comment line between heading and path does not end the section.
    ASSERT_EQ(session->Restart([&] {
        testing_support::writeFileBytes(config,
                                        ";\r\n=Include\r\n\"Plug-Ins\\SetsChainBase.dll\"\r\n=Exclude\r\n"
                                        "; a comment\r\n\"Plug-Ins\\SetsChainMiddle.dll\"\r\n\r\n");
    }),
              "");
    EXPECT_EQ(session->Plugin("SetsChainBase.dll").state, kLintelPluginStarted);
    EXPECT_EQ(session->Plugin("SetsChainMiddle.dll").state, kLintelPluginRefused);
    EXPECT_EQ(session->Plugin("SetsChainMiddle.dll").error, "excluded by PlugInConfig.txt");
    // The top is not named in the file; it is refused because it depends on the excluded middle.
    // That leaves the base alone, hence a count of 1.
    EXPECT_EQ(session->Plugin("SetsChainTop.dll").state, kLintelPluginRefused);
    EXPECT_EQ(list()->Count(), 1);

    // A damaged file excludes nothing it cannot read.
    ASSERT_EQ(
        session->Restart([&] { testing_support::writeFileBytes(config, std::string("=Exclude\0\"", 10)); }),
        "");
    // The ten bytes are the eight of "=Exclude", a zero byte and an opening quote; the explicit
    // length keeps the string from ending at the zero. No complete path follows the heading, so
    // all three plug-ins load again.
    EXPECT_EQ(list()->Count(), 3);
}
