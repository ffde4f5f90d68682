// The button generator on a page's port: which groups it takes, what it lets
// through to the port below, and the buttons it places, read back from the
// written movie with the SWF checker.
#include "ButtonGenerator.h"
#include "PlugInClientTesting.h"
#include "SWFExportFixture.h"
#include "kiv/inspect/kivhost.h"
#include "lintel/IPortHolder.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc/HostObjects.h"
#include "vividoc/InfoDictionary.h"
#include "vividoc/NamedInstance.h"
#include "vividoc/PortErrors.h"
#include "vividoc_capture/CaptureViewIDs.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using namespace vividoc_testing;

using Rows = kivclient::ROVPortRows;
using KIVErrors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;

// The tests call the page port themselves, so the red rectangle does not turn up in the movies.
// The document supplies the page size, 400 by 300, and the button that the button groups refer to
// by its number, 1.
constexpr const char* kPage = R"({"hostdoc": 1,
  "paints": {"Red": {"rgb": [1, 0, 0]}},
  "pages": [
    {"uid": 10, "name": "1", "bounds": [0, 0, 400, 300], "items": [
      {"uid": 100, "rect": [10, 10, 50, 50], "fill": "Red"},
      {"uid": 1, "button": "Go", "box": [0, 0, 30, 10]}]}]})";

// Both are on by default, so a plain {} asks for buttons and hyperlinks together.
struct Switches {
    bool buttons = true;
    bool hyperlinks = true;
};

// The tests fill this by position: {true, 2, 3, 0} is a border 2 wide with highlight 3 and style
// 0. The colour is then left invalid, and the tests expect such a border in black.
struct Appearance {
    bool border = false;
    std::int32_t width = 0;
    std::int32_t highlight = 0;
    std::int32_t style = 0;
    UID color = kInvalidUID;
};

// Calls the page port's procedures as the host's drawing does; answers are
// handed back to the test as errors it owns.
class PortCalls {
public:
    explicit PortCalls(KIVContainer port) : port_(port) {}

    // Without a second argument the group gets an empty dictionary handle, which is a different
    // case from NewInfoDictionary(), a real dictionary with no entries in it. The bad group test
    // uses both.
    CKIVError begin(const char* group, const InfoDictionary& dictionary = {}) const {
        const KIV_NT_NMT::KIVStringAtom name(group);
        return CKIVError(port_.proc<Rows::BeginGroup>()(port_.get(), name.atom(), dictionary.get()));
    }
    CKIVError end(const char* group) const {
        const KIV_NT_NMT::KIVStringAtom name(group);
        return CKIVError(port_.proc<Rows::EndGroup>()(port_.get(), name.atom()));
    }
    void rect(float x, float y, float w, float h) const { port_.proc<Rows::Rect>()(port_.get(), x, y, w, h); }
    template <Rows::Slot Slot>
    CKIVError paint() const {
        return CKIVError(port_.proc<Slot>()(port_.get()));
    }
    CKIVError fill() const { return paint<Rows::Fill>(); }
    template <Rows::Slot Slot, typename... Arguments>
    CKIVError call(Arguments... arguments) const {
        return CKIVError(port_.proc<Slot>()(port_.get(), arguments...));
    }
    KIVContainer get() const { return port_.get(); }

private:
    CROVPort port_;
};

InfoDictionary HyperlinkDictionary(IDataBase* database, const TSRect& bounds, const Appearance& look) {
    HyperlinkAppearanceValues appearance;
    appearance.visible = look.border;
    appearance.borderWidth = look.width;
    appearance.highlight = look.highlight;
    appearance.borderStyle = look.style;
    appearance.borderColor = look.color;
    InfoDictionary dictionary = NewInfoDictionary();
    // No pointer to the new HyperlinkInfo is kept here; it is handed over to the dictionary. This
    // entry is the one the "without Info" cases leave out.
    SetInfoEntryTaken(dictionary, kInfoEntryName,
                      new HyperlinkInfo(kHyperlinkToAddress, TSString::FromUTF8("http://example.com/"),
                                        UIDRef{nullptr, kInvalidUID}, bounds, TSMatrix{}, database, appearance));
    return dictionary;
}

InfoDictionary ButtonDictionary(IDataBase* database, UID button) {
    return InfoDictionary::adopt(KIVHost_NewItemRecordDictionary(database, KIVUInt32(button.Get())));
}

std::string RecordingText(KIVContainer port) {
    std::string text(16384, '\0');
    text.resize(KIVHost_RecordingPortText(port, text.data(), text.size()));
    return text;
}

// The generator asks the port for a pending error before each call it takes.
std::string WithoutErrorQueries(const std::string& log) {
    return std::regex_replace(log, std::regex("GetKIVError\n"), "");
}

// A null handle means no error and becomes 0; the identifier is asked for only when there is a
// handle to ask.
std::int32_t ErrorCodeOf(const CKIVError& error) {
    return error.handle() ? KIVErrors::id(error.handle()) : 0;
}

class ButtonGeneratorTest : public SWFExportTest {
protected:
    GraphicsSmartPtr<SingleFileSWFContextFactory> interactiveFactory(ITSStream* output, Switches on) {
        VividocExportOptions options;
        SWFSettings settings;
        ReadSWFPreferences(*preferences.get(), options, settings);
        // The two switches go into the settings and the options alike, so both tell the factory
        // the same thing, whatever the preferences said. Either switch makes the export
        // interactive: {false, true} still gives interactive as true.
        settings.includeButtons = options.includeButtons = on.buttons;
        settings.includeHyperlinks = options.includeHyperlinks = on.hyperlinks;
        options.interactive = on.buttons || on.hyperlinks;
        return GraphicsSmartPtr<SingleFileSWFContextFactory>(
            new SingleFileSWFContextFactory({}, options, settings, preferences.get(), output));
    }

    // One page exported with whatever draw() does to its port in between; the
    // movie written to a file and read by the SWF checker with --summary.
    template <typename Draw>
    std::string exportPage(Switches on, Draw draw, std::int32_t* pageError = nullptr) {
        // The checks here are EXPECTs followed by an early return, because gtest's ASSERT macros
        // need a function that returns void and this one returns the checker's text.
        built = build(kPage);
        EXPECT_NE(built.database, nullptr);
        if (built.database == nullptr) return {};
        // Set before draw() runs: the tests' lambdas read database and uid() when they are called,
        // and neither has anything to give before the document is built.
        database = built.database;
        CVirtualXferBytes bytes;
        {
            // The block ends the port, the context, the factory and the stream before the bytes
            // are saved, so the movie is read after the last of its writers is gone.
            CStreamWrite writing(&bytes);
            const auto made = interactiveFactory(&writing, on);
            const UID page = built.uid(10);
            EXPECT_EQ(made->BeginExport(UIDList{built.database, &page, 1}), 0);
            GraphicsSmartPtr<IVividocExporter::ExportContext> context;
            EXPECT_EQ(made->ExportPage(UIDRef{built.database, page}, context), 0);
            if (!context) return {};
            const CROVPort port = context->GetPort();
            draw(PortCalls(port.get()));
            // The error is read after the drawing and before EndContext, while the context is
            // still open. A test that passes pageError gets 0 when the port holds none.
            const CKIVError held = GetPortError(port);
            if (pageError) *pageError = ErrorCodeOf(held);
            EXPECT_EQ(context->EndContext(), 0);
            EXPECT_EQ(made->FinishExport(), 0);
        }
        const std::filesystem::path movie = save(bytes, L"buttons.swf");
        const testing_support::HostToolResult checked =
            testing_support::checkSwfMovies({{movie, "CWS", 9}}, "--display-list --summary");
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        return checked.output;
    }

    UID uid(std::uint32_t json) const { return built.uid(json); }

    // Filled by exportPage and kept after it returns, so the document outlives the export that
    // used it.
    harness::BuiltDocument built;
    IDataBase* database = nullptr;
};

// The display list of the page's clip, a "char name" pair per depth in depth
// order, with "button" for each button's character.
std::vector<std::string> PageDisplayList(const std::string& checked) {
    std::smatch found;
    // The page is a sprite placed at depth 1 of the movie's first frame. Its character number is
    // captured here and leads to the sprite's own display list below.
    if (!std::regex_search(checked, found, std::regex("frame 0 movie\n    depth 1 char (\\d+)"))) return {};
    std::set<std::string> buttons;
    const std::regex buttonTag("34 DefineButton length=\\d+ id=(\\d+)");
    for (auto at = std::sregex_iterator(checked.begin(), checked.end(), buttonTag); at != std::sregex_iterator();
         ++at)
        buttons.insert((*at)[1]);
    // Reading starts right after the heading of the sprite's first frame and stops at the first
    // line that is no display list entry, so later frames and sprites do not get into the list.
    const std::string header = "frame 0 sprite " + found[1].str() + "\n";
    std::istringstream lines(checked.substr(checked.find(header) + header.size()));
    std::vector<std::string> list;
    const std::regex entry("    depth (\\d+) char (\\d+) matrix .* name (\\S+) clip .*");
    for (std::string line; std::getline(lines, line);) {
        std::smatch part;
        if (!std::regex_match(line, part, entry)) break;
        // A line with depth 3, char 7 and name Go becomes "3 button Go" when 7 is among the
        // DefineButton ids, and "3 shape Go" otherwise. An object without a name shows as "-".
        list.push_back(part[1].str() + " " + (buttons.count(part[2]) ? "button" : "shape") + " " + part[3].str());
    }
    return list;
}

// Matches do not overlap. A pattern that begins and ends with a newline uses up both, so of two
// lines directly under each other it finds the first and passes over the second.
std::vector<std::string> Matches(const std::string& text, const std::string& pattern) {
    std::vector<std::string> all;
    const std::regex expression(pattern);
    for (auto at = std::sregex_iterator(text.begin(), text.end(), expression); at != std::sregex_iterator(); ++at)
        all.push_back(at->str());
    return all;
}

TEST_F(ButtonGeneratorTest, InsideAButtonGroupNothingIsDrawnAndButtonsTakeConsecutiveDepthsAboveTheContent) {
    const std::string checked = exportPage({}, [&](const PortCalls& port) {
        // This square goes in before the first group, so it must end up at the depth below the
        // buttons.
        port.rect(0, 0, 5, 5);
        port.fill();
        EXPECT_EQ(port.begin(kButtonGroup, ButtonDictionary(database, uid(1))).handle(), nullptr);
        // Drawn inside the group: nothing of it, and its path goes with it.
        port.rect(0, 0, 7, 7);
        EXPECT_EQ(port.fill().handle(), nullptr);
        EXPECT_EQ(port.paint<Rows::Stroke>().handle(), nullptr);
        EXPECT_EQ(port.paint<Rows::EOFill>().handle(), nullptr);
        // Nothing reaches the port below: not even what it could not draw.
        EXPECT_EQ(port.call<Rows::FillPath>(KIVContainer(nullptr)).handle(), nullptr);
        EXPECT_EQ(port.call<Rows::StrokePath>(KIVContainer(nullptr)).handle(), nullptr);
        EXPECT_EQ(port.call<Rows::ShadingFill>(KIVContainer(nullptr)).handle(), nullptr);
        EXPECT_EQ(port.call<Rows::Image>(KIVContainer(nullptr), static_cast<const KIVMatrix*>(nullptr), KIVInt32(0))
                      .handle(),
                  nullptr);
        EXPECT_EQ(port.call<Rows::Show>(KIVContainer(nullptr), KIVInt32(1), static_cast<const KIVMatrix*>(nullptr))
                      .handle(),
                  nullptr);
        EXPECT_EQ(port.end(kButtonGroup).handle(), nullptr);
        EXPECT_EQ(port.begin(kButtonGroup, ButtonDictionary(database, uid(1))).handle(), nullptr);
        EXPECT_EQ(port.end(kButtonGroup).handle(), nullptr);
        // No rect comes before this fill. A 7-unit path left over from the group would be painted
        // here and show up in the movie.
        port.fill();
        port.rect(0, 0, 9, 9);
        port.fill();
    });
    // The white page, the 5-unit square, both buttons one above the other
    // under the button's own name, the second made unique, then the 9-unit square.
    EXPECT_EQ(PageDisplayList(checked), (std::vector<std::string>{"1 shape -", "2 shape -", "3 button Go",
                                                                  "4 button Go_2", "5 shape -"}))
        << checked;
    // Bounds are left, right, top and bottom in twips, 20 to a unit, with y turned over on the
    // 300-unit page. The 5-unit square reaches 5 * 20 = 100 across and from 6000 - 100 = 5900 to
    // 6000 down; the 9-unit one gives 180 and 5820.
    EXPECT_EQ(Matches(checked, "bounds 0 100 5900 6000").size(), 1u) << checked;
    EXPECT_EQ(Matches(checked, "bounds 0 180 5820 6000").size(), 1u) << checked;
    // The 7-unit square would be 7 * 20 = 140 wide. The pattern stops after the width, so it would
    // be found at whatever height it was drawn.
    EXPECT_TRUE(Matches(checked, "bounds 0 140 ").empty()) << "nothing of what the button group drew";
    // Each group makes a button of its own, even though both name the same document button.
    EXPECT_EQ(Matches(checked, "34 DefineButton").size(), 2u);
}

TEST_F(ButtonGeneratorTest, ABorderedHyperlinkGetsAClipGrownByItsBorderPlacedOverItsCorner) {
    const std::string checked = exportPage({}, [&](const PortCalls& port) {
        // The rectangle is 100 by 20 units. A border of 2 on each side makes the clip 104 by 24,
        // which is 2080 by 480 twips.
        EXPECT_EQ(port.begin(kHyperlinkGroup, HyperlinkDictionary(database, {10, 10, 110, 30}, {true, 2, 0, 0}))
                      .handle(),
                  nullptr);
        // A hyperlink's content is drawn as usual.
        port.rect(10, 10, 20, 20);
        port.fill();
        EXPECT_EQ(port.end(kHyperlinkGroup).handle(), nullptr);
    });
    EXPECT_EQ(PageDisplayList(checked),
              (std::vector<std::string>{"1 shape -", "2 shape -", "3 button fHyperlink_1"}))
        << checked;
    // 104 by 24 of a fill nobody sees, its border 2 wide along the rectangle inset by 1.
    EXPECT_EQ(Matches(checked, "shape \\d+ bounds 0 2080 0 480 edges - fills 1 lines 0\n    fill solid 255 255 255 0")
                  .size(),
              1u)
        << checked;
    // The line runs through the middle of the border, 1 unit or 20 twips inside the clip's edge:
    // from 20 to 2080 - 20 = 2060 across and from 20 to 480 - 20 = 460 down.
    EXPECT_EQ(Matches(checked, "outline \\d+ M 20 460 L 2060 460 L 2060 20 L 20 20 L 20 460").size(), 1u)
        << checked;
    // The border's width of 2 units is 40 twips, in opaque black.
    EXPECT_EQ(Matches(checked, "\n    line 40 .* 0 0 0 255\n").size(), 1u) << checked;
    // Two units up and left of the hyperlink's corner, in twips at the movie's scale of 1.
    EXPECT_EQ(Matches(checked, "depth 3 char \\d+ matrix 65536 65536 0 0 160 160 cx - name fHyperlink_1").size(),
              1u)
        << checked;
}

// Only the third highlight draws a down state: its border in the inverted
// colour, or in black without a border.
TEST_F(ButtonGeneratorTest, HighlightThreeDrawsADownStateWithItsBorderInverted) {
    struct Case {
        Appearance look;
        std::vector<std::string> strokes;  // each stroke's colour, in the order drawn
    };
    // Highlights 0 and 1 give the one black stroke of the border. Highlight 3 adds the down
    // state's stroke, white as the inverse of black. Without a border, highlight 3 leaves just its
    // own black stroke, and highlight 0 leaves none.
    const Case cases[] = {
        {{true, 2, 0, 0}, {"0 0 0 255"}},
        {{true, 2, 1, 0}, {"0 0 0 255"}},
        {{true, 2, 3, 0}, {"0 0 0 255", "255 255 255 255"}},
        {{false, 1, 3, 0}, {"0 0 0 255"}},
        {{false, 0, 0, 0}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.look.border) + " highlight " + std::to_string(test.look.highlight));
        const std::string checked = exportPage({}, [&](const PortCalls& port) {
            port.begin(kHyperlinkGroup, HyperlinkDictionary(database, {10, 10, 110, 30}, test.look));
            EXPECT_EQ(port.end(kHyperlinkGroup).handle(), nullptr);
        });
        std::vector<std::string> strokes;
        for (const std::string& line : Matches(checked, "\n    line \\d+ .*\n")) {
            std::smatch colour;
            // The colour is the last four numbers of the line, red, green, blue and alpha; the
            // newline in the pattern keeps the search from stopping at the numbers before them.
            std::regex_search(line, colour, std::regex("(\\d+ \\d+ \\d+ \\d+)\n"));
            strokes.push_back(colour[1]);
        }
        EXPECT_EQ(strokes, test.strokes) << checked;
    }
}

TEST_F(ButtonGeneratorTest, NestedHyperlinksEndInnermostFirstEachWithAButton) {
    constexpr int kDepth = 100;
    const std::string checked = exportPage({}, [&](const PortCalls& port) {
        // All the groups are opened before the first is closed, so the generator has to keep 100
        // hyperlinks open at once. Each rectangle lies one unit to the right of the one before.
        for (int i = 0; i < kDepth; ++i)
            port.begin(kHyperlinkGroup, HyperlinkDictionary(database, {double(i), 0, double(i) + 10, 10}, {}));
        for (int i = 0; i < kDepth; ++i) EXPECT_EQ(port.end(kHyperlinkGroup).handle(), nullptr) << i;
    });
    EXPECT_EQ(Matches(checked, "34 DefineButton").size(), std::size_t(kDepth));
    const std::vector<std::string> list = PageDisplayList(checked);
    // The extra entry is the white page at index 0 and depth 1. Button i is therefore at index i
    // and depth i + 1: list[1] is "2 button fHyperlink_1" and list[100] is "101 button
    // fHyperlink_100".
    ASSERT_EQ(list.size(), std::size_t(kDepth) + 1);
    for (int i = 1; i <= kDepth; ++i)
        EXPECT_EQ(list[i].substr(0, list[i].find(" name")), std::to_string(i + 1) + " button fHyperlink_" + std::to_string(i))
            << list[i];
}

// A recording port of the host with the generator stacked on it, given back
// when the test ends.
class GeneratorOnRecordingPort : public ButtonGeneratorTest {
protected:
    void TearDown() override {
        // A test that has released the port itself sets recording to null, so it is not released a
        // second time here. The port goes before the base class tears down.
        if (recording) releaseContainer(recording);
        recording = nullptr;
        ButtonGeneratorTest::TearDown();
    }
    // Meant for one call in a test: a second would overwrite the first port, and TearDown releases
    // just the one that recording holds.
    KIVContainer newPort() {
        recording = KIVHost_NewRecordingPort();
        return recording;
    }
    bool attach(KIVContainer port, Switches on) {
        VividocExportOptions options;
        options.includeButtons = on.buttons;
        options.includeHyperlinks = on.hyperlinks;
        VantryPortRef handle(port);
        // The generator gets no movie objects here, just the port, a 100 by 100 page, the options
        // and a scale of 1. That is enough for tests that look at the port and the logs and read
        // no movie.
        return AttachButtonGenerator(handle, {}, {}, {}, TSRect{0, 0, 100, 100}, nullptr, options, 1.0,
                                     nullptr);
    }

    KIVContainer recording = nullptr;
};

TEST_F(GeneratorOnRecordingPort, WithHyperlinksOffAHyperlinkGroupReachesThePortBelowAsWithoutTheGenerator) {
    const harness::BuiltDocument document = build(kPage);
    ASSERT_NE(document.database, nullptr);
    const auto draw = [&](const PortCalls& port) {
        EXPECT_EQ(port.begin(kHyperlinkGroup, HyperlinkDictionary(document.database, {0, 0, 10, 10}, {})).handle(),
                  nullptr);
        port.rect(1, 1, 2, 2);
        port.fill();
        EXPECT_EQ(port.end(kHyperlinkGroup).handle(), nullptr);
    };
    // The same calls go first to a port without a generator, and its log is the expected text. The
    // log has to be read before the port is released.
    const KIVContainer bare = KIVHost_NewRecordingPort();
    draw(PortCalls(bare));
    const std::string expected = WithoutErrorQueries(RecordingText(bare));
    releaseContainer(bare);

    const KIVContainer port = newPort();
    // Buttons stay on so that a generator really is attached; with both switches off there would
    // be none on an exported page and nothing to compare.
    ASSERT_TRUE(attach(port, {.buttons = true, .hyperlinks = false}));
    draw(PortCalls(port));
    EXPECT_EQ(WithoutErrorQueries(RecordingText(port)), expected);
    // Guards the comparison above: two logs that both lacked the hyperlink group would be equal as
    // well.
    EXPECT_NE(expected.find(kHyperlinkGroup), std::string::npos) << expected;
}

TEST_F(GeneratorOnRecordingPort, ASecondAttachAnswersFalseAndKeepsTheFirstGenerator) {
    const KIVContainer port = newPort();
    VantryPortRef none;
    // An empty port handle is refused too, with the same answer as a port that already has a
    // generator.
    EXPECT_FALSE(AttachButtonGenerator(none, {}, {}, {}, TSRect{}, nullptr, {}, 1.0, nullptr));
    ASSERT_TRUE(attach(port, {}));
    void* first = KIVGetNamedInstance(kButtonGeneratorPortName, port);
    ASSERT_NE(first, nullptr);
    // Both logs are emptied after the first attach, so whatever they hold below comes from the
    // second one.
    KIVHost_Test_ClearLog(KIVHostRegistrationLog);
    KIVHost_Test_ClearLog(KIVHostReportLog);
    EXPECT_FALSE(attach(port, {}));
    EXPECT_EQ(KIVGetNamedInstance(kButtonGeneratorPortName, port), first);
    // The refusal comes before anything is registered with the host, so the second attach leaves
    // no entry in this log.
    EXPECT_EQ(kivhost_testing::hostLog(KIVHostRegistrationLog), "");
    EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog).find("the port has a button generator already"),
              std::string::npos)
        << kivhost_testing::hostLog(KIVHostReportLog);
}

// A page whose generator the host refuses is no page without buttons: the
// page fails with the export error and the refusal is reported.
TEST_F(ButtonGeneratorTest, ARefusedGeneratorFailsThePageWithTheExportErrorAndSaysWhy) {
    for (const Switches on : {Switches{true, false}, Switches{false, true}, Switches{true, true}}) {
        const harness::BuiltDocument document = build(kPage);
        ASSERT_NE(document.database, nullptr);
        CVirtualXferBytes bytes;
        CStreamWrite writing(&bytes);
        const auto made = interactiveFactory(&writing, on);
        const UID page = document.uid(10);
        ASSERT_EQ(made->BeginExport(UIDList{document.database, &page, 1}), 0);
        KIVHost_Test_ClearLog(KIVHostReportLog);
        // Set after BeginExport has succeeded, so that the refusal meets ExportPage, where the
        // page's generator is attached.
        KIVHost_Test_RefuseRegistration(1);
        GraphicsSmartPtr<IVividocExporter::ExportContext> context;
        EXPECT_EQ(made->ExportPage(UIDRef{document.database, page}, context), kVividocExportError)
            << on.buttons << on.hyperlinks;
        EXPECT_FALSE(context);
        EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog).find("no button generator: the host refused"),
                  std::string::npos)
            << kivhost_testing::hostLog(KIVHostReportLog);
    }
}

// A real capture view: the generator on the port its holder holds learns the
// view; a view holding no port, or a port without a generator, is left alone.
TEST_F(GeneratorOnRecordingPort, TheGeneratorOnAViewsPortLearnsThatView) {
    const InterfacePtr<IPortHolder> view = create<IPortHolder>(kCaptureViewBoss);
    ASSERT_TRUE(view);
    // The view holds no port yet, and the next call has no view at all. Both must simply return.
    SetButtonGeneratorBackingPort(view.get());
    SetButtonGeneratorBackingPort(nullptr);

    const KIVContainer bare = KIVHost_NewRecordingPort();
    view->SetPort(bare);
    SetButtonGeneratorBackingPort(view.get());
    // The call looks for a generator and does not make one, so the bare port still has none.
    EXPECT_EQ(KIVGetNamedInstance(kButtonGeneratorPortName, bare), nullptr);
    // The view is made to let go of the port before the test releases its own hold on it.
    view->SetPort(nullptr);
    releaseContainer(bare);

    const KIVContainer port = newPort();
    ASSERT_TRUE(attach(port, {}));
    // The instance registered under the port's name is the ButtonGenerator itself, so the test can
    // read its fields directly.
    auto* generator = static_cast<ButtonGenerator*>(KIVGetNamedInstance(kButtonGeneratorPortName, port));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->backingView, nullptr);
    view->SetPort(port);
    SetButtonGeneratorBackingPort(view.get());
    view->SetPort(nullptr);
    // The generator still names the view after the view has given up the port: backingView is a
    // plain pointer that SetPort(nullptr) does not reset.
    EXPECT_EQ(generator->backingView, static_cast<ITSUnknown*>(view.get()));
}

TEST_F(GeneratorOnRecordingPort, AfterTheClientStopsTheGeneratorsProceduresAreNoLongerHandedOut) {
    const KIVContainer port = newPort();
    ASSERT_TRUE(attach(port, {}));
    // Shows that the procedure can be had while the client runs; without this the null answers
    // after the stop would prove nothing.
    EXPECT_NE(acquireFromBindingHost(kButtonGeneratorPortName, "ROVPortBeginGroupProc"), nullptr);
    // The port and the generator on it go while the client is still running, and recording is
    // cleared so that TearDown does not release the port again.
    releaseContainer(recording);
    recording = nullptr;
    KIV_NT_NMT::StopKIVClient();
    EXPECT_EQ(acquireFromBindingHost(kButtonGeneratorPortName, "ROVPortBeginGroupProc"), nullptr);
    EXPECT_EQ(acquireFromBindingHost(kButtonGeneratorPortName, "ButtonPort_SetBackingGraphicsPortProc"), nullptr);
    // Leaves the client running as it was when the test began, for the teardown that follows.
    ASSERT_EQ(KIV_NT_NMT::StartKIVClient(acquire()), 1);
}

// Groups the generator cannot place a button for store the export error on
// the page port and answer it; nothing is drawn for them.
TEST_F(GeneratorOnRecordingPort, BadGroupsStoreTheExportErrorOnThePort) {
    const harness::BuiltDocument document = build(kPage);
    ASSERT_NE(document.database, nullptr);
    struct Case {
        const char* what;
        std::function<CKIVError(const PortCalls&)> draw;
    };
    const Case cases[] = {
        {"button group without a dictionary", [](const PortCalls& port) { return port.begin(kButtonGroup); }},
        {"button group without Info",
         [](const PortCalls& port) { return port.begin(kButtonGroup, NewInfoDictionary()); }},
        {"hyperlink group without Info",
         [](const PortCalls& port) { return port.begin(kHyperlinkGroup, NewInfoDictionary()); }},
        {"hyperlink end on an empty stack", [](const PortCalls& port) { return port.end(kHyperlinkGroup); }},
        {"second hyperlink end",
         [&](const PortCalls& port) {
             EXPECT_EQ(port.begin(kHyperlinkGroup, HyperlinkDictionary(document.database, {0, 0, 5, 5}, {}))
                           .handle(),
                       nullptr);
             // This end takes the one open hyperlink off the stack, so the next finds it empty, as
             // in the case before.
             port.end(kHyperlinkGroup);
             return port.end(kHyperlinkGroup);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case needs a fresh port, because an error once stored stays on it and would answer
        // for the cases after it.
        const KIVContainer port = KIVHost_NewRecordingPort();
        ASSERT_TRUE(attach(port, {}));
        const CKIVError answered = test.draw(PortCalls(port));
        EXPECT_EQ(ErrorCodeOf(answered), 0x20501);
        // The error must be stored as well as answered: the line above checks what the call
        // returned, this one what the port holds.
        EXPECT_EQ(ErrorCodeOf(GetPortError(CROVPort(port))), 0x20501);
        // A port holding an error answers it to every later call and draws nothing.
        const PortCalls calls(port);
        EXPECT_EQ(ErrorCodeOf(calls.fill()), 0x20501);
        EXPECT_EQ(RecordingText(port).find("fill"), std::string::npos) << RecordingText(port);
        releaseContainer(port);
    }
}

TEST_F(ButtonGeneratorTest, NoGeneratorIsAttachedWhenNeitherButtonsNorHyperlinksAreExported) {
    const Switches cases[] = {{false, false}, {true, false}, {false, true}};
    for (const Switches on : cases) {
        SCOPED_TRACE(std::to_string(on.buttons) + std::to_string(on.hyperlinks));
        // The check runs inside the drawing, while the page's port is open with whatever was
        // attached to it. Nothing is drawn, and exportPage still checks that the movie is well
        // formed for each pair of switches.
        exportPage(on, [&](const PortCalls& port) {
            EXPECT_EQ(KIVGetNamedInstance(kButtonGeneratorPortName, port.get()) != nullptr,
                      on.buttons || on.hyperlinks);
        });
    }
}

}  // namespace
