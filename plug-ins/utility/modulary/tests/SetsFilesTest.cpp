// The configuration file, export files and the plug-in list as the plug-in
// writes them from the workspace's sets, judged by outside readers too.
#include "ModularyHost.h"
#include "lintel/ErrorUtils.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"

using namespace modulary_testing;
using testing_support::readFileBytes;
using testing_support::writeFileBytes;

namespace {

const char* const kHeader =
    ";\r\n; Brivane Plugin Configuration File\r\n; ** Machine generated file, do not edit **\r\n;\r\n\r\n";

std::string narrow(const std::wstring& text) {
    std::string bytes;
    for (const wchar_t c : text) bytes.push_back(static_cast<char>(c));
    return bytes;
}

}  // namespace

using SetsFiles = ModularyHost;

TEST_F(SetsFiles, ConfigurationFileExcludesTheCurrentSetsDisabledPlugins) {
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    const auto writeConfig = exported<WriteConfigFileProc>("ModularyWriteConfigFile");
    ASSERT_EQ(writeConfig(), 0u);
    EXPECT_EQ(readFileBytes(config), std::string(kHeader) + "=Exclude\r\n\r\n");

    InterfacePtr<IPluginConfig> mine(set(createSet(L"Mine")));
    ASSERT_EQ(enable(kChainMiddle, mine.get(), false, true), 0u);
    ASSERT_EQ(writeConfig(), 0u);
    EXPECT_EQ(readFileBytes(config), std::string(kHeader) +
                                         "=Exclude\r\n\"Plug-Ins\\SetsChainMiddle.dll\"\r\n"
                                         "\"Plug-Ins\\SetsChainTop.dll\"\r\n\r\n");
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(session->roamingFolder()))
        ++files;
    EXPECT_EQ(files, 1);

    // The host keeps the excluded plug-ins, and what needs them, from loading.
    mine.reset();
    ASSERT_EQ(session->Restart(), "");
    EXPECT_EQ(session->Plugin("SetsChainMiddle.dll").state, kLintelPluginRefused);
    EXPECT_EQ(session->Plugin("SetsChainTop.dll").state, kLintelPluginRefused);
    EXPECT_EQ(session->Plugin("SetsChainBase.dll").state, kLintelPluginStarted);
}

TEST_F(SetsFiles, RewritingKeepsIncludeAndExcludeRequiredAndDropsTheRest) {
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    const std::wstring folder = HostSession::pluginFolder().parent_path().wstring();
    writeFileBytes(config, "=Include\r\n\"Extra\\I.dll\"\r\n;comment\r\n=Path\r\nP\r\n=Exclude\r\nOld.dll\r\n"
                           "=ExcludeRequired\r\n\"C:\\R=1.dll\"\r\n=MorePluginConfiguration\r\nnone.txt\r\n");
    ASSERT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
    EXPECT_EQ(readFileBytes(config),
              std::string(kHeader) + "=Include\r\n\"" + narrow(folder) +
                  "\\Extra\\I.dll\"\r\n\r\n=Exclude\r\n\r\n=ExcludeRequired\r\n\"C:\\R=1.dll\"\r\n\r\n");
}

TEST_F(SetsFiles, ReadOnlyConfigurationIsMadeWritableOrLeftAlone) {
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    writeFileBytes(config, "=Exclude\r\n");
    SetFileAttributesW(config.c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
    EXPECT_EQ(readFileBytes(config), std::string(kHeader) + "=Exclude\r\n\r\n");

    // A folder in the file's place cannot be replaced: the command fails and
    // the folder stays as it was.
    std::filesystem::remove(config);
    std::filesystem::create_directory(config);
    EXPECT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(config));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(session->roamingFolder()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SetsFiles, ExportAndImportRoundTripInTheSystemCodePage) {
    testing_support::TempDir folder(L"export");
    InterfacePtr<IPluginConfig> first(set(createSet(L"Caf\u00e9")));
    ASSERT_EQ(enable(kChainTop, first.get(), false), 0u);
    InterfacePtr<IPluginConfig> second(set(createSet(L"Say \"hi\"")));
    ASSERT_EQ(enable(kTolvoSample, second.get(), false), 0u);
    const auto path = folder / L"sets.txt";
    ASSERT_TRUE(exported<ExportConfigsProc>("ModularyExportConfigs")(path.c_str(), kFalse));
    EXPECT_EQ(readFileBytes(path),
              "J7TS 1.0\r\n\r\n;\r\n; Brivane Modulary configuration file\r\n;\r\n"
              "CONFIG \"Caf\xe9\"\r\nDISABLE 00fd0201 \"Plug-Ins\\SetsChainTop.dll\"\r\n\r\n"
              "CONFIG \"Say \"\"hi\"\"\"\r\nDISABLE 00030001 \"Plug-Ins\\SetsTolvo.dll\"\r\n\r\n");
    const auto decoded = testing_support::runPython(
        "import sys\ntext = open(sys.argv[1], 'rb').read().decode('cp1252')\nprint(text.splitlines()[5])\n",
        {testing_support::hostPath(path)});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    EXPECT_EQ(decoded.output, "CONFIG \"Caf\xc3\xa9\"\n");

    // Both names are taken: the imported sets arrive as copies, the first selected.
    first.reset();
    second.reset();
    const std::int32_t before = list()->Count();
    ASSERT_EQ(exported<ImportSetsAndSelectProc>("ModularyImportSetsAndSelect")(path.c_str()), 0u);
    ASSERT_EQ(list()->Count(), before + 2);
    EXPECT_EQ(nameOf(set(before).get()), L"Caf\u00e9 copy");
    EXPECT_EQ(nameOf(set(before + 1).get()), L"Say \"hi\" copy");
    EXPECT_EQ(list()->GetCurrentIndex(), before);
    EXPECT_EQ(disabledIn(set(before + 1).get()), std::vector<PluginID>{kTolvoSample});
}

TEST_F(SetsFiles, AFailedImportLeavesNoSetBehind) {
    testing_support::TempDir folder(L"import");
    const auto path = folder / L"bad.txt";
    writeFileBytes(path, "J7TS 1.0\r\nCONFIG First\r\nDISABLE 1\r\nCONFIG Second\r\nDISABLE nothex\r\n");
    const auto names = setNames();
    const std::int32_t current = list()->GetCurrentIndex();
    const auto import = exported<ImportSetsAndSelectProc>("ModularyImportSetsAndSelect");
    EXPECT_EQ(import(path.c_str()), 1u);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(setNames(), names);
    EXPECT_EQ(list()->GetCurrentIndex(), current);
    writeFileBytes(path, "J7TS 1.0\r\n; no sets at all\r\n");
    EXPECT_EQ(import(path.c_str()), 1u);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(import((folder / L"absent").c_str()), 1u);
    TSSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(setNames(), names);
    // The file in good order imports after the failures.
    writeFileBytes(path, "J7TS 1.0\r\nCONFIG Fine\r\n");
    EXPECT_EQ(import(path.c_str()), 0u);
    EXPECT_EQ(setNames().back(), L"Fine");
}

TEST_F(SetsFiles, PluginListReadsAsCsvWithOneRowPerPlugin) {
    std::int32_t found = 0;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    testing_support::TempDir folder(L"list");
    const auto path = folder / L"plugins.csv";
    ASSERT_TRUE(exported<WritePluginListProc>("ModularyWritePluginList")(path.c_str()));
    const auto check = testing_support::runPython(
        "import csv, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='cp1252')))\n"
        "assert rows[0] == ['Name','Version','FileVersion','Path','Active','Copyright','YUTVersion'], "
        "rows[0]\n"
        "by = {r[0]: r for r in rows[1:]}\n"
        "assert len(by) == len(rows) - 1\n"
        "assert all(len(r) == 8 and r[7] == '' for r in rows[1:])\n"
        "v = by['SetsVersioned']\n"
        "assert v[1:3] == ['6.0', '7.1.2.3'] and v[4] == 'active' and v[6] == '7.1.2.3', v\n"
        "assert by['SetsCycleA.dll'][4] == 'inactive'\n"
        "print(len(rows) - 1)\n",
        {testing_support::hostPath(path)});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    InterfacePtr<IPluginInfoRepository> plugins(repository());
    EXPECT_EQ(check.output, std::to_string(plugins->Count()) + "\n");
}

TEST_F(SetsFiles, VersionHelpersAgreeWithPefile) {
    const auto version = exported<PluginFileVersionProc>("ModularyPluginFileVersion");
    // A system library carries a copyright; a copy of it is read by both sides.
    testing_support::TempDir folder(L"version");
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const auto library = folder / L"comctl32.dll";
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\comctl32.dll").c_str(), library.c_str(), FALSE));
    for (const auto& path :
         {HostSession::plugin(L"SetsVersioned.dll"), HostSession::plugin(L"Modulary.dll"), library}) {
        SCOPED_TRACE(path.string());
        wchar_t product[64] = {};
        ASSERT_TRUE(version(path.c_str(), 0, product, 64));
        wchar_t copyright[256] = {};
        const bool hasCopyright = version(path.c_str(), 1, copyright, 256);
        if (path.filename() == L"SetsVersioned.dll") {
            EXPECT_TRUE(hasCopyright);
        }
        const auto pe =
            testing_support::runPython("import pefile, sys\n"
                                       "pe = pefile.PE(sys.argv[1])\n"
                                       "for info in pe.FileInfo[0]:\n"
                                       "    if info.Key == b'StringFileInfo':\n"
                                       "        table = info.StringTable[0].entries\n"
                                       "        print(table[b'ProductVersion'].decode())\n"
                                       "        print(table.get(b'LegalCopyright', b'-').decode())\n",
                                       {testing_support::hostPath(path)});
        ASSERT_EQ(pe.exitCode, 0) << pe.output;
        EXPECT_EQ(pe.output, narrow(product) + "\n" + (hasCopyright ? narrow(copyright) : "-") + "\n");
    }
    EXPECT_FALSE(version(L"C:\\no\\such.dll", 0, nullptr, 0));
}

TEST(SetsFilesEditorial, TheEditorialProductNamesItselfInTheFiles) {
    HostSession session(setsPlugins(), harness::Locale{0x02FE, 1});
    ASSERT_EQ(ModularyHost::exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
    EXPECT_EQ(readFileBytes(session.roamingFolder() / L"PlugInConfig.txt").substr(0, 41),
              ";\r\n; Scrivlet Plugin Configuration File\r\n");
    testing_support::TempDir folder(L"editorial");
    ASSERT_TRUE(ModularyHost::exported<ExportConfigsProc>("ModularyExportConfigs")(
        (folder / L"e.txt").c_str(), kTrue));
    EXPECT_NE(readFileBytes(folder / L"e.txt").find("; Scrivlet Modulary configuration file\r\n"),
              std::string::npos);
    EXPECT_EQ(session.Stop(), "");
}

TEST_F(SetsFiles, PluginsOutsideTheApplicationFolderGoByTheirFullPath) {
    // A plug-in file elsewhere, kept from loading by the configuration file.
    testing_support::TempDir folder(L"outside");
    const auto outside = folder / L"SetsCycleA.dll";
    ASSERT_TRUE(CopyFileW(HostSession::plugin(L"SetsCycleA.dll").c_str(), outside.c_str(), FALSE));
    const auto config = session->roamingFolder() / L"PlugInConfig.txt";
    ASSERT_EQ(
        session->Restart([&] { writeFileBytes(config, "=Exclude\r\n\"" + outside.string() + "\"\r\n"); }),
        "");
    std::int32_t found = 0;
    ASSERT_EQ(exported<RescanPluginsProc>("ModularyRescanPlugins")(&found), 0u);
    // Its client, found in the plug-in folder, goes with it.
    ASSERT_EQ(disabledIn(current().get()), (std::vector<PluginID>{kCycleA, kCycleB}));

    ASSERT_EQ(exported<WriteConfigFileProc>("ModularyWriteConfigFile")(), 0u);
    EXPECT_EQ(readFileBytes(config), std::string(kHeader) + "=Exclude\r\n\"" + outside.string() +
                                         "\"\r\n\"Plug-Ins\\SetsCycleB.dll\"\r\n\r\n");
    const auto path = folder / L"sets.txt";
    ASSERT_TRUE(exported<ExportConfigsProc>("ModularyExportConfigs")(path.c_str(), kTrue));
    EXPECT_NE(readFileBytes(path).find("CONFIG \"Custom Set 1\"\r\nDISABLE 00fd0401\r\n"
                                       "DISABLE 00fd0501 \"Plug-Ins\\SetsCycleB.dll\"\r\n\r\n"),
              std::string::npos);
}
