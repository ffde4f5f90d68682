// The page loop: pages or spreads drawn through the capture view into the
// SWF factory's page ports, and the port errors it turns into codes.
#include "FontToolsGlyphIds.h"
#include "QuietCapture.h"
#include "SWFExportFixture.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/ExportDrawingManager.h"
#include "lintel/IPortHolder.h"
#include "lintel/inspect/DrawingOptionsLog.h"
#include "lintel/inspect/ProgressControl.h"
#include "support/SwfCheck.h"
#include "support/TestDepth.h"
#include "vividoc/ObjectPorts.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_exporter/VividocExporter.h"
#include "vividoc_helpers/FlatteningHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

constexpr const char* kSpreads = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [{"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [{"uid": 101, "rect": [10, 10, 50, 50], "fill": "Blue"}]},
    {"uid": 12, "name": "3", "bounds": [0, 0, 300, 400], "items": []}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11, 12]}]})";

class Exporter : public SWFExportTest {
protected:
    // The movies run() wrote, read back with one run of the SWF checker when
    // the case ends: the checker is a node process, which costs more than the
    // export it checks, and a case may export several times.
    void TearDown() override {
        if (!unchecked_.empty()) {
            const testing_support::HostToolResult checked = testing_support::checkSwfMovies(unchecked_);
            EXPECT_EQ(checked.exitCode, 0) << checked.output;
        }
        SWFExportTest::TearDown();
    }

    // The pages exported through RunExport into a movie, which the checker reads
    // when the case ends; its timeline.
    std::int32_t run(const harness::BuiltDocument& built, const std::vector<std::uint32_t>& pages,
                     Timeline& read, std::int32_t uiFlags = 0) {
        std::vector<UID> uids;
        for (const std::uint32_t page : pages) uids.push_back(built.uid(page));
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        const std::int32_t result = RunExport(factory(&writing).get(),
                                              UIDList{built.database, uids.data(), std::int32_t(uids.size())},
                                              uiFlags, TSString::FromUTF8("SWF"));
        if (result == 0) {
            const std::filesystem::path movie = save(bytes, L"run" + std::to_wstring(unchecked_.size()) + L".swf");
            unchecked_.push_back({movie, "CWS", 9});
            read = timeline(movie);
            // Which characters the clips are depends on what the pages hold.
            read.events = std::regex_replace(read.events, std::regex(R"(place 1 \d+)"), "place");
        }
        return result;
    }

private:
    std::vector<testing_support::SwfCheckedMovie> unchecked_;
};

TEST_F(Exporter, PagesGiveAFrameEachAndSpreadsOfThosePagesAFrameASpreadInTheirOrder) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    Timeline read;
    preferences->SetReaderSpreads(kFalse);
    ASSERT_EQ(run(built, {10, 11, 12}, read), 0);
    EXPECT_EQ(read.events, "place, show, remove 1, place, show, remove 1, place, show");

    preferences->SetReaderSpreads(kTrue);
    ASSERT_EQ(run(built, {10, 11, 12}, read), 0);
    EXPECT_EQ(read.events, "place, show, remove 1, place, show");
    // The pages' order decides the spreads'.
    ASSERT_EQ(run(built, {12, 10}, read), 0);
    EXPECT_EQ(read.events, "place, show, remove 1, place, show");
}

// No frame 0 can be completed for a movie without frames: the export fails
// after finishing, and nothing reaches the stream.
TEST_F(Exporter, AnEmptyListBeginsAndFinishesWithoutDrawingOrWriting) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    EXPECT_EQ(
        RunExport(factory(&writing).get(), UIDList{built.database, nullptr, 0}, 0, TSString::FromUTF8("SWF")),
        kVividocExportError);
    EXPECT_EQ(bytes.Size(), 0u);
}

constexpr const char* kTextPages =
    R"({"hostdoc": 1, "fonts": {"Sans": {"file": "LiberationSans-Regular.ttf"}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "frame": [20, 20, 200, 80], "story": 300, "lines": [6]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": []}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}],
  "stories": [{"uid": 300, "paragraphs": ["Hello"], "runs": [{"length": 6, "font": "Sans"}]}]})";

// Text kept, made outlines or made pixels, each through the movie's page port.
TEST_F(Exporter, EveryTextPolicyGivesAMovie) {
    const harness::BuiltDocument built = build(kTextPages);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    for (const std::int32_t policy : {0, 1, 2}) {
        preferences->SetTextExportPolicy(policy);
        Timeline read;
        EXPECT_EQ(run(built, {10, 11}, read), 0) << policy;
        EXPECT_EQ(read.events, "place, show, remove 1, place, show") << policy;
    }
}

const std::string kTwoTextPages = std::string(R"({"hostdoc": 1, "paints": {"Black": {"rgb": [0, 0, 0]}},
  "fonts": {"Sans": {"file": ")") +
                                  kLiberationSansHostPath + R"(", "face": "Liberation Sans"}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "text": "Alpha", "font": "Sans", "size": 20, "fill": "Black", "at": [20, 80]}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 101, "text": "Omega", "font": "Sans", "size": 20, "fill": "Black", "at": [20, 80]}]}]})";

// The host hands a released port's address to the next page's port: the
// text port and the button generator of the second page are its own, so the
// second page's text is its own too.
TEST_F(Exporter, APagePortAtTheAddressOfTheLastPagesPortDrawsItsOwnText) {
    const harness::BuiltDocument built = build(kTwoTextPages);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    preferences->SetTextExportPolicy(0);
    for (const bool interactive : {false, true}) {
        preferences->SetIncludeButtons(interactive ? kTrue : kFalse);
        preferences->SetIncludeHyperlinks(interactive ? kTrue : kFalse);
        KIVHost_Test_ReuseReleasedContainers(1);
        const UID pages[] = {built.uid(10), built.uid(11)};
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        const std::int32_t result = RunExport(factory(&writing).get(), UIDList{built.database, pages, 2}, 0,
                                              TSString::FromUTF8("SWF"));
        KIVHost_Test_ReuseReleasedContainers(0);
        ASSERT_EQ(result, 0) << interactive;
        const testing_support::HostToolResult checked =
            testing_support::checkSwfMovies({{save(bytes, L"reused.swf"), "CWS", 9}});
        ASSERT_EQ(checked.exitCode, 0) << checked.output;
        EXPECT_EQ(testing_support::swfTextRecords(checked.output),
                  (std::vector<std::string>{"Alpha", "Omega"}))
            << interactive << "\n"
            << checked.output;
    }
}

TEST_F(Exporter, TheCapturePortsOwnErrorComesBackAsItsCodeAndNoPortIsAnExportFailure) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    CVirtualXferBytes bytes;
    CStreamWrite writing(&bytes);
    const auto made = factory(&writing);
    const UID page = built.uid(10);
    ASSERT_EQ(made->BeginExport(UIDList{built.database, &page, 1}), 0);
    GraphicsSmartPtr<IVividocExporter::ExportContext> context;
    ASSERT_EQ(made->ExportPage(UIDRef{built.database, page}, context), 0);
    const CROVPort port = context->GetPort();

    InterfacePtr<ITSUnknown> view;
    VividocExportOptions options;
    EXPECT_EQ(DrawItemThroughViewPort(UIDRef{built.database, page}, CROVPort(), view, options, 0), 1);
    EXPECT_FALSE(view);
    ASSERT_EQ(DrawItemThroughViewPort(UIDRef{built.database, page}, port, view, options, 0), 0);
    ASSERT_TRUE(view);
    EXPECT_EQ(GetViewPortErrorCode(view.get()), 0);
    EXPECT_TRUE(ReportErrorToROVPort(port, ErrorCode{0x20507}).handle());
    EXPECT_EQ(GetViewPortErrorCode(view.get()), 0x20507);
    EXPECT_EQ(GetViewPortErrorCode(nullptr), 0x20501);
    if (const InterfacePtr<IPortHolder> holder(view.get(), UseDefaultIID()); holder) holder->SetPort(nullptr);
}

// The bars report page by page; a cancel at a page's step ends the export
// with 2 and leaves that page's context open; without a user interface no bar is made.
TEST_F(Exporter, ProgressGoesPageByPageAndACancelAtAStepEndsTheExportAsCancelled) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    Timeline read;
    LintelClearProgressLog();
    ASSERT_EQ(run(built, {10, 11}, read), 0);
    EXPECT_STREQ(LintelProgressLog(), "");

    ASSERT_EQ(run(built, {10, 11}, read, 1), 0);
    const std::string log = LintelProgressLog();
    const std::regex ids(R"(range (\d+) Generate SWF 0 2\n)");
    std::smatch range;
    ASSERT_TRUE(std::regex_search(log, range, ids)) << log;
    EXPECT_EQ(LintelExportHelpersHeld(), 0);
    const std::string r = range[1];
    const std::string f = std::to_string(std::stoi(r) + 1);
    EXPECT_EQ(log, "range " + r + " Generate SWF 0 2\nposition " + r + " 0\ntask " + r + " Export Page: 1\n" +
                       "foldup " + f + " Generate SWF 0 1\n" + "asked " + r + " 0\ntask " + r +
                       " Export Page: 1\nposition " + r + " 1\n" + "asked " + r + " 0\ntask " + r +
                       " Export Page: 2\nposition " + r + " 2\n" + "end " + f + "\nend " + r + "\n");

    for (const std::int32_t step : {1, 2}) {
        LintelClearProgressLog();
        LintelQueueProgressCancelAt(step);
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        const UID pages[] = {built.uid(10), built.uid(11)};
        EXPECT_EQ(RunExport(factory(&writing).get(), UIDList{built.database, pages, 2}, 1,
                            TSString::FromUTF8("SWF")),
                  2)
            << step;
        EXPECT_EQ(bytes.Size(), 0u) << step;
        const std::string cancelled = LintelProgressLog();
        EXPECT_NE(cancelled.find(" 1\nend "), std::string::npos) << cancelled;
    }
    LintelQueueProgressCancelAt(0);
}

// Generated documents of one to four pages of assorted sizes with rectangles
// here and there, exported as pages and as spreads in one session: each gives
// a movie the checker accepts with a frame a page or spread.
TEST_F(Exporter, AScanOfGeneratedDocumentsGivesCheckedMoviesWithAFramePerItem) {
    std::vector<testing_support::SwfCheckedMovie> movies;
    std::vector<std::string> expected;
    const int kDocuments = testing_support::testDepth(5, 240);
    for (int n = 0; n < kDocuments; ++n) {
        const int pageCount = 1 + n % 4;
        std::string pages, spread1, spread2;
        std::vector<std::uint32_t> uids;
        for (int p = 0; p < pageCount; ++p) {
            const int width = 100 + (n * 37 + p * 53) % 700, height = 80 + (n * 29 + p * 41) % 500;
            std::string items;
            for (int i = 0; i < (n + p) % 3; ++i) {
                const int x = (n * 13 + i * 31) % width, y = (p * 17 + i * 7) % height;
                items += std::string(items.empty() ? "" : ", ") +
                         "{\"uid\": " + std::to_string(1000 + p * 10 + i) + ", \"rect\": [" +
                         std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(x + 20) + ", " +
                         std::to_string(y + 30) + "], \"fill\": \"" + (i % 2 ? "Red" : "Blue") + "\"}";
            }
            pages += std::string(pages.empty() ? "" : ", ") + "{\"uid\": " + std::to_string(10 + p) +
                     ", \"name\": \"" + std::to_string(p + 1) + "\", \"bounds\": [0, 0, " +
                     std::to_string(width) + ", " + std::to_string(height) + "], \"items\": [" + items + "]}";
            std::string& spread = p == 0 ? spread1 : spread2;
            spread += std::string(spread.empty() ? "" : ", ") + std::to_string(10 + p);
            uids.push_back(10 + p);
        }
        std::string text =
            R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}, "Blue": {"rgb": [0, 0, 1]}}, "pages": [)" +
            pages + "]";
        if (pageCount > 1)
            text += R"(, "spreads": [{"uid": 20, "pages": [)" + spread1 + R"(]}, {"uid": 21, "pages": [)" +
                    spread2 + "]}]";
        text += "}";
        const harness::BuiltDocument built = build(text);
        ASSERT_NE(built.database, nullptr) << text;
        const bool spreads = n % 3 != 0;
        preferences->SetReaderSpreads(spreads ? kTrue : kFalse);
        std::vector<UID> live;
        for (const std::uint32_t uid : uids) live.push_back(built.uid(uid));
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        ASSERT_EQ(RunExport(factory(&writing).get(),
                            UIDList{built.database, live.data(), std::int32_t(live.size())}, 0,
                            TSString::FromUTF8("SWF")),
                  0)
            << text;
        const std::filesystem::path movie = save(bytes, L"scan" + std::to_wstring(n) + L".swf");
        movies.push_back({movie, "CWS", 9});
        const std::size_t frames = spreads ? std::min(pageCount, 2) : pageCount;
        expected.push_back(std::to_string(frames));
        harness::DocumentBuilder::Close(built);
        documents.pop_back();
    }
    const testing_support::HostToolResult checked = testing_support::checkSwfMovies(movies);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const std::regex header(R"(CWS version=9 length=\d+ frames=(\d+))");
    std::vector<std::string> frames;
    for (auto it = std::sregex_iterator(checked.output.begin(), checked.output.end(), header);
         it != std::sregex_iterator(); ++it)
        frames.push_back((*it)[1]);
    EXPECT_EQ(frames, expected);
}

// A capture port that writes down the page scope, the groups and the fills.
class PageCapture final : public QuietCapture {
public:
    KIVErr BeginPage(void*, const KIVInt32 (*bounds)[4], GState*, KIVInt32 passedOn) override {
        seen.push_back("BeginPage " + std::to_string((*bounds)[0]) + " " + std::to_string((*bounds)[1]) +
                       " " + std::to_string((*bounds)[2]) + " " + std::to_string((*bounds)[3]) + " " +
                       std::to_string(passedOn));
        return nullptr;
    }
    KIVErr EndPage(GState*) override {
        seen.push_back("EndPage");
        return nullptr;
    }
    void BeginGroup(const char* name, KIVContainer dictionary, GState* gs) override {
        seen.push_back(std::string("BeginGroup ") + name);
        QuietCapture::BeginGroup(name, dictionary, gs);
    }
    void EndGroup(const char* name, GState* gs) override {
        seen.push_back(std::string("EndGroup ") + name);
        QuietCapture::EndGroup(name, gs);
    }
    KIVErr Fill(GState*) override {
        seen.push_back("Fill");
        return nullptr;
    }
    std::vector<std::string> seen;
};

// Pages drawn into a capture port: each inside its initial-matrix group and
// page scope, its context ended after.
class CaptureFactory final : public IVividocExporter::ExportContextFactory {
    class Context final : public IVividocExporter::ExportContext {
    public:
        Context(KIVContainer port, std::vector<std::string>& seen) : port_(port), seen_(seen) {}
        ~Context() override { KIV_NT_NMT::KIVContainerRef::adopt(port_); }
        CROVPort GetPort() override { return CROVPort(port_); }
        TSMatrix GetMatrix() override { return {}; }
        std::int32_t EndContext() override {
            seen_.push_back("EndContext");
            return 0;
        }

    private:
        KIVContainer port_;
        std::vector<std::string>& seen_;
    };

public:
    explicit CaptureFactory(PageCapture* into) : into_(into) {}
    std::int32_t BeginExport(const UIDList&) override { return 0; }
    std::int32_t ExportPage(const UIDRef&,
                            GraphicsSmartPtr<IVividocExporter::ExportContext>& context) override {
        context = GraphicsSmartPtr<IVividocExporter::ExportContext>(
            new Context(NewVividocROVPort(into_), into_->seen));
        return 0;
    }
    void PrepareView(ITSUnknown* view) override {
        if (keepViews && view) views.emplace_back(view, UseDefaultIID());
    }
    std::int32_t FinishExport() override {
        into_->seen.push_back("FinishExport");
        for (const auto& view : views) {
            const InterfacePtr<IPortHolder> holder(view.get(), UseDefaultIID());
            heldAtFinish.push_back(holder ? holder->GetPort() : nullptr);
            // A port that draws nothing takes a drawing call and keeps nothing of it.
            if (heldAtFinish.back()) CallPort<kivclient::ROVPortRows::Fill>(CROVPort(heldAtFinish.back()));
        }
        return 0;
    }
    void GetFrameSize(std::uint32_t& width, std::uint32_t& height) override { width = height = 0; }
    void GetOptions(VividocExportOptions& options) override { options = {}; }
    AssetManager* GetAssetManager() override { return nullptr; }

    bool keepViews = false;
    std::vector<InterfacePtr<IPortHolder>> views;  // every view prepared, when kept
    std::vector<KIVContainer> heldAtFinish;        // the port each held when the export finished

private:
    PageCapture* into_;
};

TEST_F(Exporter, EachPageReachesACapturePortInsideItsInitialMatrixGroupAndPageScope) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    const GraphicsSmartPtr<PageCapture> into(new PageCapture);
    {
        const GraphicsSmartPtr<CaptureFactory> made(new CaptureFactory(into.get()));
        const UID pages[] = {built.uid(10), built.uid(12)};
        ASSERT_EQ(RunExport(made.get(), UIDList{built.database, pages, 2}, 0, TSString::FromUTF8("YRF")), 0);
    }
    // The page rectangles are the host's bounds of the pages where their spreads lie.
    const std::vector<std::string> expected = {"BeginGroup BV_Vividoc_InitialMatrix",
                                               "BeginPage 0 0 300 400 0",
                                               "Fill",
                                               "EndPage",
                                               "EndGroup BV_Vividoc_InitialMatrix",
                                               "EndContext",
                                               "BeginGroup BV_Vividoc_InitialMatrix",
                                               "BeginPage 300 436 600 836 0",
                                               "EndPage",
                                               "EndGroup BV_Vividoc_InitialMatrix",
                                               "EndContext",
                                               "FinishExport"};
    EXPECT_EQ(into->seen, expected);
}

// After its page a view holds a new port of its own that draws nothing, not
// the page's port and not none: drawing that still reaches it reaches no page.
TEST_F(Exporter, AfterItsPageAViewHoldsANewPortThatDrawsNothing) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    const GraphicsSmartPtr<PageCapture> into(new PageCapture);
    const GraphicsSmartPtr<CaptureFactory> made(new CaptureFactory(into.get()));
    made->keepViews = true;
    const UID pages[] = {built.uid(10), built.uid(12)};
    ASSERT_EQ(RunExport(made.get(), UIDList{built.database, pages, 2}, 0, TSString::FromUTF8("YRF")), 0);
    ASSERT_EQ(made->heldAtFinish.size(), 2u);
    EXPECT_NE(made->heldAtFinish[0], nullptr);
    EXPECT_NE(made->heldAtFinish[1], nullptr);
    EXPECT_NE(made->heldAtFinish[0], made->heldAtFinish[1]);
    // The fills at the finish reached no page's capture port.
    EXPECT_EQ(std::count(into->seen.begin(), into->seen.end(), "Fill"), 1);
    made->views.clear();
}

// A view kept past the whole export still holds that port, alive: the host
// draws a page through it afterwards, and nothing reaches a page.
TEST_F(Exporter, AViewKeptPastTheExportIsDrawnThroughAfterwards) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    const GraphicsSmartPtr<PageCapture> into(new PageCapture);
    const GraphicsSmartPtr<CaptureFactory> made(new CaptureFactory(into.get()));
    made->keepViews = true;
    const UID pages[] = {built.uid(10), built.uid(11)};
    ASSERT_EQ(RunExport(made.get(), UIDList{built.database, pages, 2}, 0, TSString::FromUTF8("YRF")), 0);
    ASSERT_EQ(made->views.size(), 2u);
    const std::vector<std::string> seenByTheExport = into->seen;
    for (const auto& view : made->views) {
        const CROVPort held = GetObjectROVPort(view.get());
        ASSERT_FALSE(held.empty()) << kivhost_testing::takeProtocolLog();
        bool16 drawn = kFalse;
        const KIV_NT_NMT::CKIVError drawing(ExportDrawingManager::DrawPageOrSpread(
            view.get(), UIDRef{built.database, built.uid(11)}, &drawn));
        EXPECT_EQ(drawing.handle(), nullptr) << drawing.what();
        EXPECT_TRUE(drawn);
        CallPort<kivclient::ROVPortRows::Fill>(held);
        EXPECT_EQ(GetViewPortErrorCode(view.get()), 0);
    }
    EXPECT_EQ(kivhost_testing::takeProtocolLog(), "");
    EXPECT_EQ(into->seen, seenByTheExport);
}

// A factory that fails to begin, noting whether the host's export helper was held then.
class RefusingFactory final : public IVividocExporter::ExportContextFactory {
public:
    std::int32_t BeginExport(const UIDList&) override {
        heldWhileBeginning = LintelExportHelpersHeld();
        return 0x20503;
    }
    std::int32_t ExportPage(const UIDRef&, GraphicsSmartPtr<IVividocExporter::ExportContext>&) override {
        ++pagesAsked;
        return 0;
    }
    void PrepareView(ITSUnknown*) override {}
    std::int32_t FinishExport() override {
        ++finished;
        return 0;
    }
    void GetFrameSize(std::uint32_t& width, std::uint32_t& height) override { width = height = 0; }
    void GetOptions(VividocExportOptions& options) override { options = {}; }
    AssetManager* GetAssetManager() override { return nullptr; }

    std::int32_t heldWhileBeginning = -1, pagesAsked = 0, finished = 0;
};

TEST_F(Exporter, AFailedBeginIsTheResultWithTheHelperHeldMeanwhileAndNoPageOrBar) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    LintelClearProgressLog();
    const GraphicsSmartPtr<RefusingFactory> refusing(new RefusingFactory);
    const UID page = built.uid(10);
    EXPECT_EQ(RunExport(refusing.get(), UIDList{built.database, &page, 1}, 1, TSString::FromUTF8("SWF")),
              0x20503);
    EXPECT_EQ(refusing->heldWhileBeginning, 1);
    EXPECT_EQ(LintelExportHelpersHeld(), 0);
    EXPECT_EQ(refusing->pagesAsked, 0);
    EXPECT_EQ(refusing->finished, 0);
    EXPECT_STREQ(LintelProgressLog(), "");
    EXPECT_EQ(refusing->GetRefCount(), 1);
}

TEST_F(Exporter, ErrorsOfPortsAndProceduresMapToThePlugInsCodes) {
    const auto made = [](const char* component, KIVInt32 id) {
        const auto proc =
            kivclient::CoreTables<KIV_NT_NMT::Policy>::errors.proc<kivclient::KIVErrorRows::NewError>();
        return KIV_NT_NMT::CKIVError(proc("test", component, id, 0, 0));
    };
    const struct {
        const char* component;
        KIVInt32 id;
        std::int32_t code;
    } cases[] = {{"BvD", 0x20507, 0x20507}, {"BvD", 2, 2},      {"KSM", 1, 259}, {"KSM", 2, 2},
                 {"ABC", 7, 0x20501},       {"ABC", 0, 0x20501}};
    for (const auto& c : cases)
        EXPECT_EQ(ErrorCodeOfKIVError(made(c.component, c.id)), c.code) << c.component << c.id;
    EXPECT_EQ(ErrorCodeOfKIVError(KIV_NT_NMT::CKIVError()), 0);
}

constexpr const char* kTransparentPage = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red", "alpha": 0.5, "needsFlattening": true}]},
    {"uid": 11, "name": "2", "bounds": [0, 0, 300, 400], "items": [
      {"uid": 101, "rect": [10, 10, 50, 50], "fill": "Red"}]}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}]})";

// While pages are rasterized no page needs flattening or gets a flattening
// port. Otherwise a page or spread with transparency needs one and gets it
// when the options flatten; one without needs none.
TEST_F(Exporter, OnlyATransparentPageThatIsNotRasterizedGetsAFlatteningPort) {
    const harness::BuiltDocument built = build(kTransparentPage);
    ASSERT_NE(built.database, nullptr);
    for (const bool spreads : {false, true}) {
        VividocExportOptions options;
        options.spreads = spreads;
        options.rasterizePages = true;
        bool needs = true;
        const UIDRef item{built.database, built.uid(spreads ? 20 : 10)};
        EXPECT_TRUE(PrepareFlatteningPort(item, options, needs).empty()) << spreads;
        EXPECT_FALSE(needs) << spreads;
        options.rasterizePages = false;
        EXPECT_FALSE(PrepareFlatteningPort(item, options, needs).empty()) << spreads;
        EXPECT_TRUE(needs) << spreads;
        options.flattenTransparency = 0;
        EXPECT_TRUE(PrepareFlatteningPort(item, options, needs).empty()) << spreads;
        EXPECT_TRUE(needs) << spreads;
        options.flattenTransparency = 1;
        const UIDRef plain{built.database, built.uid(spreads ? 21 : 11)};
        EXPECT_TRUE(PrepareFlatteningPort(plain, options, needs).empty()) << spreads;
        EXPECT_FALSE(needs) << spreads;
    }
    preferences->SetReaderSpreads(kFalse);
    Timeline read;
    ASSERT_EQ(run(built, {10, 11}, read), 0);
    EXPECT_EQ(read.events, "place, show, remove 1, place, show");
}

// The checker's bitmap lines and shape tags of the exported pages, and the
// main timeline, with pages rasterized or not.
struct CheckedTags {
    std::vector<std::string> bitmaps;
    int shapes = 0;
    std::string output;
};

CheckedTags checkedTags(const std::filesystem::path& movie) {
    CheckedTags tags;
    const testing_support::HostToolResult checked = testing_support::checkSwfMovies({{movie, "CWS", 9}});
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    tags.output = checked.output;
    const std::regex bitmap(R"(\n +bitmap \d+ (\d+ \d+) )");
    for (auto it = std::sregex_iterator(checked.output.begin(), checked.output.end(), bitmap);
         it != std::sregex_iterator(); ++it)
        tags.bitmaps.push_back((*it)[1]);
    const std::regex shape(R"( DefineShape\d? )");
    tags.shapes = int(std::distance(std::sregex_iterator(checked.output.begin(), checked.output.end(), shape),
                                    std::sregex_iterator()));
    return tags;
}

// A rasterized page is one picture of the frame's size: the frame carries a
// bitmap and, beside the white frame, only the shape that shows it, none of
// the page's own rectangles, while the page drawn as vectors carries no bitmap.
TEST_F(Exporter, ARasterizedPageGivesItsFrameOneBitmapAndNoShapesOfItsItems) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    const std::vector<UID> pages{built.uid(10)};
    for (const bool rasterize : {true, false}) {
        preferences->SetRasterizePages(rasterize ? kTrue : kFalse);
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        ASSERT_EQ(RunExport(factory(&writing).get(), UIDList{built.database, pages.data(), 1}, 0,
                            TSString::FromUTF8("SWF")),
                  0);
        const std::filesystem::path movie = save(bytes, rasterize ? L"rasterized.swf" : L"vectors.swf");
        const CheckedTags tags = checkedTags(movie);
        if (rasterize) {
            EXPECT_EQ(tags.bitmaps, (std::vector<std::string>{"300 400"})) << tags.output;
            EXPECT_EQ(tags.shapes, 2) << tags.output;
        } else {
            EXPECT_TRUE(tags.bitmaps.empty()) << tags.output;
            EXPECT_GE(tags.shapes, 2) << tags.output;
        }
        EXPECT_NE(tags.output.find(" frames=1"), std::string::npos) << tags.output;
    }
    preferences->SetRasterizePages(kFalse);
}

// Pages of no width or of no height have no pixel to rasterize: each is an
// empty frame of the movie, drawn or rasterized, and the export goes on.
TEST_F(Exporter, PagesOfNoWidthOrHeightAreEmptyFramesRasterizedOrNot) {
    const harness::BuiltDocument built =
        build(R"({"hostdoc": 1, "paints": {"Red": {"rgb": [1, 0, 0]}}, "pages": [
      {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [{"uid": 100, "rect": [0, 0, 50, 50], "fill": "Red"}]},
      {"uid": 11, "name": "2", "bounds": [0, 0, 0, 400]},
      {"uid": 12, "name": "3", "bounds": [0, 0, 300, 0]}]})");
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    const std::vector<UID> pages{built.uid(10), built.uid(11), built.uid(12)};
    for (const bool rasterize : {true, false}) {
        SCOPED_TRACE(rasterize);
        preferences->SetRasterizePages(rasterize ? kTrue : kFalse);
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        ASSERT_EQ(RunExport(factory(&writing).get(), UIDList{built.database, pages.data(), 3}, 0,
                            TSString::FromUTF8("SWF")),
                  0);
        const CheckedTags tags = checkedTags(save(bytes, L"nowidth.swf"));
        EXPECT_NE(tags.output.find(" frames=3"), std::string::npos) << tags.output;
        EXPECT_EQ(tags.bitmaps.size(), rasterize ? 1u : 0u) << tags.output;
    }
    preferences->SetRasterizePages(kFalse);
}

// The lossless bitmaps of a movie in the order they are defined, each as the
// page colours ("red", "blue") it shows besides white.
constexpr const char* kBitmapColoursScript = R"(
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
body = zlib.decompress(data[8:])
nbits = body[0] >> 3
at = (5 + 4 * nbits + 7) // 8 + 4
names = {(255, 0, 0): 'red', (0, 0, 255): 'blue'}
def walk(body, at):
    while at < len(body):
        code, = struct.unpack('<H', body[at:at + 2]); at += 2
        kind, length = code >> 6, code & 0x3F
        if length == 0x3F:
            length, = struct.unpack('<I', body[at:at + 4]); at += 4
        tag = body[at:at + length]; at += length
        if kind == 0: return
        if kind in (20, 36) and tag[2] in (3, 5):
            seen = set()
            if tag[2] == 5:
                pixels = zlib.decompress(tag[7:])
                colours = [tuple(pixels[p + 1:p + 4]) for p in range(0, len(pixels), 4)]
            else:
                table = zlib.decompress(tag[8:])
                size, step = tag[7] + 1, 4 if kind == 36 else 3
                colours = [tuple(table[p:p + 3]) for p in range(0, size * step, step)]
            for colour in colours:
                if colour in names: seen.add(names[colour])
            print(' '.join(sorted(seen)) or 'white')
        elif kind in (20, 36, 21, 35):
            print('not lossless')
walk(body, at)
)";

// Each rasterized page or spread shows its own items in its own frame, also
// where it does not lie first on the pasteboard: page 2 lies in the second
// spread, page 3 beside it.
TEST_F(Exporter, EveryRasterizedPageOrSpreadShowsItsOwnItemsInItsFrame) {
    const harness::BuiltDocument built = build(kSpreads);
    ASSERT_NE(built.database, nullptr);
    preferences->SetRasterizePages(kTrue);
    preferences->SetRasterCompression(1);
    const struct {
        bool spreads;
        std::vector<std::uint32_t> pages;
        std::vector<std::string> colours;
    } cases[] = {{false, {10, 11}, {"red", "blue"}},
                 // Page 3's image is white alone, which the movie carries as a
                 // plain white fill rather than a bitmap.
                 {false, {12, 11}, {"blue"}},
                 {true, {10, 11}, {"red", "blue"}}};
    for (const auto& c : cases) {
        preferences->SetReaderSpreads(c.spreads ? kTrue : kFalse);
        std::vector<UID> pages;
        for (const std::uint32_t page : c.pages) pages.push_back(built.uid(page));
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        ASSERT_EQ(RunExport(factory(&writing).get(),
                            UIDList{built.database, pages.data(), std::int32_t(pages.size())}, 0,
                            TSString::FromUTF8("SWF")),
                  0)
            << c.spreads;
        const std::filesystem::path movie = save(bytes, L"rasterpages.swf");
        const CheckedTags tags = checkedTags(movie);
        EXPECT_NE(tags.output.find(" frames=2"), std::string::npos) << tags.output;
        EXPECT_EQ(tags.bitmaps.size(), c.colours.size()) << tags.output;
        const testing_support::HostToolResult read =
            testing_support::runPython(kBitmapColoursScript, {testing_support::hostPath(movie)});
        ASSERT_EQ(read.exitCode, 0) << read.output;
        std::vector<std::string> colours;
        std::istringstream lines(read.output);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) colours.push_back(line);
        EXPECT_EQ(colours, c.colours) << c.spreads << " " << c.pages.front();
    }
    preferences->SetRasterCompression(2);
    preferences->SetRasterizePages(kFalse);
}

// A flattened page is drawn twice: into the flattening port, which keeps what
// reaches it, then shown into the page's port. Its frame carries its rectangle
// as a plain page's does (the white frame and one shape each), as vectors.
TEST_F(Exporter, AFlattenedPagesFrameCarriesItsItemsAsAPlainPagesDoes) {
    const harness::BuiltDocument built = build(kTransparentPage);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    for (const std::uint32_t page : {10u, 11u}) {
        const std::vector<UID> pages{built.uid(page)};
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        ASSERT_EQ(RunExport(factory(&writing).get(), UIDList{built.database, pages.data(), 1}, 0,
                            TSString::FromUTF8("SWF")),
                  0)
            << page;
        const CheckedTags tags = checkedTags(save(bytes, page == 10 ? L"flattened.swf" : L"plain.swf"));
        EXPECT_TRUE(tags.bitmaps.empty()) << tags.output;
        EXPECT_EQ(tags.shapes, 2) << page << tags.output;
        EXPECT_NE(tags.output.find(" frames=1"), std::string::npos) << tags.output;
    }
}

// The view is told how to draw each pass: flattening draws into the
// document's flattener settings without the EPS decoder segment, the transparency
// utility set up first with the chosen flattener style (none by default) and
// option and the view's attributes; the second pass draws into RGB with the
// segment, under the host's item state 3 until the page is shown. Each pass
// hands the document's drawing settings between the mode and the images.
TEST_F(Exporter, EachPassTellsTheViewItsModeAndTheSecondPassRunsUnderItemStateThree) {
    const harness::BuiltDocument built = build(kTransparentPage);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    Timeline read;
    const std::string pass = "target 1\ncontaining 1\n";
    const std::string images = "images 2 72 72 3\n";
    const UID high = GetHighFlattenerStyleUID();
    ASSERT_NE(high, kInvalidUID);
    for (const UID style : {kInvalidUID, high}) {
        preferences->SetFlattenerStyle(style);
        LintelClearDrawingOptionsLog();
        ASSERT_EQ(run(built, {10}, read), 0);
        EXPECT_EQ(std::string(LintelDrawingOptionsLog()),
                  "configure " + std::to_string(style.Get()) + " 1 1\n" +  // into the flattening port
                      "destination 1\n" + pass + "mode 2\nsettings 1\n" + images + "segment 1\n" +
                      "destination 1\n" + pass + "mode 3\nsettings 1\n" + images + "segment 1\nsegment 1\n" +
                      "state 3\nstate end\n");
    }
    preferences->SetFlattenerStyle(kInvalidUID);
    LintelClearDrawingOptionsLog();
    ASSERT_EQ(run(built, {11}, read), 0);
    EXPECT_EQ(std::string(LintelDrawingOptionsLog()),
              "destination 1\n" + pass + "mode 0\nsettings 1\n" + images + "segment 1\nsegment 1\n");
    LintelClearDrawingOptionsLog();
}

// A flattened page reports to a 0..100 bar "Flattening..." of its own, before
// and after it is shown. That bar's cancel, before or after, stops the export
// with the host's cancel raised (2 as a code), nothing written and every bar
// and the export helper given back.
TEST_F(Exporter, TheFlatteningHasItsOwnBarWhoseCancelStopsTheExportAsCancelled) {
    const harness::BuiltDocument built = build(kTransparentPage);
    ASSERT_NE(built.database, nullptr);
    preferences->SetReaderSpreads(kFalse);
    Timeline read;
    LintelClearProgressLog();
    ASSERT_EQ(run(built, {10}, read, 1), 0);
    const std::string log = LintelProgressLog();
    const std::regex bar(R"(foldup (\d+) Flattening\.\.\. 0 100\n)");
    std::smatch made;
    ASSERT_TRUE(std::regex_search(log, made, bar)) << log;
    const std::string f = made[1];
    EXPECT_NE(log.find("position " + f + " 0\nposition " + f + " 100\n"), std::string::npos) << log;
    EXPECT_NE(log.find("end " + f + "\n"), std::string::npos) << log;

    for (const std::int32_t question : {1, 2}) {
        LintelClearProgressLog();
        LintelQueueSignalCancelAt(question);
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        const UID page = built.uid(10);
        std::int32_t code = 0;
        try {
            code = RunExport(factory(&writing).get(), UIDList{built.database, &page, 1}, 1,
                             TSString::FromUTF8("SWF"));
        } catch (const KIV_NT_NMT::CKIVError& error) {
            code = ErrorCodeOfKIVError(error);
        }
        LintelQueueSignalCancelAt(0);
        EXPECT_EQ(code, 2) << question;
        EXPECT_EQ(bytes.Size(), 0u) << question;
        EXPECT_EQ(LintelExportHelpersHeld(), 0) << question;
        const std::string cancelled = LintelProgressLog();
        const auto lines = [&](const char* pattern) {
            const std::regex line(pattern);
            return std::distance(std::sregex_iterator(cancelled.begin(), cancelled.end(), line),
                                 std::sregex_iterator());
        };
        EXPECT_EQ(lines(R"((^|\n)(range|foldup) )"), lines(R"((^|\n)end )")) << cancelled;
        EXPECT_EQ(lines(R"(Flattening)"), 1) << cancelled;
    }
}

}  // namespace
