// A whole movie: the host's built document exported through the manager into
// a real Vantry movie, written with Export2 and judged by the SWF checker, the
// toolchain's bytecode parser and xmllint.
#include "ParsedUnit.h"
#include "PlugInClientTesting.h"
#include "VividocSession.h"
#include "harness/DocumentBuilder.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "vividoc/HostClientStream.h"
#include "vividoc_interactivity/BytecodeUnitStructure.h"
#include "vividoc_interactivity/ClassCode.h"
#include "vividoc_interactivity/EmbeddedData.h"
#include "vividoc_interactivity/FrameZero.h"
#include "vividoc_interactivity/HostInteractivitySetup.h"
#include "vividoc_settings/IPageTransitionFacade.h"
#include "vividoc_settings/VividocIDs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vividoc;
using KIV_NT_NMT::KIVStringAtom;
using vividoc_testing::registeredRow;
using Bytes = std::vector<std::uint8_t>;

// Prints frame 0 of an uncompressed movie tag by tag and writes each DoABC
// unit and each binary data block to its own file in the folder.
constexpr const char* kFrameZero = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
folder = sys.argv[2]
nbits = data[8] >> 3
at = 8 + (5 + 4 * nbits + 7) // 8 + 4
blocks = 0
while at < len(data):
    head = struct.unpack('<H', data[at:at + 2])[0]
    code, length = head >> 6, head & 0x3F
    at += 2
    if length == 0x3F:
        length = struct.unpack('<I', data[at:at + 4])[0]
        at += 4
    body = data[at:at + length]
    at += length
    if code == 1:
        break
    if code == 82:
        flags = struct.unpack('<I', body[:4])[0]
        end = body.index(b'\0', 4)
        open('%s/block%d.bin' % (folder, blocks), 'wb').write(body[end + 1:])
        print('abc', flags, body[4:end].decode(), blocks)
        blocks += 1
    elif code == 76:
        count = struct.unpack('<H', body[:2])[0]
        rest = body[2:]
        for _ in range(count):
            ident = struct.unpack('<H', rest[:2])[0]
            end = rest.index(b'\0', 2)
            print('symbol', 'timeline' if ident == 0 else 'character', rest[2:end].decode())
            rest = rest[end + 1:]
    elif code == 87:
        open('%s/block%d.bin' % (folder, blocks), 'wb').write(body[6:])
        print('data', blocks)
        blocks += 1
)";

class MovieFrameZero : public vividoc_testing::VividocHostTest {
protected:
    void SetUp() override {
        VividocHostTest::SetUp();
        startHost();
        ASSERT_EQ(KIV_NT_NMT::StartKIVClient(acquire()), 1);
        clientStarted_ = true;
        movie_ = registeredRow<VantryAnimationRows, VantryAnimationRows::NewSWFAnimation>()();
        ASSERT_NE(movie_, nullptr);
        registeredRow<VantryAnimationRows, VantryAnimationRows::SetSwfVersion>()(movie_, 10);
        registeredRow<VantryAnimationRows, VantryAnimationRows::EnableAS3Support>()(movie_);
        registeredRow<VantryAnimationRows, VantryAnimationRows::SetFrameDimensions>()(movie_, 600, 400);
    }
    void stopClients() override {
        if (movie_) vividoc_testing::releaseContainer(movie_);
        for (KIVContainer held : held_) vividoc_testing::releaseContainer(held);
        held_.clear();
        if (document_.database) harness::DocumentBuilder::Close(document_);
        if (clientStarted_) KIV_NT_NMT::StopKIVClient();
        VividocHostTest::stopClients();
    }

    void buildDocument() {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::BuildFile(
            std::filesystem::path(HOSTDOC_FIXTURES) / "spread.json", document_, error))
            << error;
    }
    void buildDocument(const std::string& description) {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(description, "names.json", document_, error)) << error;
    }
    KIVContainer kept(KIVContainer container) {
        held_.push_back(container);
        return container;
    }
    KIVContainer newFrame() {
        return kept(registeredRow<VantryAnimationRows, VantryAnimationRows::NewFrame>()(movie_));
    }
    // A button whose states show an empty clip, placed in the frame.
    VantryObjectRef placedButton(KIVContainer frame) {
        KIVContainer clip =
            kept(registeredRow<VantryAnimationRows, VantryAnimationRows::NewMovieClip>()(movie_));
        registeredRow<VantryMovieClipRows, VantryMovieClipRows::BeginDefinition>()(clip);
        kept(registeredRow<VantryMovieClipRows, VantryMovieClipRows::NewFrame>()(clip));
        EXPECT_EQ((registeredRow<VantryMovieClipRows, VantryMovieClipRows::EndDefinition>()(clip)), 1);
        KIVContainer button =
            kept(registeredRow<VantryAnimationRows, VantryAnimationRows::NewButton>()(movie_));
        registeredRow<VantryButtonRows, VantryButtonRows::BeginDefinition>()(button);
        registeredRow<VantryButtonRows, VantryButtonRows::SetUpMovie>()(button, clip);
        registeredRow<VantryButtonRows, VantryButtonRows::SetHitArea>()(button, movie_, 0, 0, 60, 20);
        EXPECT_EQ((registeredRow<VantryButtonRows, VantryButtonRows::EndDefinition>()(button)), 1);
        KIVContainer object = kept(registeredRow<VantryButtonRows, VantryButtonRows::NewObject>()(button));
        registeredRow<VantryObjectRows, VantryObjectRows::SetDepth>()(object, 1);
        registeredRow<VantryFrameRows, VantryFrameRows::Show>()(frame, object);
        return VantryObjectRef(object);
    }
    // The movie as Export2 writes it, uncompressed.
    Bytes exported() {
        CVirtualXferBytes storage;
        {
            CStreamWrite writing(&storage);
            KIVContainer stream = NewKIVClientStream(new HostClientStream(&writing));
            EXPECT_EQ((registeredRow<VantryAnimationRows, VantryAnimationRows::Export2>()(movie_, stream, 0)),
                      1);
            vividoc_testing::releaseContainer(stream);
        }
        const auto* first = static_cast<const std::uint8_t*>(storage.Data());
        return Bytes(first, first + storage.Size());
    }

    // Exports the movie, has the checker pass it, and answers frame 0 as the
    // extraction lists it, each block left in its own file.
    std::string exportedFrameZero() {
        const Bytes movie = exported();
        EXPECT_GT(movie.size(), 8u);
        const auto path = folder_ / L"movie.swf";
        testing_support::writeFileBytes(path, std::string(movie.begin(), movie.end()));
        const auto checked = testing_support::checkSwfMovies({{path, "FWS", 10}});
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
        const auto frameZero = testing_support::runPython(
            kFrameZero, {testing_support::hostPath(path), testing_support::hostPath(folder_.path())});
        EXPECT_EQ(frameZero.exitCode, 0) << frameZero.output;
        return frameZero.output;
    }
    Bytes block(int index) const {
        const std::string bytes = testing_support::readFileBytes(folder_ / (L"block" + std::to_wstring(index) + L".bin"));
        return Bytes(bytes.begin(), bytes.end());
    }
    // What xmllint answers for the expression over the embedded document, block `index`.
    std::string query(int index, const std::string& xpath) const {
        const auto answer = testing_support::runHostTool(
            "xmllint --xpath " + testing_support::shellQuoted(xpath) + " " +
            testing_support::hostPath(folder_ / (L"block" + std::to_wstring(index) + L".bin")));
        return answer.output.substr(0, answer.output.find_last_not_of(" \n") + 1);
    }

    harness::BuiltDocument document_;
    KIVContainer movie_ = nullptr;
    std::vector<KIVContainer> held_;
    bool clientStarted_ = false;
    testing_support::TempDir folder_{L"framezero"};
};

// Two pages of one spread: the fixture's button on the first, a URL hyperlink
// with an inverting highlight and a page hyperlink on the second.
TEST_F(MovieFrameZero, AnInteractiveMovieCarriesTheRuntimeFrameClassesDataAndHyperlinkButtons) {
    ASSERT_NO_FATAL_FAILURE(buildDocument());
    newFrame();
    KIVContainer second = newFrame();
    const UID spread = document_.uid(20);
    const GraphicsSmartPtr<VividocInteractivityManager> manager(
        NewVividocInteractivityManager(UIDList{document_.database, &spread, 1}, 600, 400, nullptr));
    KIVStringAtom name;
    manager->AddButton({document_.database, document_.uid(102)}, name);
    const VantryObjectRef link = placedButton(second);
    manager->NextFrame();
    manager->AddHyperlink(TSString(L"example.org"), name);
    manager->AddHyperlinkButton(link, 1);
    manager->AddHyperlink(document_.uid(10), name);
    ASSERT_EQ(manager->Finish(VantryAnimationRef(movie_)), 0);

    const std::string frameZero = exportedFrameZero();
    // Vantry writes a frame's binary data first and its symbols in one table
    // after its units, so each class is defined before it is bound.
    EXPECT_EQ(frameZero,
              "data 0\n"
              "abc 1  1\n"
              "abc 1  2\n"
              "abc 1  3\n"
              "symbol timeline com.brivane.vividoc.BVSWFFile\n"
              "symbol character com.brivane.vividoc.InvertHyperlinkButton_1\n"
              "symbol character com.brivane.vividoc.BVSWFEmbeddedData\n");

    // Every unit is the one the manager wrote; the data is the embedded document.
    FrameZeroInputs inputs;
    inputs.frameCount = 2;
    inputs.interactive = true;
    inputs.classCode = LoadClassCode(ClassCodeVariant::Runtime);
    inputs.embeddedData = block(0);
    inputs.hyperlinkHighlights = {1};
    const auto planned = PlanFrameZero(inputs);
    ASSERT_TRUE(planned);
    std::vector<Bytes> units;
    for (const auto& planBlock : *planned) {
        if (planBlock.kind == FrameZeroBlock::Kind::ABC) units.push_back(planBlock.bytes);
    }
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(block(1), units[0]);
    EXPECT_EQ(block(2), units[1]);
    EXPECT_EQ(block(3), units[2]);
    // The units the plug-in writes itself are whole by the presets files' measure too.
    for (const Bytes& unit : units) EXPECT_TRUE(IsWholeBytecodeUnit(unit));

    const auto frames = vividoc_abc_testing::parsedUnit(block(2));
    ASSERT_EQ(frames.classes.size(), 2u);
    EXPECT_EQ(frames.classes[1].name, "com.brivane.vividoc.BVSWF_Frame_2");
    const auto buttons = vividoc_abc_testing::parsedUnit(block(3));
    ASSERT_EQ(buttons.classes.size(), 1u);
    EXPECT_EQ(buttons.classes[0].superName, "com.brivane.vividoc.InvertHyperlinkButton");

    const auto data = folder_ / L"block0.bin";
    const auto lint = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(data));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    EXPECT_EQ(query(0, "concat(count(/App/Frames/Frame), ' ', count(/App/Actions/*), ' ', "
                       "/App/Actions/GoTo[@t='fHyperlink_2']/@i, ' ', /App/Actions/URL[@f='2']/@u, ' ', "
                       "/App/Transitions/none/@f)"),
              "2 5 1 example.org -1");
}

// Three pages without anything interactive: the stop-only class bound to the
// main timeline and the three frame classes, and no document.
TEST_F(MovieFrameZero, AMovieWithoutInteractivityGetsTheStopOnlyClass) {
    for (int page = 0; page < 3; ++page) newFrame();
    InteractivityManagerSetup setup;
    setup.pages = {{1, PageFrameMap::Spread{1, {1}}}, {2, PageFrameMap::Spread{2, {2}}}, {3, PageFrameMap::Spread{3, {3}}}};
    setup.book.enabled = 0;
    setup.embeddedData = [](const InteractivityState& state) { return MakeEmbeddedData(state, {}); };
    const GraphicsSmartPtr<VividocInteractivityManager> manager(NewVividocInteractivityManager(setup));
    manager->NextFrame();
    manager->NextFrame();
    ASSERT_EQ(manager->Finish(VantryAnimationRef(movie_)), 0);

    EXPECT_EQ(exportedFrameZero(), "abc 1  0\nabc 1  1\nsymbol timeline com.brivane.vividoc.BVSWFFile\n");
    EXPECT_EQ(block(0), LoadClassCode(ClassCodeVariant::StopOnly));
    const auto frames = vividoc_abc_testing::parsedUnit(block(1));
    ASSERT_EQ(frames.classes.size(), 3u);
    EXPECT_EQ(frames.classes[2].name, "com.brivane.vividoc.BVSWF_Frame_3");
}

// Button names the host's model gives: made ASCII whatever they hold, kept
// whole at 10,000 characters, and taken as they are when they look like a
// generated name, which the numbering then skips.
TEST_F(MovieFrameZero, ButtonNamesReachTheMovieAsASCIIWholeAndUnchecked) {
    const std::string longName(10000, 'n');
    ASSERT_NO_FATAL_FAILURE(buildDocument(R"({"hostdoc": 1, "name": "Names", "pages": [
      {"uid": 10, "name": "1", "bounds": [0, 0, 300, 400], "items": [
        {"uid": 100, "button": "Tab\tand \u00e9\u0001~", "box": [0, 0, 60, 20],
         "states": [{}, {}, {}], "active": 0, "events": {"click": [{"kind": "next"}]}},
        {"uid": 101, "button": ")" + longName + R"(", "box": [0, 0, 60, 20],
         "states": [{}, {}, {}], "active": 0, "events": {"click": [{"kind": "last"}]}},
        {"uid": 102, "button": "fButton_4", "box": [0, 0, 60, 20],
         "states": [{}, {}, {}], "active": 0, "events": {"click": [{"kind": "first"}]}},
        {"uid": 103, "rect": [0, 0, 10, 10]}]}],
      "spreads": [{"uid": 20, "pages": [10]}]})"));
    newFrame();
    const UID spread = document_.uid(20);
    const GraphicsSmartPtr<VividocInteractivityManager> manager(
        NewVividocInteractivityManager(UIDList{document_.database, &spread, 1}, 600, 400, nullptr));
    std::vector<std::string> names;
    for (const std::uint32_t button : {100u, 101u, 102u, 103u}) {
        KIVStringAtom name;
        manager->AddButton({document_.database, document_.uid(button)}, name);
        names.emplace_back(name.c_str());
    }
    // The unnamed fourth button skips "fButton_4", which the third one's name takes.
    EXPECT_EQ(names, (std::vector<std::string>{"Tab_and __~", longName, "fButton_4", "fButton_5"}));
    ASSERT_EQ(manager->Finish(VantryAnimationRef(movie_)), 0);

    exportedFrameZero();
    const auto lint = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(folder_ / L"block0.bin"));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    EXPECT_EQ(query(0, "concat(/App/Actions/Next/@t, '|', string-length(/App/Actions/Last/@t), '|', "
                       "/App/Actions/First/@t, '|', count(/App/Actions/*))"),
              "Tab_and __~|10000|fButton_4|3");
}

// The spreads' transitions as the plug-in's facade keeps them, in the
// document the runtime gets: blinds on both frames of the first spread, a
// push on the frame of the second.
TEST_F(MovieFrameZero, TransitionsAreTheFacadesOfEachSpread) {
    ASSERT_NO_FATAL_FAILURE(buildDocument());
    const InterfacePtr<Facade::IPageTransitionFacade> facade(static_cast<Facade::IPageTransitionFacade*>(
        UtilsBoss::QueryUtils(Facade::IPageTransitionFacade::kDefaultIID)));
    ASSERT_TRUE(facade);
    const UID first = document_.uid(20), second = document_.uid(21);
    ASSERT_EQ(facade->SetPageTransition(UIDList{document_.database, &first, 1}, kBlindsPageTransition, 12, 30),
              kSuccess);
    ASSERT_EQ(facade->SetPageTransition(UIDList{document_.database, &second, 1}, kPushPageTransition, 2, 60),
              kSuccess);

    const auto queries = HostTransitionQueries(document_.database);
    const auto blinds = queries.of(first.Get());
    ASSERT_TRUE(blinds);
    EXPECT_EQ(blinds->kind, kBlindsPageTransition.Get());
    EXPECT_EQ(blinds->direction, 12);
    EXPECT_EQ(blinds->speed, 30);
    EXPECT_FALSE(queries.of(document_.uid(10).Get())) << "a page carries no transition of its own";
    EXPECT_TRUE(queries.allSame({first.Get()}));
    EXPECT_FALSE(queries.allSame({first.Get(), second.Get()}));
    EXPECT_FALSE(HostTransitionQueries(nullptr).allSame) << "without the document nothing is compared";

    const std::vector<UID> listed{document_.uid(10), document_.uid(11), second};
    const auto pages = PageFrameEntries(UIDList{document_.database, listed.data(), 3});
    const PageFrameMap frames(pages, false);
    InteractivityState state;
    state.book.enabled = 0;
    state.includeTransitions = true;
    state.frames = &frames;
    state.pages = &pages;
    const auto bytes = MakeEmbeddedData(state, queries);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("<blinds f=\"1\" s=\"500\" o=\"v\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<blinds f=\"2\" s=\"500\" o=\"v\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<push f=\"3\" s=\"1000\" d=\"l\"/>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<blinds f=\"1\"", text.find("<blinds f=\"2\"")), std::string::npos)
        << "the spread is written once for its two listed pages: " << text;
}

// A suite of its own: the player takes seconds to start.
class ExportedMoviePlayer : public MovieFrameZero {
protected:
    testing_support::HostToolResult playTwoPages(const std::function<Bytes(ClassCodeVariant)>& classCode);
};

// Two pages with a hyperlink, exported with the class code `classCode`
// gives, played until the right arrow turns to the second frame.
testing_support::HostToolResult
ExportedMoviePlayer::playTwoPages(const std::function<Bytes(ClassCodeVariant)>& classCode) {
    newFrame();
    newFrame();
    InteractivityManagerSetup setup;
    setup.pages = {{1, PageFrameMap::Spread{1, {1}}}, {2, PageFrameMap::Spread{2, {2}}}};
    setup.book.enabled = 0;
    setup.frameWidth = 600;
    setup.frameHeight = 400;
    setup.classCode = classCode;
    setup.embeddedData = [](const InteractivityState& state) { return MakeEmbeddedData(state, {}); };
    const GraphicsSmartPtr<VividocInteractivityManager> manager(NewVividocInteractivityManager(setup));
    KIVStringAtom name;
    manager->AddHyperlink(TSString(L"https://example.org"), name);
    manager->NextFrame();
    EXPECT_EQ(manager->Finish(VantryAnimationRef(movie_)), 0);

    const Bytes movie = exported();
    const auto path = folder_ / L"played.swf";
    testing_support::writeFileBytes(path, std::string(movie.begin(), movie.end()));
    return testing_support::runHostTool(
        "node " +
        testing_support::shellQuoted(std::string(VIVIDOC_INTERACTIVITY_TESTS) + "/PlayExportedMovie.mjs") +
        " " + testing_support::hostPath(path) + " 600 400");
}

// The runtime built with its traces stands in for the shipped one, so the
// player tells which frame the movie shows.
Bytes tracedRuntime() {
    const std::string unit = testing_support::readFileBytes(std::filesystem::path(VIVIDOC_RUNTIME_BUILD_DIR) /
                                                            "BVSWFFileTest.abc");
    return Bytes(unit.begin(), unit.end());
}

TEST_F(ExportedMoviePlayer, TurnsTheExportedMovieToItsSecondFrame) {
    const auto played = playTwoPages([](ClassCodeVariant) { return tracedRuntime(); });
    EXPECT_EQ(played.exitCode, 0) << played.output;
}

// A presets file cut in half still starts as a unit; taken, it would stop
// the movie in the player. The traced runtime stands in for the resource.
TEST_F(ExportedMoviePlayer, AMovieOverADamagedPresetsFilePlays) {
    const Bytes runtime = tracedRuntime();
    const Bytes damaged(runtime.begin(), runtime.begin() + runtime.size() / 2);
    const auto played = playTwoPages([&](ClassCodeVariant) { return ChooseClassCode(damaged, runtime); });
    EXPECT_EQ(played.exitCode, 0) << played.output;
}

}  // namespace
