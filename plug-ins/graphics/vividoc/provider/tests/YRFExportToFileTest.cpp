// The YRF export from the host's side: the host's export to a file with
// "PackagedYRF" under each level of user interface, the YRF command run with
// packaged off for the folder form, flattening, rasterized pages, and what a
// failed export leaves (nothing it wrote, with its code kept).
#include "ExportProviderFixture.h"
#include "SettingsTesting.h"
#include "YRFOutputCheck.h"
#include "exportui/ExportOptionsIDs.h"
#include "harness/DialogScript.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/ErrorUtils.h"
#include "lintel/inspect/DrawingOptionsLog.h"
#include "lintel/inspect/FileWriteControl.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/TestDepth.h"
#include "vividoc_settings/IYRFExportPreferences.h"
#include "vividoc_settings/YRFFolderExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace {

using namespace vividoc_testing;

constexpr std::uint32_t kOpenFileFailure = 0x20503;

// The characters of every static text of an export (sys.argv[1]: a package,
// or a folder export's document with its library beside it), one line each.
constexpr const char kStaticTexts[] = R"(
import os, sys, zipfile, xml.etree.ElementTree as ET
def tag(e): return e.tag.split('}')[-1]
path = sys.argv[1]
if zipfile.is_zipfile(path):
    with zipfile.ZipFile(path) as package:
        roots = [ET.fromstring(package.read(n)) for n in package.namelist() if n.endswith('.xml')]
else:
    library = os.path.join(os.path.dirname(path), 'LIBRARY')
    files = [path] + [os.path.join(library, n) for n in sorted(os.listdir(library)) if n.endswith('.xml')]
    roots = [ET.parse(f).getroot() for f in files]
for root in roots:
    for text in root.iter():
        if tag(text) == 'DOMStaticText':
            print('static', ''.join(e.text or '' for e in text.iter() if tag(e) == 'characters'))
)";

// Everything in the folder, as names relative to it.
std::vector<std::string> listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

class YRFExportToFile : public ExportProviderTest {
protected:
    void SetUp() override {
        VividocHostTest::SetUp();
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{
            harness::HostSession::plugin(L"Vividoc.dll"), harness::HostSession::plugin(L"ExportOptionsUI.dll")});
        ASSERT_EQ(vividoc().state, kLintelPluginStarted) << vividoc().error;
        preferences = sessionPreferences<IYRFExportPreferences>();
        ASSERT_TRUE(preferences);
        preferences->SetReaderSpreads(kFalse);
    }
    void TearDown() override {
        KIVHost_Test_FailNth(KIVHostFailAlloc, 0);
        LintelFailFileWritesAfter(-1);
        if (preferences) {
            preferences->SetFlattenTransparency(1);
            preferences->SetRasterizePages(kFalse);
            preferences->SetReaderSpreads(kFalse);
            preferences->SetTextExportPolicy(0);
        }
        preferences = {};
        EXPECT_EQ(harness::PendingDialogScripts(), 0);
        ExportProviderTest::TearDown();
    }

    // The YRF command processed with packaged off, as `brivane export --format
    // YRF` runs it: the document at the file, the assets beside it. The
    // command's answer, with the global error code it left.
    std::pair<std::uint32_t, std::uint32_t> exportFolder(IDataBase* document, const std::filesystem::path& target) {
        const std::uint32_t result =
            vividoc::ExportYRFFolder(document, BVFile(BVPath(target.c_str())), preferences.get(), 0).Get();
        const std::uint32_t code = LintelGlobalErrorCode();
        TSSetGlobalErrorCode(kSuccess);
        return {result, code};
    }

    InterfacePtr<IYRFExportPreferences> preferences;
};

TEST_F(YRFExportToFile, EachLevelOfUserInterfaceGivesACheckedPackage) {
    IDataBase* document = build(2);
    ASSERT_NE(document, nullptr);
    setSessionRange(0, L"", false);
    for (const std::int32_t uiFlags : {0, 1, 2}) {
        SCOPED_TRACE(uiFlags);
        if (uiFlags == 2)
            harness::DialogScript().OK().QueueFor(exportui::kExportUIPlugin, exportui::kYRFOptionsView);
        const std::filesystem::path place = file(L"ui" + std::to_wstring(uiFlags));
        std::filesystem::create_directory(place);
        const ExportOutcome outcome = exportTo(document, "PackagedYRF", place / L"doc.yrf", uiFlags);
        EXPECT_EQ(outcome.result, 0u);
        EXPECT_EQ(outcome.errorCode, 0u);
        EXPECT_TRUE(outcome.errorAlerts.empty());
        ASSERT_TRUE(outcome.fileExists);
        EXPECT_EQ(expectGoodYRFOutput(place / L"doc.yrf", true), 2);
        EXPECT_EQ(listing(place), std::vector<std::string>{"doc.yrf"});
    }
}

TEST_F(YRFExportToFile, TheFolderFormPutsTheDocumentAtTheFileAndTheAssetsBesideIt) {
    IDataBase* document = build(3);
    ASSERT_NE(document, nullptr);
    const std::filesystem::path target = file(L"folder.xml");
    EXPECT_EQ(exportFolder(document, target), (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
    EXPECT_EQ(expectGoodYRFOutput(target, false), 3);
    EXPECT_TRUE(std::filesystem::is_directory(file(L"LIBRARY")));
}

// A page needing flattening is drawn through the flattener only when the
// settings ask for it; both give a checked package.
TEST_F(YRFExportToFile, FlattenTransparencyOneFlattensAndZeroDoesNot) {
    IDataBase* document = build(1, true);
    ASSERT_NE(document, nullptr);
    for (const std::int32_t flatten : {1, 0}) {
        preferences->SetFlattenTransparency(flatten);
        LintelClearDrawingOptionsLog();
        const std::filesystem::path target = file(L"flatten" + std::to_wstring(flatten) + L".yrf");
        ASSERT_EQ(exportTo(document, "PackagedYRF", target, 0).result, 0u) << flatten;
        const std::string log = LintelDrawingOptionsLog();
        EXPECT_EQ(log.find("configure ") != std::string::npos, flatten == 1) << log;
        EXPECT_EQ(expectGoodYRFOutput(target, true), 1) << flatten;
    }
}

// Each rasterized page is a picture: the package holds an image a page.
TEST_F(YRFExportToFile, RasterizedPagesGiveAPictureAPage) {
    IDataBase* document = build(2);
    ASSERT_NE(document, nullptr);
    preferences->SetRasterizePages(kTrue);
    preferences->SetRasterFormat(2);
    const std::filesystem::path target = file(L"raster.yrf");
    ASSERT_EQ(exportTo(document, "PackagedYRF", target, 0).result, 0u);
    EXPECT_EQ(expectGoodYRFOutput(target, true), 2);
    const auto entries =
        testing_support::runHostTool("unzip -Z1 " + testing_support::hostPath(target) + " | grep -c '\\.png$'");
    EXPECT_GE(std::atoi(entries.output.c_str()), 2) << entries.output;
}

// A scan of generated documents, both forms, with or without text showing
// markup under each text policy, each with the disk refusing bytes from a
// random point of the run on (or never), so the failure falls on any page,
// asset or the document: every export either completes with an output that
// passes every outside check (live text read back with the document's
// characters), or fails with its code kept in the global error code and
// nothing of its own left: no package; for a folder, no document, no asset or
// symbol file and no library folder.
TEST_F(YRFExportToFile, AScanWithTheDiskFailingAtRandomPointsEndsInCheckedOutputsOrNothing) {
    std::mt19937 random(78);
    int failures = 0, outputs = 0;
    const int kRounds = testing_support::testDepth(12, 120);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int pages = 1 + static_cast<int>(random() % 3);
        const bool transparent = random() % 2 == 0;
        const bool text = random() % 2 == 0;
        IDataBase* document = build(pages, transparent, "rgb", text ? "a<b&c" : "");
        ASSERT_NE(document, nullptr);
        const bool packaged = random() % 2 == 0;
        const bool rasterized = random() % 4 == 0;
        preferences->SetRasterizePages(rasterized ? kTrue : kFalse);
        preferences->SetFlattenTransparency(static_cast<std::int32_t>(random() % 2));
        const auto policy = static_cast<std::int32_t>(random() % 3);
        preferences->SetTextExportPolicy(policy);
        const std::int32_t budget = random() % 5 == 0 ? -1 : static_cast<std::int32_t>(random() % 6000);
        const std::filesystem::path place = file(L"scan" + std::to_wstring(round));
        std::filesystem::create_directory(place);
        const std::filesystem::path target = place / (packaged ? L"doc.yrf" : L"doc.xml");
        LintelFailFileWritesAfter(budget);
        std::uint32_t result = 0, code = 0;
        if (packaged) {
            const ExportOutcome outcome = exportTo(document, "PackagedYRF", target, 0);
            result = outcome.result;
            code = outcome.errorCode;
        } else {
            std::tie(result, code) = exportFolder(document, target);
        }
        LintelFailFileWritesAfter(-1);
        if (result == 0) {
            ++outputs;
            EXPECT_EQ(expectGoodYRFOutput(target, packaged), pages) << packaged << " " << budget;
            std::string live;
            for (int page = 0; text && policy == 0 && !rasterized && page < pages; ++page)
                live += "static a<b&c\n";
            const auto texts = testing_support::runPython(kStaticTexts, {testing_support::hostPath(target)});
            EXPECT_EQ(texts.exitCode, 0) << texts.output;
            EXPECT_EQ(texts.output, live) << packaged << " " << policy << " " << rasterized;
            continue;
        }
        ++failures;
        EXPECT_EQ(code, result) << packaged << " " << budget;
        EXPECT_EQ(listing(place), std::vector<std::string>{}) << packaged << " " << budget;
    }
    EXPECT_GT(failures, 0);
    EXPECT_GT(outputs, 0);
}

// The graphics host refusing its first allocation: the export fails with its
// code kept and leaves nothing, in either form.
TEST_F(YRFExportToFile, AnAllocationFailureLeavesNothingAndKeepsTheCode) {
    IDataBase* document = build(2, true);
    ASSERT_NE(document, nullptr);
    for (const bool packaged : {true, false}) {
        const std::filesystem::path place = file(packaged ? L"allocp" : L"allocf");
        std::filesystem::create_directory(place);
        const std::filesystem::path target = place / (packaged ? L"doc.yrf" : L"doc.xml");
        KIVHost_Test_FailNth(KIVHostFailAlloc, 1);
        std::uint32_t result = 0, code = 0;
        if (packaged) {
            const ExportOutcome outcome = exportTo(document, "PackagedYRF", target, 0);
            result = outcome.result;
            code = outcome.errorCode;
        } else {
            std::tie(result, code) = exportFolder(document, target);
        }
        KIVHost_Test_FailNth(KIVHostFailAlloc, 0);
        EXPECT_NE(result, 0u) << packaged;
        EXPECT_EQ(code, result) << packaged;
        EXPECT_EQ(listing(place), std::vector<std::string>{}) << packaged;
    }
}

// A symbol file that cannot be opened on the second page: the first page's
// symbol and the document go, the library folder the user had stays with
// what was in it before.
TEST_F(YRFExportToFile, AnAssetThatCannotBeOpenedTakesBackWhatTheExportWrote) {
    IDataBase* document = build(2);
    ASSERT_NE(document, nullptr);
    std::filesystem::create_directories(file(L"LIBRARY") / L"Page_2.xml");
    testing_support::writeFileBytes(file(L"LIBRARY") / L"mine.txt", "mine");
    const auto [result, code] = exportFolder(document, file(L"blocked.xml"));
    EXPECT_NE(result, 0u);
    EXPECT_EQ(code, result);
    EXPECT_EQ(listing(folder_.path()), (std::vector<std::string>{"LIBRARY", "LIBRARY/Page_2.xml", "LIBRARY/mine.txt"}));
}

// Two documents exported in the folder form into one folder: the second
// would write its pages over the first's in the one library folder; it is
// refused with its code, and leaves the first document and its library as
// they were and nothing of its own. The first exported again replaces its
// own library.
TEST_F(YRFExportToFile, ASecondDocumentIsNotWrittenOverTheLibraryOfTheFirst) {
    IDataBase* first = build(3);
    IDataBase* second = build(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(exportFolder(first, file(L"a.xml")).first, 0u);
    const auto contents = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : listing(folder_.path()))
            if (std::filesystem::is_regular_file(folder_.path() / name))
                files.emplace_back(name, testing_support::readFileBytes(folder_.path() / name));
        return files;
    };
    const auto before = contents();
    const auto [result, code] = exportFolder(second, file(L"b.xml"));
    EXPECT_NE(result, 0u);
    EXPECT_EQ(code, result);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(expectGoodYRFOutput(file(L"a.xml"), false), 3);
    EXPECT_EQ(exportFolder(first, file(L"a.xml")), (std::pair<std::uint32_t, std::uint32_t>{0, 0}));
    EXPECT_EQ(expectGoodYRFOutput(file(L"a.xml"), false), 3);
}

// Outputs that cannot be written: a missing folder (for either form) and a
// package whose bytes the disk refuses. Each gives the open-file code and
// leaves nothing.
TEST_F(YRFExportToFile, AnOutputThatCannotBeWrittenGivesTheOpenFileErrorAndLeavesNothing) {
    IDataBase* document = build(1);
    ASSERT_NE(document, nullptr);
    const std::filesystem::path missing = file(L"missing");
    EXPECT_EQ(exportTo(document, "PackagedYRF", missing / L"doc.yrf", 0).result, kOpenFileFailure);
    EXPECT_EQ(exportFolder(document, missing / L"doc.xml").first, kOpenFileFailure);
    EXPECT_FALSE(std::filesystem::exists(missing));

    for (const bool packaged : {true, false}) {
        const std::filesystem::path place = file(packaged ? L"fullp" : L"fullf");
        std::filesystem::create_directory(place);
        LintelFailFileWritesAfter(0);
        const std::uint32_t result =
            packaged ? exportTo(document, "PackagedYRF", place / L"doc.yrf", 0).result
                     : exportFolder(document, place / L"doc.xml").first;
        LintelFailFileWritesAfter(-1);
        EXPECT_EQ(result, kOpenFileFailure) << packaged;
        EXPECT_EQ(listing(place), std::vector<std::string>{}) << packaged;
    }
}

}  // namespace
