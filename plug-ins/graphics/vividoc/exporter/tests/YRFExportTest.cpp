// The YRF export through its command's steps and the page loop: a folder or
// a package judged from outside, the frame and page matrices beside a SWF
// export's of the same pages, an empty export, the view left alone, and an
// output that cannot be opened.
#include "SWFExportFixture.h"
#include "YRFOutputCheck.h"
#include "lintel/IViewPortAttributes.h"
#include "support/CurrentFolder.h"
#include "vividoc_capture/CaptureViewIDs.h"
#include "vividoc_exporter/VividocExporter.h"
#include "vividoc_exporter/YRFExportSteps.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

// Exports built documents through the YRF command's steps, as a folder or as a package, and has
// expectGoodYRFOutput judge the result, comparing its answer with the number of pages exported.
// exportYRF() makes the factory, runs the page loop, lets the factory go and calls the hooks, so a
// test only names pages, target and layout. Tests that need matrices, options or the view talk to
// the factory directly. The YRF preferences belong to the session, so the fixture sets and resets
// them around a test.
constexpr const char* kPictures = R"({"hostdoc": 1,
  "images": {"Checker": {"generate": "checker", "size": [8, 8], "bits": 24}},
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"},
      {"uid": 101, "image": "Checker", "box": [0, 0, 80, 80], "matrix": [1, 0, 0, 1, 40, 60]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 110, "rect": [0, 0, 120, 60], "matrix": [1, 0, 0, 1, 100, 200], "fill": "Blue", "alpha": 0.5}]}]})";

// The pages differ in width and height, so in a frame fitted to all three, page 2 is too narrow
// and page 3 too low to fill it.
constexpr const char* kUnequalPages = R"({"hostdoc": 1,
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 600, 400], "items": []},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": []},
    {"uid": 12, "name": "3", "bounds": [0, 0, 600, 300], "items": []}]})";

// Adds the YRF preferences and the command's run to the SWF fixture, whose factory() and
// exportPages() stay available for comparing the two exports.
class YRFExport : public SWFExportTest {
protected:
    void SetUp() override {
        SWFExportTest::SetUp();
        if (HasFatalFailure()) return;
        yrf = sessionPreferences<IYRFExportPreferences>();
        ASSERT_TRUE(yrf);
        yrf->SetReaderSpreads(kFalse);
    }
    void stopClients() override {
        // yrf is empty if SetUp stopped early. The raster format and rasterizing are reset here
        // because a failed ASSERT can leave a test before its own last lines.
        if (yrf) {
            yrf->SetRasterFormat(kAssetAutomatic);
            yrf->SetRasterizePages(kFalse);
        }
        yrf = {};
        SWFExportTest::stopClients();
    }

    // Refills uids and builds the list over it. The vector belongs to the caller, so the array the
    // list was made from is still there while the list is in use.
    static UIDList itemsOf(const harness::BuiltDocument& built, std::vector<UID>& uids,
                           const std::vector<std::uint32_t>& pages) {
        uids.clear();
        for (const std::uint32_t page : pages) uids.push_back(built.uid(page));
        return UIDList{built.database, uids.data(), std::int32_t(uids.size())};
    }

    // The whole run as the command makes it: the factory, the page loop, then
    // the success or failure hook.
    std::int32_t exportYRF(const harness::BuiltDocument& built, const std::vector<std::uint32_t>& pages,
                           const std::filesystem::path& target, bool packaged, ITSStream* output = nullptr) {
        YRFExportSteps steps;
        std::vector<UID> uids;
        // The answer when no factory could be made; being non-zero, it sends that case to the
        // failure hook too.
        std::int32_t result = 0x20501;
        {
            // The enclosing block gives up this reference to the factory before either hook runs;
            // the hooks have to stay outside it to keep that order.
            const GraphicsSmartPtr<IVividocExporter::ExportContextFactory> made(
                steps.CreateContextFactory(fileAt(target), yrf.get(), packaged, output));
            if (made)
                result = RunExport(made.get(), itemsOf(built, uids, pages), 0, TSString::FromUTF8("YRF"));
        }
        if (result == 0) result = steps.OnExportSucceeded();
        // A separate test and not an else: when the success hook itself fails, its error makes the
        // failure hook run as well.
        if (result != 0) steps.OnExportFailed();
        return result;
    }

    static BVFile fileAt(const std::filesystem::path& path) {
        BVFile file;
        file.SetTString(path.c_str());
        return file;
    }

    InterfacePtr<IYRFExportPreferences> yrf;
};

TEST_F(YRFExport, FolderAndPackageLayoutsPassEveryOutsideCheck) {
    const harness::BuiltDocument built = build(kPictures);
    ASSERT_NE(built.database, nullptr);
    struct Case {
        bool packaged;
        std::int32_t rasterFormat;
        bool rasterized;
    };
    // PNG and JPEG are tried in both layouts with pages left as they are, and rasterized pages
    // once in each layout.
    const Case cases[] = {{false, kAssetPNG, false}, {false, kAssetJPEG, false}, {true, kAssetPNG, false},
                          {true, kAssetJPEG, false}, {true, kAssetAutomatic, true}, {false, kAssetPNG, true}};
    int index = 0;
    for (const Case& c : cases) {
        // Puts the row's number into failure messages; index is raised only afterwards, where the
        // folder is named.
        SCOPED_TRACE(index);
        yrf->SetRasterFormat(c.rasterFormat);
        yrf->SetRasterizePages(c.rasterized ? kTrue : kFalse);
        // Each row gets a folder of its own, so a LIBRARY left by an earlier folder export cannot
        // disturb the check that a package has none.
        const std::filesystem::path place = folder.path() / (L"layout" + std::to_wstring(index++));
        std::filesystem::create_directory(place);
        const std::filesystem::path target = place / (c.packaged ? L"doc.yrf" : L"doc.xml");
        ASSERT_EQ(exportYRF(built, {10, 11}, target, c.packaged), 0);
        ASSERT_TRUE(std::filesystem::is_regular_file(target));
        // A package is one file; a folder export puts the assets beside the document.
        EXPECT_EQ(std::filesystem::exists(place / L"LIBRARY"), !c.packaged);
        EXPECT_EQ(expectGoodYRFOutput(target, c.packaged), 2);
        // unzip -Z1 prints the archive's entry names one to a line. find is started inside the
        // output folder and so prints paths that also begin with LIBRARY/, which lets the same
        // searches serve both layouts.
        const std::string listing =
            testing_support::runHostTool(c.packaged ? "unzip -Z1 " + testing_support::hostPath(target)
                                                    : "cd " + testing_support::hostPath(place) + " && find LIBRARY")
                .output;
        // The pages are symbols; unrasterized, the checker is a bitmap of the chosen kind.
        EXPECT_NE(listing.find("LIBRARY/Page_"), std::string::npos) << listing;
        // A format other than JPEG is looked for as .png. The automatic format occurs only in a
        // rasterized row, which skips this check.
        if (!c.rasterized) {
            EXPECT_NE(listing.find(c.rasterFormat == kAssetJPEG ? ".jpg" : ".png"), std::string::npos) << listing;
        }
    }
}

// Both exports fit the same pages into the same frame at the same scale and
// offsets; only the movie's pages are flipped.
TEST_F(YRFExport, FrameAndScaleEqualTheMoviesAndOnlyTheMoviePageIsFlipped) {
    const harness::BuiltDocument built = build(kUnequalPages);
    ASSERT_NE(built.database, nullptr);
    // Without a stream FinishExport reports an error, so finished is not checked here. The
    // matrices are collected before that call and are what the comparison needs.
    const auto movie = factory(nullptr);
    const Run swfRun = exportPages(*movie, built, {10, 11, 12});
    ASSERT_EQ(swfRun.begun, 0);
    ASSERT_EQ(swfRun.matrices.size(), 3u);

    // Driven by hand and not through exportYRF(), which does not give out the contexts whose
    // matrices are compared.
    YRFExportSteps steps;
    const GraphicsSmartPtr<IVividocExporter::ExportContextFactory> made(
        steps.CreateContextFactory(fileAt(folder.path() / L"frame.xml"), yrf.get(), false));
    ASSERT_TRUE(made);
    std::vector<UID> uids;
    const UIDList items = itemsOf(built, uids, {10, 11, 12});
    ASSERT_EQ(made->BeginExport(items), 0);
    std::uint32_t swfWidth = 0, swfHeight = 0, width = 0, height = 0;
    movie->GetFrameSize(swfWidth, swfHeight);
    made->GetFrameSize(width, height);
    EXPECT_EQ(width, swfWidth);
    EXPECT_EQ(height, swfHeight);
    for (std::size_t i = 0; i < uids.size(); ++i) {
        GraphicsSmartPtr<IVividocExporter::ExportContext> context;
        ASSERT_EQ(made->ExportPage(UIDRef{built.database, uids[i]}, context), 0);
        ASSERT_TRUE(context);
        EXPECT_FALSE(context->GetPort().empty());
        // Copied while the context is open: after EndContext it answers with an empty port and a
        // default matrix, as the end of this loop checks.
        const TSMatrix page = context->GetMatrix(), flipped = swfRun.matrices[i];
        EXPECT_GT(page.d, 0) << i;
        EXPECT_LT(flipped.d, 0) << i;
        EXPECT_DOUBLE_EQ(page.a, flipped.a) << i;
        // The scale is the same with the opposite sign. Together with ty at 0 this puts page y = 0
        // at the top of the YRF frame, where the movie's matrix sends it to about the frame's
        // height.
        EXPECT_DOUBLE_EQ(page.d, -flipped.d) << i;
        EXPECT_DOUBLE_EQ(page.tx, flipped.tx) << i;
        EXPECT_EQ(page.ty, 0) << i;
        EXPECT_EQ(context->EndContext(), 0);
        EXPECT_TRUE(context->GetPort().empty());
        EXPECT_EQ(context->GetMatrix(), TSMatrix{});
    }
    EXPECT_EQ(made->FinishExport(), 0);
    // Called although FinishExport answered 0: the hook takes the run back, and no LIBRARY folder
    // may remain after it.
    steps.OnExportFailed();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / L"LIBRARY"));
}

// Remembers the largest block it was given at once.
class BlockCountingStream final : public CStreamWrite {
public:
    using CStreamWrite::CStreamWrite;
    // Only the size is noted; data and result pass through unchanged, so the export sees an
    // ordinary memory stream.
    std::uint32_t Write(const void* buffer, std::uint32_t count) override {
        largest = std::max(largest, count);
        return CStreamWrite::Write(buffer, count);
    }
    std::uint32_t largest = 0;
};

// A package of pixels that do not compress reaches the caller's stream whole,
// in blocks much smaller than itself.
TEST_F(YRFExport, APackageReachesTheCallersStreamInBlocks) {
    // 256 x 256 pixels of three bytes are 196608 bytes; at two hex digits a byte, the text grows
    // to 393216 characters.
    constexpr int kSide = 256;
    // The fixed seed gives the same noise on every run.
    std::mt19937 random(132);
    std::string pixels;
    for (int at = 0; at < kSide * kSide * 3; ++at) {
        // Two hex digits and the terminating zero.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", unsigned(random() & 0xFF));
        pixels += digits;
    }
    const std::string text = R"({"hostdoc": 1, "images": {"Noise": {"rgb": [256, 256], "pixels": ")" + pixels +
                             R"("}}, "pages": [{"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 100, "image": "Noise", "box": [0, 0, 256, 256]}]}]})";
    const harness::BuiltDocument built = build(text);
    ASSERT_NE(built.database, nullptr);
    yrf->SetRasterFormat(kAssetPNG);
    CVirtualXferBytes bytes;
    BlockCountingStream writing(&bytes);
    const std::filesystem::path target = folder.path() / L"streamed.yrf";
    ASSERT_EQ(exportYRF(built, {10}, target, true, &writing), 0);
    // A package larger than the raw pixels shows that the noise did not shrink. Half of it is then
    // at least 98304 bytes, a limit that a package written in a single call would exceed.
    ASSERT_GT(bytes.Size(), std::uint32_t(kSide * kSide * 3));
    EXPECT_LT(writing.largest, bytes.Size() / 2);
    // The package went to the stream, so its bytes are put on disk for the outside check.
    testing_support::writeFileBytes(target, std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()));
    EXPECT_EQ(expectGoodYRFOutput(target, true), 1);
}

// An output named without a folder lies in the current folder, and so does
// what the export writes beside it: the package made before it reaches the
// caller's stream, the folder form's library.
TEST_F(YRFExport, AnOutputNamedWithoutAFolderIsWrittenInTheCurrentFolder) {
    const harness::BuiltDocument built = build(kPictures);
    ASSERT_NE(built.database, nullptr);
    const std::filesystem::path place = folder.path() / L"here";
    std::filesystem::create_directory(place);
    // A named object, so that it lives until the test ends and covers all three exports below,
    // whose targets are bare file names.
    const testing_support::CurrentFolder here(place);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    ASSERT_EQ(exportYRF(built, {10, 11}, L"streamed.yrf", true, &writing), 0);
    testing_support::writeFileBytes(place / L"streamed.yrf",
                                    std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()));
    EXPECT_EQ(expectGoodYRFOutput(place / L"streamed.yrf", true), 2);
    ASSERT_EQ(exportYRF(built, {10, 11}, L"direct.yrf", true), 0);
    EXPECT_EQ(expectGoodYRFOutput(place / L"direct.yrf", true), 2);
    ASSERT_EQ(exportYRF(built, {10, 11}, L"folder.xml", false), 0);
    EXPECT_EQ(expectGoodYRFOutput(place / L"folder.xml", false), 2);
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(place)) names.push_back(entry.path().filename());
    // directory_iterator promises no order. After sorting, LIBRARY comes first because capitals
    // compare lower than small letters.
    std::sort(names.begin(), names.end());
    // The full list is compared, so a working file left behind by any of the three exports would
    // fail the test too.
    EXPECT_EQ(names, (std::vector<std::filesystem::path>{L"LIBRARY", L"direct.yrf", L"folder.xml", L"streamed.yrf"}));
}

TEST_F(YRFExport, NoItemsOpenAndCloseADocumentOfNoPages) {
    const harness::BuiltDocument built = build(kUnequalPages);
    ASSERT_NE(built.database, nullptr);
    for (const bool packaged : {false, true}) {
        const std::filesystem::path target = folder.path() / (packaged ? L"empty.yrf" : L"empty.xml");
        // The list has a count of 0, so no page is exported, yet the run must succeed and leave a
        // document that passes the outside check with 0 pages.
        ASSERT_EQ(exportYRF(built, {}, target, packaged), 0) << packaged;
        EXPECT_EQ(expectGoodYRFOutput(target, packaged), 0) << packaged;
    }
}

TEST_F(YRFExport, TheDocumentIsNeverInteractiveAndTheViewIsLeftAlone) {
    YRFExportSteps steps;
    const GraphicsSmartPtr<IVividocExporter::ExportContextFactory> made(
        steps.CreateContextFactory(fileAt(folder.path() / L"view.xml"), yrf.get(), false));
    ASSERT_TRUE(made);
    VividocExportOptions options;
    // Starts as true so that the check proves GetOptions clears the flag and does not merely leave
    // a default in place.
    options.interactive = true;
    made->GetOptions(options);
    EXPECT_FALSE(options.interactive);
    const auto view = vividoc_testing::create<IViewPortAttributes>(kCaptureViewBoss, kViewPortAttributesIID);
    ASSERT_TRUE(view);
    made->PrepareView(view.get());
    std::int32_t value = 0;
    // The same attribute the SWF factory sets for buttons or hyperlinks; here it must be missing
    // altogether.
    EXPECT_FALSE(view->GetAttr(0x20505, &value));
    // Ends a run that got no further than its factory.
    steps.OnExportFailed();
}

// The preferences reach the options: the flattening, the text policy, the
// rasterizing, the spreads.
TEST_F(YRFExport, TheOptionsAreThePreferences) {
    yrf->SetFlattenTransparency(0);
    yrf->SetTextExportPolicy(2);
    yrf->SetRasterizePages(kTrue);
    yrf->SetReaderSpreads(kTrue);
    const VividocExportOptions options = ReadYRFPreferences(*yrf.get());
    // The preferences go back before the first check. options is a copy and keeps the values read
    // above; rasterizing is reset by stopClients.
    yrf->SetFlattenTransparency(1);
    yrf->SetTextExportPolicy(0);
    yrf->SetReaderSpreads(kFalse);
    EXPECT_EQ(options.flattenTransparency, 0);
    EXPECT_EQ(options.textExportPolicy, 2);
    EXPECT_TRUE(options.rasterizePages);
    EXPECT_TRUE(options.spreads);
    EXPECT_FALSE(options.interactive);
    // A second read must give the restored value, which shows that the preferences are read anew
    // on each call.
    EXPECT_EQ(ReadYRFPreferences(*yrf.get()).flattenTransparency, 1);
}

// Outputs that cannot be opened give no factory, and leave nothing.
TEST_F(YRFExport, AnOutputInAMissingFolderGivesNoFactory) {
    const std::filesystem::path missing = folder.path() / L"missing";
    for (const bool packaged : {false, true}) {
        YRFExportSteps steps;
        // Neither layout may create the missing folder to make room for its output; the last check
        // in the loop looks for exactly that.
        EXPECT_EQ(steps.CreateContextFactory(fileAt(missing / L"doc.yrf"), yrf.get(), packaged), nullptr);
        // The failure hook must also work on steps that gave no factory, since exportYRF() calls
        // it in that case too.
        steps.OnExportFailed();
        EXPECT_FALSE(std::filesystem::exists(missing)) << packaged;
    }
}

}  // namespace
